#include "engine/clear.h"

#include <algorithm>
#include <vector>

#include "engine/folder_tree.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

// Deletes the files of one folder; returns the bytes freed.
double DeleteFiles(platform::FolderSession& session, const std::string& folder,
                   ProgressSink& progress) {
  // Collect first, delete after: deleting while a directory stream is being
  // read can make the platform report entries twice or skip some.
  std::vector<platform::DirEntry> files;
  session.Enumerate(folder, [&](const platform::DirEntry& entry) {
    if ((entry.attributes & platform::kAttrDirectory) == 0) files.push_back(entry);
  });
  double freed = 0;
  for (const platform::DirEntry& file : files) {
    if (session.DeleteFile(folder, file)) freed += static_cast<double>(file.size);
    progress.Advance();
  }
  return freed;
}

// The clear of a root already opened and judged.
double ClearOpened(platform::TempRoot&& opened, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use) {
  double reclaimed = 0;
  if (opened.accepted()) {
    const std::string root = opened.path();
    platform::FolderSession session(std::move(opened), platform::FolderSession::Mode::kClear, &in_use);
    if (session.IsOpen()) {
      FolderList list = CollectFolders(session, root);
      OrderDeepestFirst(list, root);

      FolderList left_behind;
      for (const std::string& folder : list) {
        reclaimed += DeleteFiles(session, folder, progress);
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
  return reclaimed;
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
  return ClearOpened(std::move(opened), progress, in_use);
}

double ClearFolder(const std::string& root, ProgressSink& progress,
                   const platform::InUseSnapshot& in_use) {
  return ClearOpened(platform::TempRoot(root), progress, in_use);
}

}  // namespace sweepling
