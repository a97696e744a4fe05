#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

#include "platform/system.h"

namespace sweepling::platform {

namespace {

// The ICU locale for the user's collation setting: LC_ALL, LC_COLLATE, LANG,
// with the encoding and modifier dropped ("de_DE.UTF-8@euro" gives "de_DE").
std::string CollationLocale() {
  for (const char* name : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') continue;
    std::string locale(value);
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return "";
    return locale;
  }
  return "";
}

struct CollatorCloser {
  void operator()(UCollator* c) const { ucol_close(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

Collator OpenCollator() {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(CollationLocale().c_str(), &status));
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(ucol_open("", &status));
  }
  if (collator) {
    ucol_setStrength(collator.get(), UCOL_SECONDARY);
    // Punctuation and spaces keep their weight in every language. Some
    // locales (th_TH) make them ignorable by default, and then "/" would no
    // longer put a folder's sub-folders right after it.
    status = U_ZERO_ERROR;
    ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  }
  return collator;
}

// The whole sort key of a UTF-8 text (ill-formed bytes included, which ICU
// reads as U+FFFD just as ucol_strcollUTF8 does).
std::string SortKey(const UCollator* collator, const std::string& text) {
  std::string key;
  UCharIterator iter;
  uiter_setUTF8(&iter, text.data(), static_cast<int32_t>(text.size()));
  uint32_t state[2] = {0, 0};
  char chunk[256];
  for (;;) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucol_nextSortKeyPart(collator, &iter, state,
                                           reinterpret_cast<uint8_t*>(chunk), sizeof chunk, &status);
    if (U_FAILURE(status) || n <= 0) break;
    key.append(chunk, static_cast<std::size_t>(n));
    if (n < static_cast<int32_t>(sizeof chunk)) break;
  }
  return key;
}

}  // namespace

void SortCollated(std::vector<std::string>& list) {
  const Collator collator = OpenCollator();
  if (!collator) {
    std::sort(list.begin(), list.end());
    return;
  }
  // Sort keys once, then compare bytes: far cheaper than a collation per
  // comparison on the large lists a full temporary folder gives.
  std::vector<std::string> keys;
  keys.reserve(list.size());
  for (const std::string& text : list) keys.push_back(SortKey(collator.get(), text));
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (const int c = keys[a].compare(keys[b]); c != 0) return c < 0;
    return list[a] < list[b];
  });
  std::vector<std::string> sorted;
  sorted.reserve(list.size());
  for (std::size_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

}  // namespace sweepling::platform
