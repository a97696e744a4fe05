#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <string_view>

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

// Appends the whole sort key of a UTF-8 text to `keys` (ill-formed bytes
// included, which ICU reads as U+FFFD just as ucol_strcollUTF8 does).
//
// ucol_nextSortKeyPart starts again from the text's beginning on every call
// and skips the bytes it gave before, so reading a long key in small pieces
// costs time quadratic in its length (a path 10,000 folders deep has a key
// of about 40 KB). One piece big enough for the whole key makes it one pass;
// should the key be longer, the piece doubles, so a few passes at most.
void AppendSortKey(const UCollator* collator, const std::string& text, std::string& keys) {
  UCharIterator iter;
  uiter_setUTF8(&iter, text.data(), static_cast<int32_t>(text.size()));
  uint32_t state[2] = {0, 0};
  const std::size_t start = keys.size();
  std::size_t piece = 4 * text.size() + 64;
  for (;;) {
    const std::size_t have = keys.size();
    if (piece > INT32_MAX) piece = INT32_MAX;
    keys.resize(have + piece);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucol_nextSortKeyPart(collator, &iter, state,
                                           reinterpret_cast<uint8_t*>(keys.data() + have),
                                           static_cast<int32_t>(piece), &status);
    if (U_FAILURE(status) || n <= 0) {
      keys.resize(have);
      break;
    }
    keys.resize(have + static_cast<std::size_t>(n));
    if (static_cast<std::size_t>(n) < piece) break;
    piece = keys.size() - start;
  }
}

}  // namespace

void SortCollated(std::vector<std::string>& list) {
  const Collator collator = OpenCollator();
  if (!collator) {
    std::sort(list.begin(), list.end());
    return;
  }
  // Each text's sort key once, all in one buffer, then byte comparisons:
  // far cheaper than a collation per comparison, and no allocation per key.
  std::string keys;
  std::vector<std::size_t> ends(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    AppendSortKey(collator.get(), list[i], keys);
    ends[i] = keys.size();
  }
  const auto key = [&](std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(keys).substr(begin, ends[i] - begin);
  };
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (const int c = key(a).compare(key(b)); c != 0) return c < 0;
    return list[a] < list[b];
  });
  std::string().swap(keys);
  std::vector<std::size_t>().swap(ends);
  std::vector<std::string> sorted;
  sorted.reserve(list.size());
  for (std::size_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

}  // namespace sweepling::platform
