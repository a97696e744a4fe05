#pragma once

#include <string>

#include "engine/clear_options.h"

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

class DeleteAction;
class OutcomeSink;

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

// The clear's walk of `root` (judged as ClearFolder judges it) with `action`
// carrying out every delete in place of DeleteForReal: for tests that put a
// fault into the deleting code.
ClearTotals ClearFolderWithAction(const std::string& root, const platform::InUseSnapshot& in_use,
                                  DeleteAction& action, unsigned threads = 0);

}  // namespace sweepling
