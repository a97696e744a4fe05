#include "engine/clear.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/folder_tree.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"

namespace sweepling {

namespace {

// The files of one folder, held compactly while they are deleted: the names
// one after another in large chunks that never move, the sizes beside them;
// nothing per entry but its name and its size. Files in use are only
// counted: they are not to be deleted.
class FileListing {
 public:
  void Read(platform::FolderSession& session, const std::string& folder,
            const platform::InUseSnapshot& in_use) {
    for (std::string& chunk : chunks_) chunk.clear();
    used_chunks_ = 0;
    sizes_.clear();
    held_ = 0;
    session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) != 0) return;
      if (in_use.Contains(entry.id)) {
        ++held_;
        return;
      }
      Append(entry.name);
      sizes_.push_back(entry.size);
    });
  }

  // Files met that are in use.
  std::size_t held() const { return held_; }

  // Calls `visit(name, size)` for every other file, in listing order.
  template <class Visit>
  void ForEach(Visit visit) const {
    std::size_t i = 0;
    for (std::size_t c = 0; c < used_chunks_; ++c) {
      const std::string& chunk = chunks_[c];
      for (std::size_t at = 0; at < chunk.size(); ++i) {
        const char* name = chunk.c_str() + at;
        const std::size_t length = std::strlen(name);
        visit(std::string_view(name, length), sizes_[i]);
        at += length + 1;
      }
    }
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;

  void Append(const std::string& name) {
    if (used_chunks_ == 0 || chunks_[used_chunks_ - 1].size() + name.size() + 1 > kChunk) {
      if (used_chunks_ == chunks_.size()) chunks_.emplace_back();
      chunks_[used_chunks_].reserve(std::max(kChunk, name.size() + 1));
      ++used_chunks_;
    }
    chunks_[used_chunks_ - 1].append(name).push_back('\0');
  }

  std::vector<std::string> chunks_;
  std::size_t used_chunks_ = 0;
  std::deque<std::uint64_t> sizes_;
  std::size_t held_ = 0;
};

// What one thread of a clear adds up.
struct Tally {
  std::uint64_t freed = 0;
  std::atomic<std::uint64_t>* met = nullptr;  // files met, for the progress bar
  ProgressSink* progress = nullptr;            // set when this thread may call it itself
};

// Deletes the files of one folder (collected first, deleted after: deleting
// while a directory stream is being read can make the platform report
// entries twice or skip some).
void DeleteFiles(platform::FolderSession& session, const std::string& folder,
                 const platform::InUseSnapshot& in_use, FileListing& listing, Tally& tally) {
  listing.Read(session, folder, in_use);
  const auto met = [&tally] {
    if (tally.progress != nullptr) {
      tally.progress->Advance();
    } else {
      tally.met->fetch_add(1, std::memory_order_relaxed);
    }
  };
  for (std::size_t i = 0; i < listing.held(); ++i) met();
  platform::DirEntry file;
  file.attributes = platform::kAttrArchive;
  listing.ForEach([&](std::string_view name, std::uint64_t size) {
    file.name.assign(name);
    file.size = size;
    if (session.DeleteFile(folder, file)) tally.freed += size;
    met();
  });
}

}  // namespace

double ClearFolder(const std::string& root, ProgressSink& progress) {
  if (!platform::TempRootProblem(root).empty()) {
    progress.Reset();
    return 0;
  }
  // Taken before anything under the root is opened.
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  return ClearFolder(root, progress, in_use);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, unsigned threads) {
  std::uint64_t reclaimed = 0;
  if (platform::TempRootProblem(root).empty()) {
    platform::FolderSession session(root, platform::FolderSession::Mode::kClear, &in_use);
    if (session.IsOpen()) {
      FolderList list = CollectFolders(session, root);
      OrderDeepestFirst(list, root);
      if (threads == 0) threads = session.SuggestedThreads();
      threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(list.size(), 1)));

      // Files first, in every folder, spread over the threads: each takes
      // the next few folders of the list in turn, so that a thread keeps to
      // one part of the tree and reuses the folders it has open.
      std::vector<std::unique_ptr<platform::FolderSession>> shared;
      for (unsigned i = 1; i < threads; ++i) {
        std::unique_ptr<platform::FolderSession> other = session.Share();
        if (!other->IsOpen()) break;  // descriptors are short: fewer threads
        shared.push_back(std::move(other));
      }
      threads = static_cast<unsigned>(shared.size() + 1);
      std::vector<Tally> tallies(threads);
      std::atomic<std::uint64_t> met{0};
      std::atomic<std::size_t> next{0};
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
            for (;;) {
              const std::size_t first = next.fetch_add(chunk);
              if (first >= list.size()) break;
              const std::size_t last = std::min(first + chunk, list.size());
              for (std::size_t i = first; i < last; ++i) {
                DeleteFiles(own, list[i], in_use, listing, tally);
              }
            }
          },
          [&] {
            // Only the calling thread talks to the progress sink.
            for (std::uint64_t n = met.exchange(0); n > 0; --n) progress.Advance();
          });
      shared.clear();
      for (const Tally& tally : tallies) reclaimed += tally.freed;

      // Then the folders, deepest first, each once every file and folder in
      // it has been handled.
      FolderList left_behind;
      for (const std::string& folder : list) {
        if (folder != root && !session.RemoveFolder(folder)) left_behind.push_back(folder);
      }
      // The collation can put a folder in front of one of its own
      // sub-folders, so its removal above failed although it is empty now.
      // One more try, deepest first, takes those; folders that still hold a
      // file stay.
      const char sep = platform::PathSeparator();
      const auto depth = [sep](const std::string& path) {
        return std::count(path.begin(), path.end(), sep);
      };
      std::stable_sort(left_behind.begin(), left_behind.end(),
                       [&](const std::string& a, const std::string& b) { return depth(a) > depth(b); });
      for (const std::string& folder : left_behind) session.RemoveFolder(folder);
    }
  }
  progress.Reset();
  return static_cast<double>(reclaimed);
}

}  // namespace sweepling
