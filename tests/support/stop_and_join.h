#pragma once

#include <atomic>
#include <thread>

namespace sweepling::test {

// Sets `stop` and joins `thread` when it goes out of scope, so that a thread
// a test runs beside the code under test ends however the test ends.
class StopAndJoin {
 public:
  StopAndJoin(std::atomic<bool>& stop, std::thread& thread) : stop_(stop), thread_(thread) {}
  StopAndJoin(const StopAndJoin&) = delete;
  StopAndJoin& operator=(const StopAndJoin&) = delete;
  ~StopAndJoin() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::atomic<bool>& stop_;
  std::thread& thread_;
};

}  // namespace sweepling::test
