#include "engine/stats.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/format.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/temp_root.h"

namespace sweepling {

std::string ContentsText(std::int32_t files, std::int32_t folders) {
  return std::to_string(files) + " Files, " + std::to_string(folders) + " Folders";
}

std::string SpaceText(double bytes, const platform::LocaleSeparators& seps) {
  double v = bytes;
  std::string scaled;
  if (v > 1024) {
    v = v * (1.0 / 1024);
    if (v > 1024) {
      v = v * (1.0 / 1024);
      scaled = FormatFixed(v, 2, seps) + " MB (";
    } else {
      scaled = FormatFixed(v, 2, seps) + " KB (";
    }
  } else {
    scaled = FormatFixed(v, 0, seps) + " Bytes (";
  }
  return scaled + FormatGrouped(bytes, seps) + " bytes)";
}

namespace {

// The folders still to be read, one stack per thread: a thread takes from
// the top of its own (the folders it has just found, whose parents it still
// has open) and, when that is empty, from the bottom of another's (the
// shallowest folders, which hold the most work), never the last one.
class ScanQueue {
 public:
  explicit ScanQueue(unsigned threads) : stacks_(threads) {}

  void Push(unsigned worker, std::string folder) {
    pending_.fetch_add(1, std::memory_order_relaxed);
    Stack& own = stacks_[worker];
    const std::lock_guard<std::mutex> guard(own.lock);
    own.folders.push_back(std::move(folder));
  }

  // The next folder for `worker`; false when every folder has been read.
  bool Pop(unsigned worker, std::string& folder) {
    for (unsigned idle = 0;; ++idle) {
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
        // The top one stays for its owner, which is reading its parent now:
        // a single chain of folders is read by one thread, never passed
        // from thread to thread, each opening it again from the root.
        if (other.folders.size() >= 2) {
          folder = std::move(other.folders.front());
          other.folders.pop_front();
          return true;
        }
      }
      if (pending_.load() == 0 || stopped_.load()) return false;
      if (idle < 64) {
        std::this_thread::yield();
      } else {
        std::this_thread::sleep_for(std::chrono::microseconds(50));
      }
    }
  }

  // Called once a popped folder has been read and its sub-folders pushed.
  void Done() { pending_.fetch_sub(1); }

  // Ends every Pop: a thread failed and the scan cannot be completed.
  void Stop() { stopped_ = true; }

 private:
  struct Stack {
    std::mutex lock;
    std::deque<std::string> folders;
  };
  std::vector<Stack> stacks_;
  std::atomic<std::size_t> pending_{0};
  std::atomic<bool> stopped_{false};
};

struct Counts {
  std::int64_t files = 0;
  std::int64_t folders = 0;
  std::uint64_t bytes = 0;
};

}  // namespace

FolderStats RefreshStats(const std::string& root, const platform::LocaleSeparators& seps,
                         unsigned threads) {
  FolderStats stats;
  platform::TempRoot opened(root);
  if (opened.accepted()) {
    platform::FolderSession session(std::move(opened), platform::FolderSession::Mode::kRead);
    if (session.IsOpen()) {
      // Every folder once, read through the descriptor of its parent; the
      // order does not matter to a count, so the threads share the tree.
      if (threads == 0) threads = session.SuggestedThreads();
      std::vector<std::unique_ptr<platform::FolderSession>> shared;
      for (unsigned i = 1; i < threads; ++i) {
        std::unique_ptr<platform::FolderSession> other = session.Share();
        if (!other->IsOpen()) break;  // descriptors are short: fewer threads
        shared.push_back(std::move(other));
      }
      threads = static_cast<unsigned>(shared.size() + 1);
      std::vector<Counts> counts(threads);
      ScanQueue queue(threads);
      queue.Push(0, root);
      const char sep = platform::PathSeparator();
      RunWorkers(
          threads,
          [&](unsigned worker) {
            platform::FolderSession& own = worker == 0 ? session : *shared[worker - 1];
            Counts& mine = counts[worker];
            std::string folder;
            struct StopOnFailure {
              ScanQueue& queue;
              ~StopOnFailure() {
                if (std::uncaught_exceptions() > 0) queue.Stop();
              }
            } stop_on_failure{queue};
            while (queue.Pop(worker, folder)) {
              own.Enumerate(folder, [&](const platform::DirEntry& entry) {
                if ((entry.attributes & platform::kAttrDirectory) == 0) {
                  ++mine.files;
                  mine.bytes += entry.size;
                } else if (entry.name != "." && entry.name != "..") {
                  ++mine.folders;
                  std::string sub;
                  sub.reserve(folder.size() + 1 + entry.name.size());
                  sub.append(folder).push_back(sep);
                  sub.append(entry.name);
                  queue.Push(worker, std::move(sub));
                }
              });
              queue.Done();
            }
          },
          [] {});
      Counts total;
      for (const Counts& c : counts) {
        total.files += c.files;
        total.folders += c.folders;
        total.bytes += c.bytes;
      }
      stats.files = static_cast<std::int32_t>(total.files);
      stats.folders = static_cast<std::int32_t>(total.folders);
      stats.bytes = static_cast<double>(total.bytes);
    }
  }
  stats.contents_text = ContentsText(stats.files, stats.folders);
  stats.space_text = SpaceText(stats.bytes, seps);
  return stats;
}

}  // namespace sweepling
