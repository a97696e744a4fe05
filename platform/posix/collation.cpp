#include "platform/collation.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "platform/posix/ascii_collation.h"
#include "platform/posix/icu.h"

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

using posix::IcuFunctions;

struct CollatorCloser {
  const IcuFunctions* icu;
  void operator()(UCollator* c) const { icu->close_collator(c); }
};
using Collator = std::unique_ptr<UCollator, CollatorCloser>;

// Empty when ICU cannot be loaded.
Collator OpenCollator() {
  const IcuFunctions* icu = posix::Icu();
  if (icu == nullptr) return Collator(nullptr, CollatorCloser{nullptr});
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(icu->open_collator(CollationLocale().c_str(), &status), CollatorCloser{icu});
  if (U_FAILURE(status) || !collator) {
    status = U_ZERO_ERROR;
    collator.reset(icu->open_collator("", &status));
  }
  if (collator) {
    icu->set_strength(collator.get(), UCOL_SECONDARY);
    // Punctuation and spaces keep their weight in every language. Some
    // locales (th_TH) make them ignorable by default, and then "/" would no
    // longer put a folder's sub-folders right after it.
    status = U_ZERO_ERROR;
    icu->set_attribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  }
  return collator;
}

// Compares two paths as ucol_strcollUTF8 compares them whole.
//
// Paths share long leading runs (the root, the folders above), and a chain
// of folders inside each other makes every comparison walk a path as long as
// the chain is deep. The shared leading folders are therefore skipped at
// machine speed and the collation compares from the last "/" they share:
// the same answer, since identical text before a character that starts no
// contraction, expansion or reordering weighs the same on both sides (ICU
// skips an identical prefix the same way, byte by byte). Where the
// collation's tailoring makes "/" unsafe for that, whole paths are compared.
class PathComparer {
 public:
  PathComparer(const IcuFunctions& icu, const UCollator* collator)
      : icu_(icu), collator_(collator), skip_prefix_(SlashIsSafe(icu, collator)) {}

  // Negative, 0 or positive as `a` collates before, equal to or after `b`.
  int operator()(std::string_view a, std::string_view b) const {
    if (skip_prefix_) {
      const std::size_t slash = a.substr(0, posix::CommonPrefix(a, b)).rfind('/');
      if (slash != std::string_view::npos) {
        a.remove_prefix(slash);
        b.remove_prefix(slash);
      }
    }
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result =
        icu_.collate_utf8(collator_, a.data(), Length(a), b.data(), Length(b), &status);
    if (U_FAILURE(status)) return 0;
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
  }

 private:
  // Whether no contraction, expansion or context rule involves "/". The root
  // collation has none; only a tailoring whose rules hold a "/" (or an
  // escape that could spell one) can add one, and only then is ICU asked
  // (its answer takes milliseconds; some tailorings use "/" as syntax).
  static bool SlashIsSafe(const IcuFunctions& icu, const UCollator* collator) {
    int32_t length = 0;
    const UChar* rules = icu.rules(collator, &length);
    const std::u16string_view text(rules, rules != nullptr ? static_cast<std::size_t>(length) : 0);
    if (text.find_first_of(u"/\\") == std::u16string_view::npos) return true;
    UErrorCode status = U_ZERO_ERROR;
    USet* unsafe = icu.open_set();
    icu.unsafe_set(collator, unsafe, &status);
    const bool safe = U_SUCCESS(status) && !icu.set_contains(unsafe, '/');
    icu.close_set(unsafe);
    return safe;
  }

  static int32_t Length(std::string_view text) {
    return text.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(text.size());
  }

  const IcuFunctions& icu_;
  const UCollator* collator_;
  bool skip_prefix_ = false;
};

template <class Text>
bool AllAscii(const std::vector<Text>& list) {
  return std::all_of(list.begin(), list.end(),
                     [](const Text& text) { return posix::IsAscii(text); });
}

template <class Text>
void SortTexts(std::vector<Text>& list) {
  if (list.size() < 2) return;  // in order already: no collator needed
  // Most temporary folders' names are ASCII alone, whose order most
  // languages leave as the root collation has it: no need to load ICU.
  if (AllAscii(list) && posix::AsciiOrderHolds(CollationLocale())) {
    std::sort(list.begin(), list.end(), [](const Text& a, const Text& b) {
      if (const int c = posix::CompareAscii(a, b); c != 0) return c < 0;
      return a < b;
    });
    return;
  }
  const Collator collator = OpenCollator();
  if (!collator) {
    std::sort(list.begin(), list.end());
    return;
  }
  const PathComparer compare(*posix::Icu(), collator.get());
  std::sort(list.begin(), list.end(), [&compare](const Text& a, const Text& b) {
    if (const int c = compare(a, b); c != 0) return c < 0;
    return a < b;
  });
}

}  // namespace

void SortCollated(std::vector<std::string>& list) { SortTexts(list); }
void SortCollated(std::vector<std::string_view>& list) { SortTexts(list); }

}  // namespace sweepling::platform
