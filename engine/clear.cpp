#include "engine/clear.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/folder_tree.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"

namespace sweepling {

namespace {

// The files of one folder, held compactly while they are deleted: every
// name in one buffer, no allocation per entry.
class FileListing {
 public:
  void Read(platform::FolderSession& session, const std::string& folder) {
    names_.clear();
    files_.clear();
    session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) != 0) return;
      files_.push_back(File{entry.size, entry.id.device, entry.id.inode,
                            static_cast<std::uint32_t>(names_.size()), entry.attributes});
      names_.append(entry.name).push_back('\0');
    });
  }

  std::size_t size() const { return files_.size(); }

  // Entry `i` as the session reported it, in `out`, whose buffer is reused.
  void Get(std::size_t i, platform::DirEntry& out) const {
    const File& f = files_[i];
    out.name.assign(names_.c_str() + f.name_at);
    out.attributes = f.attributes;
    out.size = f.size;
    out.id = platform::FileId{f.device, f.inode};
  }

 private:
  struct File {
    std::uint64_t size;
    std::uint64_t device;
    std::uint64_t inode;
    std::uint32_t name_at;
    std::uint32_t attributes;
  };
  std::string names_;
  std::vector<File> files_;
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
void DeleteFiles(platform::FolderSession& session, const std::string& folder, FileListing& listing,
                 platform::DirEntry& scratch, Tally& tally) {
  listing.Read(session, folder);
  for (std::size_t i = 0; i < listing.size(); ++i) {
    listing.Get(i, scratch);
    if (session.DeleteFile(folder, scratch)) tally.freed += scratch.size;
    if (tally.progress != nullptr) {
      tally.progress->Advance();
    } else {
      tally.met->fetch_add(1, std::memory_order_relaxed);
    }
  }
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
            platform::DirEntry scratch;
            for (;;) {
              const std::size_t first = next.fetch_add(chunk);
              if (first >= list.size()) break;
              const std::size_t last = std::min(first + chunk, list.size());
              for (std::size_t i = first; i < last; ++i) {
                DeleteFiles(own, list[i], listing, scratch, tally);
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
