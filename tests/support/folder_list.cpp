#include "support/folder_list.h"

#include "engine/path.h"
#include "platform/fs.h"
#include "platform/temp_root.h"

namespace sweepling::test {

namespace {

void AppendSubFolders(platform::FolderSession& session, const std::string& folder,
                      FolderList& list) {
  session.Enumerate(
      folder,
      [&](const platform::DirEntry& entry) {
        if ((entry.attributes & platform::kAttrDirectory) != 0 && entry.name != "." &&
            entry.name != "..") {
          list.push_back(JoinPath(folder, entry.name));
        }
      },
      platform::FolderSession::Report::kFolders);
}

}  // namespace

FolderList CollectFolders(platform::FolderSession& session, const std::string& root) {
  FolderList list;
  AppendSubFolders(session, root, list);
  // Level by level: the folders the previous pass added are read in turn
  // until a pass adds nothing.
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string folder = list[i];  // the list may reallocate
    AppendSubFolders(session, folder, list);
  }
  return list;
}

FolderList CollectFolders(const std::string& root) {
  platform::FolderSession session(platform::TempRoot(root), platform::FolderSession::Mode::kRead);
  if (!session.IsOpen()) return {};
  return CollectFolders(session, root);
}

}  // namespace sweepling::test
