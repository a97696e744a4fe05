#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs.h"

namespace sweepling {

namespace platform {
class InUseSnapshot;
}

// Where a clear reports its progress: one Advance per file met, whether or
// not its delete succeeded, and one Reset when the clear ends.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void Advance() = 0;
  virtual void Reset() = 0;
};

// A sink for callers that show no progress.
class NullProgress final : public ProgressSink {
 public:
  void Advance() override {}
  void Reset() override {}
};

// What a clear may be asked to keep beyond files in use: files changed
// lately, when the user opts in.
struct ClearOptions {
  bool keep_recent = false;
  std::uint32_t keep_hours = 24;
  // When the clear started, in nanoseconds since 1970-01-01 UTC (the caller
  // passes the real clock; tests pass any moment they like).
  std::int64_t now = 0;
  // Set (from any thread) to stop the clear: each thread ends after the file
  // in hand, reads no further folder, and the folders already emptied go as
  // usual. Null: the clear runs to its end. Must outlive the clear.
  const std::atomic<bool>* stop = nullptr;
  // How long the root's file system may take to open it before the root is
  // refused as one that does not answer (platform::TempRoot).
  std::chrono::milliseconds root_answer_wait = platform::kRootAnswerWait;

  bool Stopped() const { return stop != nullptr && stop->load(std::memory_order_relaxed); }
  // The program's own files (its settings, their lock, its log, its log-on
  // entry): wherever they lie below the root, they stay, with the folders
  // that lead to them.
  std::vector<platform::FileId> own_files;

  // True when `id` is one of own_files.
  bool IsOwnFile(const platform::FileId& id) const;

  // True when keep_recent is set and `changed` (platform::DirEntry::changed)
  // lies within keep_hours before `now`, the boundary included, or after it.
  bool KeepsRecent(std::int64_t changed) const;
};

// Deletes every file and removes every folder below `root`, deepest folders
// first, and keeps `root` itself. Returns the bytes the deleted files
// occupied. Files in use and files that cannot be deleted stay, with the
// folders above them. A root that is no temporary folder
// (platform::TempRootProblem) is left alone and 0 is returned.
double ClearFolder(const std::string& root, ProgressSink& progress);

// The same with a snapshot of what is in use taken by the caller (before
// anything under `root` was opened); its entries stay.
//
// The walk runs on `threads` threads (0: as many as the root's disk is
// worth, see FolderSession::SuggestedThreads), which share the folders out as
// they find them; each folder is removed once everything in it is gone.
// `progress` is called on the calling thread only, which otherwise just
// waits; what is deleted, what stays and the total do not depend on the
// number of threads.
double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, unsigned threads = 0);

// The same two, keeping what `options` asks for as files in use are kept:
// such a file stays, adds nothing to the total, still advances the progress
// and keeps every folder above it.
double ClearFolder(const std::string& root, ProgressSink& progress, const ClearOptions& options);
double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use, const ClearOptions& options,
                   unsigned threads = 0);

class OutcomeSink;

// Why an entry stays.
enum class KeepReason : std::uint8_t {
  kNone,          // it goes
  kInUse,         // another program holds it (EntryOutcome::holder when known)
  kMountPoint,    // another file system, or a bind mount, starts there
  kHoldsKept,     // a folder that holds an entry that stays
  kCannotDelete,  // the system refused (EntryOutcome::error)
  kRecent,        // a file changed lately, which ClearOptions asks to keep
  kOtherUser,     // another user's, in a shared (sticky) folder
  kOwnFile,       // one of the program's own files (ClearOptions::own_files)
};
inline constexpr std::size_t kKeepReasons = 8;  // KeepReason's values, kNone included

// What one clear did, or its preview found it would do.
struct ClearTotals {
  double reclaimed = 0;       // bytes of the files deleted
  std::uint64_t deleted = 0;  // entries (files and folders) deleted
  std::uint64_t kept = 0;     // entries that stay
  // Of `kept`, how many stayed for each reason, indexed by KeepReason
  // (kNone's count is 0).
  std::array<std::uint64_t, kKeepReasons> kept_because{};
  // True when ClearOptions::stop ended the clear before it had read every
  // folder and decided every file; what it did not reach is in no count.
  bool stopped = false;
  // Empty when the root was accepted; otherwise why it was refused when the
  // walk opened it (platform::TempRootProblem's sentence): a link may have
  // been switched since the caller last looked.
  std::string refusal;
};

// ClearFolder(root, progress, options), saying in the totals' `refusal`
// whether it refused the root.
ClearTotals TryClearFolder(const std::string& root, ProgressSink& progress,
                           const ClearOptions& options);

// ClearFolder(root, progress, in_use, options, threads), telling
// `outcomes` what became of every entry (see engine/decision.h).
ClearTotals ClearFolderReporting(const std::string& root, ProgressSink& progress,
                                 const platform::InUseSnapshot& in_use, const ClearOptions& options,
                                 OutcomeSink& outcomes, unsigned threads = 0);

// The preview of that clear: the same walk on as many threads and the same
// decision for every entry, told to `outcomes` (the files as each is
// decided, the folders last, each after everything in it), with nothing
// deleted and nothing changed for good: a folder of the user's own that
// locks them out, which the clear would first open up, is read as the
// statistics read it, with its owner's read and search permission given for
// the moment of the read and its mode put back at once. A root that is no
// temporary folder is left alone and gives nothing.
ClearTotals PreviewClear(const std::string& root, const platform::InUseSnapshot& in_use,
                         const ClearOptions& options, OutcomeSink& outcomes, unsigned threads = 0);

}  // namespace sweepling
