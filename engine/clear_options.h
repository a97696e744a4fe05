#pragma once

// What a clear is asked to keep, and what it reports: shared by the clear, its
// preview and the decision they both make for every entry.

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/fs.h"

namespace sweepling {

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

}  // namespace sweepling
