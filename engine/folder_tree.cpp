#include "engine/folder_tree.h"

#include <utility>

#include "platform/fs.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

namespace {

bool IsDotEntry(const std::string& name) { return name == "." || name == ".."; }

void AppendSubFolders(platform::FolderSession& session, const std::string& folder,
                      FolderList& list) {
  const char sep = platform::PathSeparator();
  session.Enumerate(
      folder,
      [&](const platform::DirEntry& entry) {
        if ((entry.attributes & platform::kAttrDirectory) != 0 && !IsDotEntry(entry.name)) {
          std::string path;
          path.reserve(folder.size() + 1 + entry.name.size());
          path.append(folder).push_back(sep);
          path.append(entry.name);
          list.push_back(std::move(path));
        }
      },
      platform::FolderSession::Report::kFolders);
}

bool Contains(const std::string& haystack, const std::string& needle) {
  return haystack.find(needle) != std::string::npos;
}

}  // namespace

FolderList CollectFolders(platform::FolderSession& session, const std::string& root) {
  FolderList list;
  AppendSubFolders(session, root, list);
  // Level by level: enumerate the folders the previous pass added, until a
  // pass adds nothing. The index loop is safe while the list grows.
  std::size_t first = 0;
  std::size_t end = list.size();
  while (first < end) {
    for (std::size_t j = first; j < end; ++j) {
      const std::string folder = list[j];  // the list may reallocate
      AppendSubFolders(session, folder, list);
    }
    first = end;
    end = list.size();
  }
  return list;
}

FolderList CollectFolders(const std::string& root) {
  platform::FolderSession session(platform::TempRoot(root), platform::FolderSession::Mode::kRead);
  if (!session.IsOpen()) return {};
  return CollectFolders(session, root);
}

void ExchangeContainersDown(FolderList& list) {
  if (list.size() < 2) return;
  const std::size_t last_pair = list.size() - 2;
  std::size_t q = 0;
  while (q <= last_pair) {
    if (!Contains(list[q + 1], list[q])) {
      ++q;
      continue;
    }
    std::swap(list[q], list[q + 1]);
    for (std::size_t i = q + 1; i <= last_pair && Contains(list[i + 1], list[i]); ++i) {
      std::swap(list[i], list[i + 1]);
    }
    // q is not advanced: the entry now at q is tested again.
  }
}

void OrderDeepestFirst(FolderList& list, const std::string& root) {
  platform::SortCollated(list);
  list.push_back(root);
  ExchangeContainersDown(list);
}

}  // namespace sweepling
