#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sweepling {

// The folders of one walk still to be read, one stack per thread: a thread
// takes from the top of its own (the folders it has just found, whose
// parents it still has open) and, when that is empty, from the bottom of
// another's (the shallowest folders, which hold the most work), never the
// last one. The statistics and the clear read the tree through it, each
// folder once. `Folder` is what the walk keeps of a folder: its path, and
// whatever else the walk needs with it.
template <class Folder>
class BasicFolderQueue {
 public:
  using value_type = Folder;

  explicit BasicFolderQueue(unsigned threads) : stacks_(threads) {}

  void Push(unsigned worker, Folder folder) {
    pending_.fetch_add(1, std::memory_order_relaxed);
    Stack& own = stacks_[worker];
    bool shared = false;
    {
      const std::lock_guard<std::mutex> guard(own.lock);
      own.folders.push_back(std::move(folder));
      // The top one is the pusher's own next; only a second can be taken.
      shared = own.folders.size() >= 2;
    }
    if (shared) Rouse(false);
  }

  // The next folder for `worker`; false when every folder has been read.
  // While there is none to take, `idle()` is called in between looks: it
  // may do other work, and returns true when it did. A thread that keeps
  // finding nothing sleeps until a folder is pushed, Wake() is called or the
  // walk ends.
  template <class Idle>
  bool Pop(unsigned worker, Folder& folder, Idle idle) {
    for (unsigned waits = 0;; ++waits) {
      if (Take(worker, folder)) return true;
      if (Finished()) return false;
      if (idle()) {
        waits = 0;
      } else if (waits < 64) {
        std::this_thread::yield();
      } else if (Sleep(worker, folder)) {
        return true;
      }
    }
  }
  bool Pop(unsigned worker, Folder& folder) {
    return Pop(worker, folder, [] { return false; });
  }

  // Called once a popped folder has been read and its sub-folders pushed.
  void Done() {
    if (pending_.fetch_sub(1) == 1) Rouse(true);
  }

  // Ends every Pop: a thread failed and the walk cannot be completed.
  void Stop() {
    stopped_ = true;
    Rouse(true);
  }

  // Rouses every sleeping thread: there is work for their `idle()`.
  void Wake() { Rouse(true); }

 private:
  struct Stack {
    std::mutex lock;
    std::deque<Folder> folders;
  };

  bool Finished() const { return pending_.load() == 0 || stopped_.load(); }

  void Rouse(bool all) {
    if (sleepers_.load() == 0) return;
    {
      const std::lock_guard<std::mutex> guard(sleep_lock_);
      ++rouses_;
    }
    if (all) {
      roused_.notify_all();
    } else {
      roused_.notify_one();
    }
  }

  // Takes a folder for `worker` if there is one now, else waits to be
  // roused; true when it took one. The thread counts itself among the
  // sleepers before its last look, so a Push, Done or Stop after that look
  // sees it and rouses it (every such change happens before the look or is
  // followed by a rouse). The timeout only bounds a sleep for work that no
  // rouse announces.
  bool Sleep(unsigned worker, Folder& folder) {
    std::unique_lock<std::mutex> guard(sleep_lock_);
    sleepers_.fetch_add(1);
    const std::uint64_t seen = rouses_;
    const bool took = Take(worker, folder);
    if (!took && !Finished()) {
      roused_.wait_for(guard, std::chrono::milliseconds(2), [&] { return rouses_ != seen; });
    }
    sleepers_.fetch_sub(1);
    return took;
  }

  bool Take(unsigned worker, Folder& folder) {
    {
      Stack& own = stacks_[worker];
      const std::lock_guard<std::mutex> guard(own.lock);
      if (!own.folders.empty()) {
        folder = std::move(own.folders.back());
        own.folders.pop_back();
        return true;
      }
    }
    for (std::size_t k = 1; k < stacks_.size(); ++k) {
      Stack& other = stacks_[(worker + k) % stacks_.size()];
      const std::lock_guard<std::mutex> guard(other.lock);
      // The top one stays for its owner, which is reading its parent now: a
      // single chain of folders is read by one thread, never passed from
      // thread to thread, each opening it again from the root.
      if (other.folders.size() >= 2) {
        folder = std::move(other.folders.front());
        other.folders.pop_front();
        return true;
      }
    }
    return false;
  }

  std::vector<Stack> stacks_;
  std::atomic<std::size_t> pending_{0};
  std::atomic<bool> stopped_{false};
  std::atomic<unsigned> sleepers_{0};
  std::mutex sleep_lock_;
  std::condition_variable roused_;
  std::uint64_t rouses_ = 0;  // under sleep_lock_
};

// The queue of walks that need a folder's path alone.
using FolderQueue = BasicFolderQueue<std::string>;

}  // namespace sweepling
