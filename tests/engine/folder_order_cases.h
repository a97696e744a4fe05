#pragma once

#include <string>
#include <vector>

#include "platform/fs.h"

namespace sweepling::test {

// Paths are written with "/" and the root "R"; OrderDeepestFirst sees them as
// the platform's separator would give them.
inline std::vector<std::string> Native(std::vector<std::string> paths) {
  for (std::string& p : paths) {
    for (char& c : p) {
      if (c == '/') c = platform::PathSeparator();
    }
  }
  return paths;
}

struct OrderCase {
  const char* name;
  std::vector<std::string> collected;  // breadth first, as a walk level by level meets them
  std::vector<std::string> expected;
};

// The orders OrderDeepestFirst must give in every locale.
inline const std::vector<OrderCase>& ListedOrderCases() {
  static const std::vector<OrderCase> cases = {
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
  return cases;
}

}  // namespace sweepling::test
