#include "engine/folder_tree.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "platform/collation.h"

namespace sweepling {

namespace {

// Whether `needle` occurs anywhere in `haystack`. The usual case, a folder
// and a path below it, is settled by comparing the start alone.
bool Contains(std::string_view haystack, std::string_view needle) {
  if (needle.size() > haystack.size()) return false;
  if (haystack.compare(0, needle.size(), needle) == 0) return true;
  return haystack.find(needle, 1) != std::string_view::npos;
}

// Keeps the first occurrence of every entry, in order. With a path listed
// twice the exchanges would swap the two for ever.
template <class List>
void DropDuplicates(List& list) {
  std::vector<bool> keep(list.size());
  {
    std::unordered_set<std::string_view> seen;
    seen.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) keep[i] = seen.insert(list[i]).second;
  }
  std::size_t out = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (!keep[i]) continue;
    if (out != i) list[out] = std::move(list[i]);
    ++out;
  }
  list.resize(out);
}

// The adjacent exchanges carry an entry down past the run of entries after
// it that contain it, and then test the entry that moved up in its place.
// An entry's run is therefore fixed by the list as it was: the entries from
// the next one up to the first that does not contain it, and the runs nest
// (what contains an entry of a run contains the entry that owns the run).
// Every entry ends up after everything in its run, the runs inside it in
// their order: a post-order walk of the runs. Computed that way the result is
// the same, with one containment test per entry and run instead of one per
// exchange, which for a chain of N folders inside each other was N² tests of
// paths N long.
template <class List>
void ExchangeDown(List& list) {
  const std::size_t n = list.size();
  if (n < 2) return;
  // run_end[i]: the first index after i whose entry does not contain list[i].
  // Where list[j] contains list[i], so does all of list[j]'s run: skip it.
  std::vector<std::size_t> run_end(n);
  run_end[n - 1] = n;
  for (std::size_t i = n - 1; i-- > 0;) {
    std::size_t j = i + 1;
    while (j < n && Contains(list[j], list[i])) j = run_end[j];
    run_end[i] = j;
  }
  List ordered;
  ordered.reserve(n);
  std::vector<std::size_t> open;  // entries whose run is not over, innermost last
  for (std::size_t i = 0; i <= n; ++i) {
    while (!open.empty() && run_end[open.back()] <= i) {
      ordered.push_back(std::move(list[open.back()]));
      open.pop_back();
    }
    if (i < n) open.push_back(i);
  }
  list = std::move(ordered);
}

template <class List>
void OrderDown(List& list, std::string_view root) {
  DropDuplicates(list);
  platform::SortCollated(list);
  list.emplace_back(root);
  ExchangeDown(list);
}

}  // namespace

void ExchangeContainersDown(FolderList& list) { ExchangeDown(list); }

void OrderDeepestFirst(FolderList& list, const std::string& root) { OrderDown(list, root); }

void OrderDeepestFirst(FolderViews& list, std::string_view root) { OrderDown(list, root); }

}  // namespace sweepling
