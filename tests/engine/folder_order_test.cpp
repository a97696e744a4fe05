#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/folder_tree.h"
#include "folder_order_cases.h"
#include "platform/collation.h"
#include "support/locale.h"

namespace sweepling {
namespace {

using test::Native;

// Each check runs in every locale (test::InEachLocale): the order does not
// depend on the global locale's collation.
void ListedOrders() {
  for (const test::OrderCase& c : test::ListedOrderCases()) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> list = Native(c.collected);
    OrderDeepestFirst(list, "R");
    EXPECT_EQ(list, Native(c.expected));
    // Views of the same paths, as the clear holds them, take the same order.
    const std::vector<std::string> held = Native(c.collected);
    FolderViews views(held.begin(), held.end());
    const std::string root = "R";
    OrderDeepestFirst(views, root);
    EXPECT_EQ(std::vector<std::string>(views.begin(), views.end()), Native(c.expected));
  }
}
TEST(OrderDeepestFirst, ListedOrders) { test::InEachLocale(ListedOrders); }

void SortIgnoresCaseAndBreaksTiesByBytes() {
  std::vector<std::string> list = Native({"R/b", "R/B", "R/a"});
  OrderDeepestFirst(list, "R");
  EXPECT_EQ(list, Native({"R/a", "R/B", "R/b", "R"}));
}
TEST(OrderDeepestFirst, SortIgnoresCaseAndBreaksTiesByBytes) {
  test::InEachLocale(SortIgnoresCaseAndBreaksTiesByBytes);
}

// A path listed twice (two names that the ANSI code page spells alike): the
// exchanges would swap the two for ever. The suite's time-out catches a hang.
void EndsWithPathsListedTwiceAndListsThemOnce() {
  std::vector<std::string> list = Native({"R/a", "R/b", "R/a", "R/a/x", "R/b", "R/a/x"});
  OrderDeepestFirst(list, "R");
  EXPECT_EQ(list, Native({"R/a/x", "R/a", "R/b", "R"}));

  std::vector<std::string> twice = {"R", "R", "R/a", "R/a"};
  ExchangeContainersDown(twice);
  std::sort(twice.begin(), twice.end());
  EXPECT_EQ(twice, (std::vector<std::string>{"R", "R", "R/a", "R/a"})) << "nothing lost";
}
TEST(OrderDeepestFirst, EndsWithPathsListedTwiceAndListsThemOnce) {
  test::InEachLocale(EndsWithPathsListedTwiceAndListsThemOnce);
}

// The exchanges one by one, as the order is defined: what
// ExchangeContainersDown computes in one pass must equal it.
void ExchangeOneByOne(std::vector<std::string>& list) {
  const auto contains = [](const std::string& haystack, const std::string& needle) {
    return haystack.find(needle) != std::string::npos;
  };
  if (list.size() < 2) return;
  std::size_t q = 0;
  while (q + 2 <= list.size()) {
    if (!contains(list[q + 1], list[q])) {
      ++q;
      continue;
    }
    std::swap(list[q], list[q + 1]);
    for (std::size_t i = q + 1; i + 2 <= list.size() && contains(list[i + 1], list[i]); ++i) {
      std::swap(list[i], list[i + 1]);
    }
  }
}

TEST(ExchangeContainersDown, GivesTheOrderOfTheExchangesOneByOne) {
  // Names that occur inside each other, inside paths at any place ("R" is
  // the root's name too), and with punctuation that sorts before "/".
  const char* const names[] = {"a", "b", "ab", "a b", "a-b", "ba", "A", "a.old", "R", "a (2)"};
  std::mt19937 random(20261222);
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> paths;
    const std::size_t count = 1 + pick(40);
    while (paths.size() < count) {
      const std::string parent = paths.empty() || pick(4) == 0 ? "R" : paths[pick(paths.size())];
      const std::string path = parent + "/" + names[pick(std::size(names))];
      if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    }
    // Sorted as the clear sorts, or in any order at all.
    if (round % 2 == 0) {
      platform::SortCollated(paths);
    } else {
      std::shuffle(paths.begin(), paths.end(), random);
    }
    paths.push_back("R");
    std::vector<std::string> expected = paths;
    ExchangeOneByOne(expected);
    std::vector<std::string> actual = paths;
    ExchangeContainersDown(actual);
    ASSERT_EQ(actual, expected) << "round " << round;
  }
}

TEST(ExchangeContainersDown, CarriesAFolderPastEverythingInside) {
  std::vector<std::string> list = {"R", "R/a", "R/a/b", "R/a/b/c", "R/a/d"};
  ExchangeContainersDown(list);
  EXPECT_EQ(list, (std::vector<std::string>{"R/a/b/c", "R/a/b", "R/a/d", "R/a", "R"}));
}

}  // namespace
}  // namespace sweepling
