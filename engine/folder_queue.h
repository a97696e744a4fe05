#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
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
  explicit BasicFolderQueue(unsigned threads) : stacks_(threads) {}

  void Push(unsigned worker, Folder folder) {
    pending_.fetch_add(1, std::memory_order_relaxed);
    Stack& own = stacks_[worker];
    const std::lock_guard<std::mutex> guard(own.lock);
    own.folders.push_back(std::move(folder));
  }

  // The next folder for `worker`; false when every folder has been read.
  // While there is none to take, `idle()` is called in between looks: it
  // may do other work, and returns true when it did.
  template <class Idle>
  bool Pop(unsigned worker, Folder& folder, Idle idle) {
    for (unsigned waits = 0;; ++waits) {
      if (Take(worker, folder)) return true;
      if (pending_.load() == 0 || stopped_.load()) return false;
      if (idle()) {
        waits = 0;
      } else if (waits < 64) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
  }
  bool Pop(unsigned worker, Folder& folder) {
    return Pop(worker, folder, [] { return false; });
  }

  // Called once a popped folder has been read and its sub-folders pushed.
  void Done() { pending_.fetch_sub(1); }

  // Ends every Pop: a thread failed and the walk cannot be completed.
  void Stop() { stopped_ = true; }

 private:
  struct Stack {
    std::mutex lock;
    std::deque<Folder> folders;
  };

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
};

// The queue of walks that need a folder's path alone.
using FolderQueue = BasicFolderQueue<std::string>;

}  // namespace sweepling
