#include "platform/collation.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace sweepling::platform {

void SortCollated(std::vector<std::string>& list) {
  // A merge sort: it stays within bounds even should the locale's collation
  // not be a strict weak order for some texts.
  std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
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

}  // namespace sweepling::platform
