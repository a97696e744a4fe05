#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/folder_tree.h"
#include "platform/fs.h"

namespace sweepling {
namespace {

// Paths are written with "/" and the root "R"; OrderDeepestFirst sees them as
// the platform's separator would give them.
std::vector<std::string> Native(std::vector<std::string> paths) {
  for (std::string& p : paths) {
    for (char& c : p) {
      if (c == '/') c = platform::PathSeparator();
    }
  }
  return paths;
}

TEST(OrderDeepestFirst, ListedOrders) {
  struct Case {
    const char* name;
    std::vector<std::string> collected;  // breadth first, as CollectFolders gives it
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"no sub-folders", {}, {"R"}},
      {"nested and siblings",
       {"R/A", "R/B", "R/A/B", "R/A/D", "R/A/B/C"},
       {"R/A/B/C", "R/A/B", "R/A/D", "R/A", "R/B", "R"}},
      {"a name that is a leading part of its siblings' names",
       {"R/A", "R/AB", "R/ABC", "R/A/X", "R/AB/Y", "R/A/X/Z"},
       {"R/A/X/Z", "R/A/X", "R/AB/Y", "R/ABC", "R/AB", "R/A", "R"}},
      {"case-only difference the collation cannot order",
       {"R/ab", "R/AB (2)", "R/ab/x"},
       {"R/ab", "R/AB (2)", "R/ab/x", "R"}},
      {"hidden and odd names sort like any other",
       {"R/.cache", "R/z", "R/.cache/a b", "R/.cache/a b/c"},
       {"R/.cache/a b/c", "R/.cache/a b", "R/.cache", "R/z", "R"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> list = Native(c.collected);
    OrderDeepestFirst(list, "R");
    EXPECT_EQ(list, Native(c.expected));
  }
}

TEST(OrderDeepestFirst, SortIgnoresCaseAndBreaksTiesByBytes) {
  std::vector<std::string> list = Native({"R/b", "R/B", "R/a"});
  OrderDeepestFirst(list, "R");
  EXPECT_EQ(list, Native({"R/a", "R/B", "R/b", "R"}));
}

TEST(ExchangeContainersDown, CarriesAFolderPastEverythingInside) {
  std::vector<std::string> list = {"R", "R/a", "R/a/b", "R/a/b/c", "R/a/d"};
  ExchangeContainersDown(list);
  EXPECT_EQ(list, (std::vector<std::string>{"R/a/b/c", "R/a/b", "R/a/d", "R/a", "R"}));
}

}  // namespace
}  // namespace sweepling
