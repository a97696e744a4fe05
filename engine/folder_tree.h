#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweepling {

using FolderList = std::vector<std::string>;
// The same list as views of paths held elsewhere.
using FolderViews = std::vector<std::string_view>;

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
// The same order for views; `root` must outlive the list, which it joins.
void OrderDeepestFirst(FolderViews& list, std::string_view root);

// The adjacent-exchange pass alone, on a list already sorted: the order the
// exchanges give, computed without making them (see folder_tree.cpp). For a
// list with duplicates, where the exchanges would never end, it still ends.
void ExchangeContainersDown(FolderList& list);

}  // namespace sweepling
