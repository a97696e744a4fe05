#include "engine/clear.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/decision.h"
#include "engine/folder_queue.h"
#include "engine/folder_tree.h"
#include "engine/workers.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

// The files of one folder that are to go, held compactly while they are
// deleted: each name, after one byte for its type and fixed flag, one after
// another in chunks that never move, the sizes beside them; nothing per entry
// but that. What the listing alone decides (a file in use, a mount point, a
// folder) is decided while it is read, and only counted. A chunk is also the
// share of a large folder that one thread takes at a time.
class FileListing {
 public:
  // Lists `folder` and decides what the listing alone decides; each folder
  // inside it that the walk enters goes to `found(entry)` as it is met.
  template <class Found>
  void Read(platform::FolderSession& session, const std::string& folder, ClearDecision& decision,
            Found found) {
    for (std::string& chunk : chunks_) chunk.clear();
    used_chunks_ = 0;
    chunk_first_.clear();
    sizes_.clear();
    held_ = 0;
    session.Enumerate(
        folder,
        [&](const platform::DirEntry& entry) {
          if (entry.name == "." || entry.name == "..") return;
          if (!decision.Listed(folder, entry)) {
            if (IsFileEntry(entry)) {
              ++held_;
            } else if (!entry.mount_point && !entry.others) {
              found(entry);
            }
            return;
          }
          Append(entry);
          sizes_.push_back(entry.size);
        },
        platform::FolderSession::Report::kAllAndMountPoints);
  }

  // Files met that stay whatever is done.
  std::size_t held() const { return held_; }
  std::size_t chunks() const { return used_chunks_; }

  // Calls `visit(file)` for every file of chunk `c`, in listing order, with
  // its name, attributes, type, size and fixed flag.
  template <class Visit>
  void ForEachIn(std::size_t c, Visit visit) const {
    const std::string& chunk = chunks_[c];
    std::size_t i = chunk_first_[c];
    platform::DirEntry file;
    for (std::size_t at = 0; at < chunk.size(); ++i) {
      const auto kind = static_cast<unsigned char>(chunk[at]);
      const char* name = chunk.c_str() + at + 1;
      const std::size_t length = std::strlen(name);
      file.name.assign(name, length);
      file.type = static_cast<platform::EntryType>(kind & 7u);
      file.fixed = (kind & 8u) != 0;
      file.attributes = file.type == platform::EntryType::kFile
                            ? static_cast<std::uint32_t>(platform::kAttrArchive)
                            : 0u;
      file.size = sizes_[i];
      visit(file);
      at += 1 + length + 1;
    }
  }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;

  void Append(const platform::DirEntry& entry) {
    const std::size_t need = entry.name.size() + 2;
    if (used_chunks_ == 0 || chunks_[used_chunks_ - 1].size() + need > kChunk) {
      if (used_chunks_ == chunks_.size()) chunks_.emplace_back();
      chunks_[used_chunks_].reserve(std::max(kChunk, need));
      chunk_first_.push_back(sizes_.size());
      ++used_chunks_;
    }
    const auto kind =
        static_cast<char>(static_cast<unsigned>(entry.type) | (entry.fixed ? 8u : 0u));
    chunks_[used_chunks_ - 1].append(1, kind).append(entry.name).push_back('\0');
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

  void Met() {
    if (++unreported == kBatch) Flush();
  }
  void Flush() {
    if (unreported == 0) return;
    met->fetch_add(unreported, std::memory_order_relaxed);
    unreported = 0;
  }
};

// Carries out the deletes of one chunk of `listing`, a listing of `folder`.
void DeleteChunk(platform::FolderSession& session, const std::string& folder,
                 const FileListing& listing, std::size_t chunk, ClearDecision& decision,
                 Tally& tally) {
  // A stopped clear ends with the file in hand; the rest of the chunk stays.
  bool stopped = false;
  listing.ForEachIn(chunk, [&](const platform::DirEntry& file) {
    if (stopped || (stopped = decision.Stopped())) return;
    tally.freed += decision.Delete(session, folder, file);
    tally.Met();
  });
  if (stopped) decision.NotReached(folder);
}

// A large folder whose files several threads delete together: the thread
// that listed it offers its chunks here, and threads that have run out of
// folders of their own take some. The listing stays unchanged until the
// offering thread has seen every helper leave.
class HelpBoard {
 public:
  // `offered` is called once a folder is on offer, to rouse idle threads.
  explicit HelpBoard(std::function<void()> offered) : offered_(std::move(offered)) {}

  // Deletes `listing`'s files with whatever help there is (one folder is
  // offered at a time); returns when every chunk has been handled and every
  // helper has left.
  void Share(platform::FolderSession& session, const std::string& folder,
             const FileListing& listing, ClearDecision& decision, Tally& tally) {
    Job job;
    job.folder = &folder;
    job.listing = &listing;
    job.decision = &decision;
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
    if (withdraw.offered) offered_();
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
    ClearDecision* decision = nullptr;
    std::atomic<std::size_t> next{0};  // the next chunk to take
    int helpers = 0;                   // under the board's lock
  };

  static void Work(platform::FolderSession& session, Job& job, Tally& tally) {
    for (std::size_t c = job.next++; c < job.listing->chunks(); c = job.next++) {
      DeleteChunk(session, *job.folder, *job.listing, c, *job.decision, tally);
    }
  }

  std::function<void()> offered_;
  std::mutex lock_;
  std::condition_variable left_;
  Job* job_ = nullptr;  // the folder on offer
};

// Decides every entry of one folder and carries out the deletes (collected
// first, deleted after: deleting while a directory stream is being read can
// make the platform report entries twice or skip some). A folder of several
// chunks is offered to the other threads. The folders inside it go to
// `found` as the listing meets them.
template <class Found>
void DecideEntries(platform::FolderSession& session, const std::string& folder,
                   ClearDecision& decision, FileListing& listing, Tally& tally, HelpBoard* board,
                   Found found) {
  listing.Read(session, folder, decision, found);
  for (std::size_t i = 0; i < listing.held(); ++i) tally.Met();
  if (board != nullptr && listing.chunks() > 1) {
    board->Share(session, folder, listing, decision, tally);
    return;
  }
  for (std::size_t c = 0; c < listing.chunks(); ++c) {
    DeleteChunk(session, folder, listing, c, decision, tally);
  }
}

// One folder of a walk. The walk lists a folder once, deletes its files and
// decides it once every folder inside it is decided: `pending` counts what is
// still open in it.
struct FolderNode {
  FolderNode* parent = nullptr;  // null for the root
  std::string name;              // in the parent; empty for the root
  // Its sub-folders in listing order: the first, and each one's next.
  FolderNode* first_child = nullptr;
  FolderNode* next_sibling = nullptr;
  // Its own listing and files until they are done, and each sub-folder until
  // it is decided.
  std::atomic<std::size_t> pending{1};
  FolderOutcome outcome;  // once decided
  bool read = false;      // its listing was read (a stopped clear may not have)
};

// A folder waiting to be read, with its path.
struct FolderTask {
  FolderNode* node = nullptr;
  std::string path;
};

// Calls `visit(node, path)` for every folder below `root` (whose path is
// `root_path`), breadth first: the root's sub-folders in listing order, then
// theirs grouped by parent in that order, and so on, as CollectFolders lists
// them.
template <class Visit>
void ForEachBelow(const FolderNode& root, const std::string& root_path, Visit visit) {
  const char separator = platform::PathSeparator();
  std::vector<std::pair<const FolderNode*, std::string>> level{{&root, root_path}};
  std::vector<std::pair<const FolderNode*, std::string>> next;
  while (!level.empty()) {
    next.clear();
    for (const auto& [node, path] : level) {
      for (const FolderNode* child = node->first_child; child != nullptr;
           child = child->next_sibling) {
        std::string child_path;
        child_path.reserve(path.size() + 1 + child->name.size());
        child_path.append(path).push_back(separator);
        child_path.append(child->name);
        visit(*child, child_path);
        next.emplace_back(child, std::move(child_path));
      }
    }
    level.swap(next);
  }
}

// The walk that the clear and the preview share, over a root already opened
// and judged, in one pass on `threads` threads: every folder is read once, as
// the statistics read the tree, its files decided and deleted and the folders
// in it queued for whichever thread is free (a thread keeps to the part of
// the tree it has open); each folder is decided as soon as everything in it
// is, by the thread that finished the last of it. The files of a large folder
// are shared out among the threads left idle. Where a folder cannot go while
// another session holds it open, the folders are decided after the walk
// instead, on the calling thread. Either way the outcome sink hears of the
// folders after every file, in the order of ClearDecision::Folders.
ClearTotals Walk(platform::TempRoot&& opened, platform::FolderSession::Mode mode,
                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                 DeleteAction& action, OutcomeSink* outcomes, ProgressSink& progress,
                 unsigned threads) {
  ClearTotals totals;
  if (!opened.accepted()) totals.refusal = opened.problem();
  if (opened.accepted()) {
    const std::string root = opened.path();
    platform::FolderSession session(std::move(opened), mode, &in_use);
    if (session.IsOpen()) {
      std::vector<std::unique_ptr<platform::FolderSession>> shared = ShareSession(session, threads);
      threads = static_cast<unsigned>(shared.size() + 1);
      const bool decide_in_walk = platform::FolderSession::RemovesFoldersHeldOpen();
      ClearDecision decision(root, in_use, options, action, outcomes);

      std::vector<Tally> tallies(threads);
      std::atomic<std::uint64_t> met{0};
      FolderNode top;
      // The nodes of the folders each thread met, in storage that never moves.
      std::vector<std::deque<FolderNode>> nodes(threads);
      BasicFolderQueue<FolderTask> queue(threads);
      queue.Push(0, FolderTask{&top, root});
      HelpBoard board([&queue] { queue.Wake(); });
      const char separator = platform::PathSeparator();
      RunWorkers(
          threads,
          [&](unsigned worker) {
            platform::FolderSession& own = worker == 0 ? session : *shared[worker - 1];
            // Before its first change, for the rest of its life: the clear's
            // threads change nothing outside the root, the preview's
            // nothing anywhere. Where the system cannot, they work as before.
            own.ConfineThread();
            Tally& tally = tallies[worker];
            tally.met = &met;
            FileListing listing;
            std::deque<FolderNode>& mine = nodes[worker];
            // Whatever this thread has met reaches the bar, however it ends,
            // and a thread that fails lets the others stop waiting.
            struct AtEnd {
              Tally& tally;
              BasicFolderQueue<FolderTask>& queue;
              ~AtEnd() {
                tally.Flush();
                if (std::uncaught_exceptions() > 0) queue.Stop();
              }
            } at_end{tally, queue};
            // Passes on that this thread is done with `node`, at `path`; a
            // folder with nothing open left in it is decided, and so on up.
            const auto done_with = [&](FolderNode* node, std::string& path) {
              while (node->parent != nullptr &&
                     node->pending.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                if (decide_in_walk) node->outcome = decision.DecideFolder(own, path);
                path.resize(path.size() - node->name.size() - 1);
                node = node->parent;
              }
            };
            FolderTask task;
            while (queue.Pop(worker, task, [&] { return threads > 1 && board.Help(own, tally); })) {
              if (decision.Stopped()) {
                // No folder more is read; the others stop looking too.
                queue.Stop();
                break;
              }
              FolderNode* const node = task.node;
              node->read = true;
              FolderNode* last = nullptr;
              DecideEntries(own, task.path, decision, listing, tally,
                            threads > 1 ? &board : nullptr, [&](const platform::DirEntry& sub) {
                              FolderNode& child = mine.emplace_back();
                              child.parent = node;
                              child.name = sub.name;
                              (last == nullptr ? node->first_child : last->next_sibling) = &child;
                              last = &child;
                              // Before anyone can take it: its decision
                              // passes on to this one.
                              node->pending.fetch_add(1, std::memory_order_relaxed);
                              FolderTask next{&child, {}};
                              next.path.reserve(task.path.size() + 1 + sub.name.size());
                              next.path.append(task.path).push_back(separator);
                              next.path.append(sub.name);
                              queue.Push(worker, std::move(next));
                            });
              done_with(node, task.path);
              queue.Done();
            }
            // Every folder has been read: the folders this thread holds open
            // are closed now, beside the others', not one thread after
            // another.
            if (worker > 0) shared[worker - 1].reset();
          },
          [&] {
            // Only the calling thread talks to the progress sink.
            for (std::uint64_t n = met.exchange(0); n > 0; --n) progress.Advance();
          },
          // Each worker's thread ends with the walk, and its confinement
          // with it; the calling thread stays free.
          WorkerThreads::kOwnThreads);
      shared.clear();
      std::uint64_t freed = 0;
      for (const Tally& tally : tallies) freed += tally.freed;

      // The folders, deepest first, each after everything in it, in the
      // order the collation gives: decided here where the walk could not,
      // and told to the sink.
      // A stopped clear keeps the folders it did not read, and those above them.
      totals.stopped = decision.Stopped();
      if (totals.stopped) {
        ForEachBelow(top, root, [&](const FolderNode& node, const std::string& path) {
          if (!node.read) decision.NotReached(path);
        });
      }
      if (!decide_in_walk || outcomes != nullptr) {
        FolderList list;
        ForEachBelow(top, root,
                     [&](const FolderNode&, const std::string& path) { list.push_back(path); });
        OrderDeepestFirst(list, root);
        if (!decide_in_walk) {
          decision.Folders(session, list);
        } else {
          std::unordered_map<std::string_view, std::size_t> at;
          at.reserve(list.size());
          for (std::size_t i = 0; i < list.size(); ++i) at.emplace(list[i], i);
          std::vector<FolderOutcome> decided(list.size());
          ForEachBelow(top, root, [&](const FolderNode& node, const std::string& path) {
            decided[at.at(path)] = node.outcome;
          });
          decision.ReportFolders(list, decided);
        }
      }
      totals.reclaimed = static_cast<double>(freed);
      totals.deleted = decision.deleted();
      totals.kept = decision.kept();
      totals.kept_because = decision.kept_because();
    }
  }
  progress.Reset();
  return totals;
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

bool ClearOptions::IsOwnFile(const platform::FileId& id) const {
  return std::find(own_files.begin(), own_files.end(), id) != own_files.end();
}

double ClearFolder(const std::string& root, ProgressSink& progress) {
  return ClearFolder(root, progress, ClearOptions{});
}

double ClearFolder(const std::string& root, ProgressSink& progress, const ClearOptions& options) {
  return TryClearFolder(root, progress, options).reclaimed;
}

ClearTotals TryClearFolder(const std::string& root, ProgressSink& progress,
                           const ClearOptions& options) {
  platform::TempRoot opened(root);
  if (!opened.accepted()) {
    // No snapshot for a root that stays alone; the walk only tells why.
    progress.Reset();
    ClearTotals refused;
    refused.refusal = opened.problem();
    return refused;
  }
  if (opened.KnownEmpty()) {
    // Nothing to delete, so nothing in use to keep: no snapshot, which
    // reads every process and is most of an empty folder's clear.
    progress.Reset();
    return {};
  }
  // Taken before anything under the root is opened (the root itself is).
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  DeleteForReal action;
  return Walk(std::move(opened), platform::FolderSession::Mode::kClear, in_use, options, action,
              nullptr, progress, 0);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, unsigned threads) {
  return ClearFolder(root, progress, in_use, ClearOptions{}, threads);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, const ClearOptions& options,
                   unsigned threads) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use, options,
              action, nullptr, progress, threads)
      .reclaimed;
}

ClearTotals ClearFolderReporting(const std::string& root, ProgressSink& progress,
                                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                                 OutcomeSink& outcomes, unsigned threads) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use, options,
              action, &outcomes, progress, threads);
}

ClearTotals ClearFolderWithAction(const std::string& root, const platform::InUseSnapshot& in_use,
                                  DeleteAction& action, unsigned threads) {
  NullProgress progress;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use,
              ClearOptions{}, action, nullptr, progress, threads);
}

ClearTotals PreviewClear(const std::string& root, const platform::InUseSnapshot& in_use,
                         const ClearOptions& options, OutcomeSink& outcomes, unsigned threads) {
  DeleteNothing action;
  NullProgress progress;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kRead, in_use, options,
              action, &outcomes, progress, threads);
}

}  // namespace sweepling
