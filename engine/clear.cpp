#include "engine/clear.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/folder_tree.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

// The files of one folder, held compactly while they are deleted: the names
// one after another in chunks that never move, the sizes beside them;
// nothing per entry but its name and its size. Files in use, and files kept
// for their age, are only counted: they are not to be deleted. A chunk is also the share of a large
// folder that one thread takes at a time.
class FileListing {
 public:
  void Read(platform::FolderSession& session, const std::string& folder,
            const platform::InUseSnapshot& in_use, const ClearOptions& options) {
    for (std::string& chunk : chunks_) chunk.clear();
    used_chunks_ = 0;
    chunk_first_.clear();
    sizes_.clear();
    held_ = 0;
    session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) != 0) return;
      if (in_use.Contains(entry.id) || options.KeepsRecent(entry.changed)) {
        ++held_;
        return;
      }
      Append(entry.name);
      sizes_.push_back(entry.size);
    });
  }

  // Files met that stay: in use or recent.
  std::size_t held() const { return held_; }
  std::size_t chunks() const { return used_chunks_; }

  // Calls `visit(name, size)` for every file of chunk `c`, in listing order.
  template <class Visit>
  void ForEachIn(std::size_t c, Visit visit) const {
    const std::string& chunk = chunks_[c];
    std::size_t i = chunk_first_[c];
    for (std::size_t at = 0; at < chunk.size(); ++i) {
      const char* name = chunk.c_str() + at;
      const std::size_t length = std::strlen(name);
      visit(std::string_view(name, length), sizes_[i]);
      at += length + 1;
    }
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;

  void Append(const std::string& name) {
    if (used_chunks_ == 0 || chunks_[used_chunks_ - 1].size() + name.size() + 1 > kChunk) {
      if (used_chunks_ == chunks_.size()) chunks_.emplace_back();
      chunks_[used_chunks_].reserve(std::max(kChunk, name.size() + 1));
      chunk_first_.push_back(sizes_.size());
      ++used_chunks_;
    }
    chunks_[used_chunks_ - 1].append(name).push_back('\0');
  }

  std::vector<std::string> chunks_;
  std::size_t used_chunks_ = 0;
  std::vector<std::size_t> chunk_first_;  // index in sizes_ of each chunk's first file
  std::deque<std::uint64_t> sizes_;
  std::size_t held_ = 0;
};

// What one thread of a clear adds up. Each on a cache line of its own, and
// the files met passed on to the shared counter a few at a time: threads
// that write to one line for every file slow each other down.
struct alignas(64) Tally {
  static constexpr std::uint64_t kBatch = 64;

  std::uint64_t freed = 0;
  std::uint64_t unreported = 0;               // files met, not yet in `met`
  std::atomic<std::uint64_t>* met = nullptr;  // files met, for the progress bar
  ProgressSink* progress = nullptr;           // set when this thread may call it itself

  void Met() {
    if (progress != nullptr) {
      progress->Advance();
    } else if (++unreported == kBatch) {
      Flush();
    }
  }
  void Flush() {
    if (unreported == 0) return;
    met->fetch_add(unreported, std::memory_order_relaxed);
    unreported = 0;
  }
};

// Deletes the files of one chunk of `listing`, a listing of `folder`.
void DeleteChunk(platform::FolderSession& session, const std::string& folder,
                 const FileListing& listing, std::size_t chunk, Tally& tally) {
  platform::DirEntry file;
  file.attributes = platform::kAttrArchive;
  listing.ForEachIn(chunk, [&](std::string_view name, std::uint64_t size) {
    file.name.assign(name);
    file.size = size;
    if (session.DeleteFile(folder, file)) tally.freed += size;
    tally.Met();
  });
}

// A large folder whose files several threads delete together: the thread
// that listed it offers its chunks here, and threads that have run out of
// folders of their own take some. The listing stays unchanged until the
// offering thread has seen every helper leave.
class HelpBoard {
 public:
  // Deletes `listing`'s files with whatever help there is (one folder is
  // offered at a time); returns when every chunk has been handled and every
  // helper has left.
  void Share(platform::FolderSession& session, const std::string& folder,
             const FileListing& listing, Tally& tally) {
    Job job;
    job.folder = &folder;
    job.listing = &listing;
    // However this ends, the job leaves the board and its helpers leave it
    // before it goes.
    struct Withdraw {
      HelpBoard& board;
      Job& job;
      bool offered = false;
      ~Withdraw() {
        if (!offered) return;
        std::unique_lock<std::mutex> guard(board.lock_);
        board.job_ = nullptr;
        board.left_.wait(guard, [this] { return job.helpers == 0; });
      }
    } withdraw{*this, job};
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (job_ == nullptr) {
        job_ = &job;
        withdraw.offered = true;
      }
    }
    Work(session, job, tally);
  }

  // Helps with the folder on offer, if any; false when there was none.
  bool Help(platform::FolderSession& session, Tally& tally) {
    Job* job = nullptr;
    {
      const std::lock_guard<std::mutex> guard(lock_);
      if (job_ == nullptr) return false;
      job = job_;
      ++job->helpers;
    }
    struct Leave {
      HelpBoard& board;
      Job& job;
      ~Leave() {
        const std::lock_guard<std::mutex> guard(board.lock_);
        --job.helpers;  // the last touch: the offering thread may end the job now
        board.left_.notify_all();
      }
    } leave{*this, *job};
    Work(session, *job, tally);
    return true;
  }

 private:
  struct Job {
    const std::string* folder = nullptr;
    const FileListing* listing = nullptr;
    std::atomic<std::size_t> next{0};  // the next chunk to take
    int helpers = 0;                   // under the board's lock
  };

  static void Work(platform::FolderSession& session, Job& job, Tally& tally) {
    for (std::size_t c = job.next++; c < job.listing->chunks(); c = job.next++) {
      DeleteChunk(session, *job.folder, *job.listing, c, tally);
    }
  }

  std::mutex lock_;
  std::condition_variable left_;
  Job* job_ = nullptr;  // the folder on offer
};

// Deletes the files of one folder (collected first, deleted after: deleting
// while a directory stream is being read can make the platform report
// entries twice or skip some). A folder of several chunks is offered to the
// other threads.
void DeleteFiles(platform::FolderSession& session, const std::string& folder,
                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                 FileListing& listing, Tally& tally, HelpBoard* board) {
  listing.Read(session, folder, in_use, options);
  for (std::size_t i = 0; i < listing.held(); ++i) tally.Met();
  if (board != nullptr && listing.chunks() > 1) {
    board->Share(session, folder, listing, tally);
    return;
  }
  for (std::size_t c = 0; c < listing.chunks(); ++c)
    DeleteChunk(session, folder, listing, c, tally);
}

// The clear of a root already opened and judged.
double ClearOpened(platform::TempRoot&& opened, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, const ClearOptions& options,
                   unsigned threads) {
  std::uint64_t reclaimed = 0;
  if (opened.accepted()) {
    const std::string root = opened.path();
    platform::FolderSession session(std::move(opened), platform::FolderSession::Mode::kClear,
                                    &in_use);
    if (session.IsOpen()) {
      if (threads == 0) threads = session.SuggestedThreads();
      std::vector<std::unique_ptr<platform::FolderSession>> shared;
      std::vector<platform::FolderSession*> helpers;
      for (unsigned i = 1; i < threads; ++i) {
        std::unique_ptr<platform::FolderSession> other = session.Share();
        if (!other->IsOpen()) break;  // descriptors are short: fewer threads
        helpers.push_back(other.get());
        shared.push_back(std::move(other));
      }
      threads = static_cast<unsigned>(shared.size() + 1);
      FolderList list = CollectFolders(session, root, helpers);
      OrderDeepestFirst(list, root);

      // Files first, in every folder, spread over the threads: each takes
      // the next few folders of the list in turn, so that a thread keeps to
      // one part of the tree and reuses the folders it has open; the files
      // of a large folder are shared out among the threads left idle.
      std::vector<Tally> tallies(threads);
      std::atomic<std::uint64_t> met{0};
      std::atomic<std::size_t> next{0};
      std::atomic<unsigned> listing_threads{threads};  // threads still taking folders
      HelpBoard board;
      const std::size_t chunk =
          std::clamp<std::size_t>(list.size() / (static_cast<std::size_t>(threads) * 16), 1, 64);
      RunWorkers(
          threads,
          [&](unsigned worker) {
            platform::FolderSession& own = worker == 0 ? session : *shared[worker - 1];
            Tally& tally = tallies[worker];
            tally.met = &met;
            if (threads == 1) tally.progress = &progress;
            FileListing listing;
            // Leaving the list (or failing) lets the others stop waiting.
            struct LeaveList {
              std::atomic<unsigned>& threads_listing;
              bool left = false;
              void operator()() {
                if (!left) --threads_listing;
                left = true;
              }
              ~LeaveList() { (*this)(); }
            } leave_list{listing_threads};
            // Whatever this thread has met reaches the bar, however it ends.
            struct FlushAtEnd {
              Tally& tally;
              ~FlushAtEnd() { tally.Flush(); }
            } flush_at_end{tally};
            for (;;) {
              const std::size_t first = next.fetch_add(chunk);
              if (first >= list.size()) break;
              const std::size_t last = std::min(first + chunk, list.size());
              for (std::size_t i = first; i < last; ++i) {
                DeleteFiles(own, list[i], in_use, options, listing, tally,
                            threads > 1 ? &board : nullptr);
              }
            }
            // Out of folders: help with the large ones the others still
            // delete, until no thread has a folder left.
            leave_list();
            while (threads > 1) {
              if (board.Help(own, tally)) continue;
              if (listing_threads.load() == 0) break;
              std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
          },
          [&] {
            // Only the calling thread talks to the progress sink.
            for (std::uint64_t n = met.exchange(0); n > 0; --n) progress.Advance();
          });
      for (const Tally& tally : tallies) reclaimed += tally.freed;

      // Then the folders, deepest first, each once every file and folder in
      // it has been handled. The folders inside one first-level folder
      // follow each other in the list and depend on nothing outside it, so
      // each such stretch is one thread's, taken in list order.
      const char sep = platform::PathSeparator();
      std::vector<std::size_t> stretch_start;
      {
        std::string_view previous;
        for (std::size_t i = 0; i < list.size(); ++i) {
          const std::string_view folder = list[i];
          const std::size_t end = folder.find(sep, root.size() + 1);
          const std::string_view top = folder.substr(0, end);
          if (i == 0 || top != previous) stretch_start.push_back(i);
          previous = top;
        }
        stretch_start.push_back(list.size());
      }
      const std::size_t stretches = stretch_start.size() - 1;
      std::vector<FolderList> failed(stretches);
      std::atomic<std::size_t> next_stretch{0};
      RunWorkers(
          static_cast<unsigned>(std::min<std::size_t>(threads, stretches)),
          [&](unsigned worker) {
            platform::FolderSession& own = worker == 0 ? session : *shared[worker - 1];
            for (std::size_t s = next_stretch++; s < stretches; s = next_stretch++) {
              for (std::size_t i = stretch_start[s]; i < stretch_start[s + 1]; ++i) {
                if (list[i] != root && !own.RemoveFolder(list[i])) failed[s].push_back(list[i]);
              }
            }
          },
          [] {});
      helpers.clear();
      shared.clear();
      FolderList left_behind;
      for (FolderList& some : failed) {
        for (std::string& folder : some) left_behind.push_back(std::move(folder));
      }
      // The collation can put a folder in front of one of its own
      // sub-folders, so its removal above failed although it is empty now.
      // One more try, deepest first, takes those; folders that still hold a
      // file stay.
      const auto depth = [sep](const std::string& path) {
        return std::count(path.begin(), path.end(), sep);
      };
      std::stable_sort(
          left_behind.begin(), left_behind.end(),
          [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
      for (const std::string& folder : left_behind) session.RemoveFolder(folder);
    }
  }
  progress.Reset();
  return static_cast<double>(reclaimed);
}

}  // namespace

bool ClearOptions::KeepsRecent(std::int64_t changed) const {
  if (!keep_recent) return false;
  constexpr std::int64_t kHour = 3'600'000'000'000;
  // More than a million hours (114 years) are taken as a million, which
  // keeps the arithmetic in range.
  const std::int64_t hours = std::min<std::int64_t>(keep_hours, 1'000'000);
  return changed >= now - hours * kHour;
}

double ClearFolder(const std::string& root, ProgressSink& progress) {
  return ClearFolder(root, progress, ClearOptions{});
}

double ClearFolder(const std::string& root, ProgressSink& progress, const ClearOptions& options) {
  platform::TempRoot opened(root);
  if (!opened.accepted()) {
    progress.Reset();
    return 0;
  }
  // Taken before anything under the root is opened (the root itself is).
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  return ClearOpened(std::move(opened), progress, in_use, options, 0);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, unsigned threads) {
  return ClearFolder(root, progress, in_use, ClearOptions{}, threads);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, const ClearOptions& options,
                   unsigned threads) {
  return ClearOpened(platform::TempRoot(root), progress, in_use, options, threads);
}

}  // namespace sweepling
