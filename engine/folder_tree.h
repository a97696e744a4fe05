#pragma once

#include <string>
#include <vector>

namespace sweepling {

namespace platform {
class FolderSession;
}

using FolderList = std::vector<std::string>;

// Every folder below `root`, breadth first: all first-level folders in
// enumeration order, then their sub-folders grouped by parent, and so on.
// `root` itself is not included. Folders that cannot be enumerated add
// nothing, and a root that is no temporary folder gives an empty list. The
// clear and the statistics read the tree in one pass of their own and meet
// the same folders; this is the list on its own, for callers that want it.
FolderList CollectFolders(const std::string& root);
FolderList CollectFolders(platform::FolderSession& session, const std::string& root);

// Reorders a list of the folders below `root` (in any order, as a walk meets
// them) so that every folder comes after the folders inside it, with `root`
// appended last: duplicates dropped, sorted by the locale collation, then
// adjacent exchanges wherever an entry occurs as a (case-sensitive)
// substring of the entry after it. Ends for every input; the work grows
// about linearly with the bytes of the list.
//
// Where the collation does not put a folder's descendants directly after it
// (case-only differences such as "ab" beside "AB (2)", hyphens), a folder can
// stay in front of one of its sub-folders; ClearFolder makes up for that.
void OrderDeepestFirst(FolderList& list, const std::string& root);

// The adjacent-exchange pass alone, on a list already sorted: the order the
// exchanges give, computed without making them (see folder_tree.cpp). For a
// list with duplicates, where the exchanges would never end, it still ends.
void ExchangeContainersDown(FolderList& list);

}  // namespace sweepling
