/*
 * Spreads one job over numbered threads and carries failures back to the caller. Workers and the
 * waiting thread share a countdown and the first exception, both under one mutex; that exception
 * is rethrown only after the joins.
 */
#include "engine/workers.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace sweepling {

void RunWorkers(unsigned threads, const std::function<void(unsigned)>& work,
                const std::function<void()>& tick, WorkerThreads where) {
  if (threads == 0) threads = 1;
  // Here an exception from `work` leaves at once, without the closing `tick`.
  if (threads == 1 && where == WorkerThreads::kCallerMayWork) {
    work(0);
    tick();
    return;
  }
  std::mutex lock;
  std::condition_variable ended;
  unsigned running = threads;
  std::exception_ptr failure;
  std::vector<std::thread> pool;
  pool.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    pool.emplace_back([&, i] {
      try {
        work(i);
      } catch (...) {
        // Released before the countdown below locks the same mutex again.
        const std::lock_guard<std::mutex> guard(lock);
        if (!failure) failure = std::current_exception();
      }
      const std::lock_guard<std::mutex> guard(lock);
      if (--running == 0) ended.notify_all();
    });
  }
  // The threads must be joined whatever `tick` does.
  const auto safe_tick = [&] {
    try {
      tick();
    } catch (...) {
      const std::lock_guard<std::mutex> guard(lock);
      if (!failure) failure = std::current_exception();
    }
  };
  {
    std::unique_lock<std::mutex> guard(lock);
    while (running > 0) {
      ended.wait_for(guard, std::chrono::milliseconds(30));
      // `safe_tick` locks this mutex when `tick` throws, and workers need it to count down.
      guard.unlock();
      safe_tick();
      guard.lock();
    }
  }
  for (std::thread& t : pool) t.join();
  safe_tick();
  // Read without the lock, since every worker is joined.
  if (failure) std::rethrow_exception(failure);
}

}  // namespace sweepling
