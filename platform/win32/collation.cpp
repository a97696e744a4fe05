#include "platform/collation.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform {

namespace {

template <class Text>
void SortTexts(std::vector<Text>& list) {
  // A merge sort: it stays within bounds even should the locale's collation
  // not be a strict weak order for some texts.
  std::stable_sort(list.begin(), list.end(), [](const Text& a, const Text& b) {
    if (a.size() <= INT_MAX && b.size() <= INT_MAX) {
      const int c =
          CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.data(), static_cast<int>(a.size()),
                         b.data(), static_cast<int>(b.size()));
      if (c == CSTR_LESS_THAN) return true;
      if (c == CSTR_GREATER_THAN) return false;
    }
    return a < b;  // equal in the collation, or not comparable: by bytes
  });
}

}  // namespace

void SortCollated(std::vector<std::string>& list) { SortTexts(list); }
void SortCollated(std::vector<std::string_view>& list) { SortTexts(list); }

}  // namespace sweepling::platform
