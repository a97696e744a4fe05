#include "engine/clear.h"

#include <vector>

#include "engine/decision.h"
#include "engine/folder_tree.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

// Decides every entry of one folder; returns the bytes freed. The files to
// go are collected first and deleted after the listing.
std::uint64_t DecideEntries(platform::FolderSession& session, const std::string& folder,
                            ClearDecision& decision, ProgressSink& progress) {
  std::vector<platform::DirEntry> files;
  std::size_t held = 0;
  session.Enumerate(
      folder,
      [&](const platform::DirEntry& entry) {
        if (decision.Listed(folder, entry)) {
          files.push_back(entry);
        } else if (IsFileEntry(entry)) {
          ++held;
        }
      },
      platform::FolderSession::Report::kAllAndMountPoints);
  for (std::size_t i = 0; i < held; ++i) progress.Advance();
  std::uint64_t freed = 0;
  for (const platform::DirEntry& file : files) {
    freed += decision.Delete(session, folder, file);
    progress.Advance();
  }
  return freed;
}

// The walk that the clear and the preview share, over a root already opened
// and judged: every folder's entries in deepest-first order, then the
// folders, each entry through one decision.
ClearTotals Walk(platform::TempRoot&& opened, platform::FolderSession::Mode mode,
                 const platform::InUseSnapshot& in_use, DeleteAction& action, OutcomeSink* outcomes,
                 ProgressSink& progress) {
  ClearTotals totals;
  if (opened.accepted()) {
    const std::string root = opened.path();
    platform::FolderSession session(std::move(opened), mode, &in_use);
    if (session.IsOpen()) {
      FolderList list = CollectFolders(session, root);
      OrderDeepestFirst(list, root);
      ClearDecision decision(root, in_use, action, outcomes);
      std::uint64_t freed = 0;
      for (const std::string& folder : list) {
        freed += DecideEntries(session, folder, decision, progress);
      }
      decision.Folders(session, list);
      totals.reclaimed = static_cast<double>(freed);
      totals.deleted = decision.deleted();
      totals.kept = decision.kept();
    }
  }
  progress.Reset();
  return totals;
}

}  // namespace

double ClearFolder(const std::string& root, ProgressSink& progress) {
  platform::TempRoot opened(root);
  if (!opened.accepted()) {
    progress.Reset();
    return 0;
  }
  // Taken before anything under the root is opened (the root itself is).
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  DeleteForReal action;
  return Walk(std::move(opened), platform::FolderSession::Mode::kClear, in_use, action, nullptr,
              progress)
      .reclaimed;
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use, action,
              nullptr, progress)
      .reclaimed;
}

ClearTotals ClearFolderReporting(const std::string& root, ProgressSink& progress,
                                 const platform::InUseSnapshot& in_use, OutcomeSink& outcomes) {
  DeleteForReal action;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kClear, in_use, action,
              &outcomes, progress);
}

ClearTotals PreviewClear(const std::string& root, const platform::InUseSnapshot& in_use,
                         OutcomeSink& outcomes) {
  DeleteNothing action;
  NullProgress progress;
  return Walk(platform::TempRoot(root), platform::FolderSession::Mode::kPreview, in_use, action,
              &outcomes, progress);
}

}  // namespace sweepling
