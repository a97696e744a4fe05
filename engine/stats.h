#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "platform/locale.h"
#include "platform/temp_root.h"

namespace sweepling {

// What one scan of the temporary folder found.
struct FolderStats {
  std::int64_t files = 0;     // entries without the directory bit, at every level
  std::int64_t folders = 0;   // folders below the root; the root is not counted
  double bytes = 0;           // sum of the files' sizes
  std::string contents_text;  // "12 Files, 3 Folders" (ContentsText)
  std::string space_text;     // "1.50 KB (1,536 bytes)"
  // Empty for a root that was scanned; otherwise why it was refused
  // (platform::TempRootProblem's sentence), for the user to learn why it
  // reads as empty.
  std::string refusal;
};

// "<files> Files, <folders> Folders", each count grouped by the locale's
// thousands separator: "200,000 Files, 3 Folders".
std::string ContentsText(std::int64_t files, std::int64_t folders,
                         const platform::LocaleSeparators& seps);

// The scaled size and the exact byte count: "1024 Bytes (1,024 bytes)",
// "1.00 KB (1,025 bytes)", "5.00 GB (5,368,709,120 bytes)". Each step of
// the ladder (Bytes, KB, MB, GB, TB) is taken when the value is above 1024
// of the one before, so exactly 1024 of a unit stays in that unit ("1024.00
// MB" for 1 GiB); TB is the last. The window, the preview and the silent
// clear's summary all show sizes through it.
std::string SpaceText(double bytes, const platform::LocaleSeparators& seps);

// Counts what `root` holds, with `threads` threads (0: as many as the root's
// disk is worth, see FolderSession::SuggestedThreads); the calling thread
// waits. A root that is no temporary folder (platform::TempRootProblem) is
// not enumerated and reads as empty, as is one whose file system has not
// opened it within `root_answer_wait` (platform::TempRoot).
FolderStats RefreshStats(const std::string& root, const platform::LocaleSeparators& seps,
                         unsigned threads = 0,
                         std::chrono::milliseconds root_answer_wait = platform::kRootAnswerWait);

}  // namespace sweepling
