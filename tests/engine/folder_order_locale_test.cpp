// The listed orders under collations that differ from the root locale's:
// Thai (where ICU by default ignores punctuation, "/" included), Danish
// ("aa" sorts as "å", after "z") and Turkish (dotted and dotless i).
#include <gtest/gtest.h>

#include "engine/folder_tree.h"
#include "folder_order_cases.h"
#include "support/locale.h"

namespace sweepling {
namespace {

TEST(OrderDeepestFirst, ListedOrdersInLocalesWithTheirOwnCollation) {
  test::ForEachLocale({"th_TH.UTF-8", "da_DK.UTF-8", "tr_TR.UTF-8"}, false, [](const std::string&) {
    for (const test::OrderCase& c : test::ListedOrderCases()) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> list = test::Native(c.collected);
      OrderDeepestFirst(list, "R");
      EXPECT_EQ(list, test::Native(c.expected));
    }
  });
}

}  // namespace
}  // namespace sweepling
