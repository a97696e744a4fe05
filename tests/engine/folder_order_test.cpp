#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/folder_tree.h"
#include "folder_order_cases.h"

namespace sweepling {
namespace {

using test::Native;

TEST(OrderDeepestFirst, ListedOrders) {
  for (const test::OrderCase& c : test::ListedOrderCases()) {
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
