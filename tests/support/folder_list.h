#pragma once

#include <string>

#include "engine/folder_tree.h"

namespace sweepling {

namespace platform {
class FolderSession;
}

namespace test {

// Every folder below `root`, breadth first: all first-level folders in
// listing order, then their sub-folders grouped by parent, and so on.
// `root` itself is not included. Folders that cannot be listed add nothing,
// and a root that is no temporary folder gives an empty list. The clear meets
// the same folders in its own walk; this is the list on its own, for tests
// that check the clear's order against it.
FolderList CollectFolders(const std::string& root);
FolderList CollectFolders(platform::FolderSession& session, const std::string& root);

}  // namespace test

}  // namespace sweepling
