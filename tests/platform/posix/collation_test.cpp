// SortCollated against ICU's own comparison of whole paths: the shortcut
// over the folders two paths share must never change an order.
#include "platform/collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "support/locale.h"

namespace sweepling::platform {
namespace {

// The order the platform layer promises: ICU's collation for the locale at
// secondary strength with punctuation significant, whole texts compared,
// ties by bytes.
std::vector<std::string> SortedByIcu(std::vector<std::string> list, const char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  const std::string name = std::string(locale).substr(0, std::string(locale).find('.'));
  std::unique_ptr<UCollator, decltype(&ucol_close)> collator(
      ucol_open(name == "C" || name == "POSIX" ? "" : name.c_str(), &status), &ucol_close);
  ucol_setStrength(collator.get(), UCOL_SECONDARY);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  std::sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
    UErrorCode s = U_ZERO_ERROR;
    const UCollationResult r =
        ucol_strcollUTF8(collator.get(), a.data(), static_cast<int32_t>(a.size()), b.data(),
                         static_cast<int32_t>(b.size()), &s);
    if (r != UCOL_EQUAL) return r == UCOL_LESS;
    return a < b;
  });
  return list;
}

// Sorts lists of paths made of `parts` under each of `locales` and checks
// them against ICU.
void ExpectIcuOrder(const std::vector<std::string>& parts, const std::vector<std::string>& locales,
                    int rounds) {
  std::mt19937 random(7);
  const auto pick = [&random](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  test::ForEachLocale(locales, false, [&](const std::string& locale) {
    for (int round = 0; round < rounds; ++round) {
      std::vector<std::string> paths;
      const std::size_t count = 2 + pick(60);
      while (paths.size() < count) {
        std::string path =
            paths.empty() || pick(3) == 0 ? std::string("/tmp/r") : paths[pick(paths.size())];
        path += "/";
        for (std::size_t n = 1 + pick(3); n > 0; --n) path += parts[pick(parts.size())];
        paths.push_back(std::move(path));
      }
      std::shuffle(paths.begin(), paths.end(), random);
      std::vector<std::string> sorted = paths;
      SortCollated(sorted);
      ASSERT_EQ(sorted, SortedByIcu(paths, locale.c_str())) << locale << ", round " << round;
    }
  });
}

TEST(SortCollated, TheSameOrderAsWholePathsCompared) {
  // Components that contract, expand, reorder, combine or look behind in
  // some language, punctuation that sorts before "/", letter case, and
  // bytes that are no UTF-8.
  const std::vector<std::string> parts = {
      "a",
      "A",
      "aa",
      "Aa",
      "b",
      "ab",
      "a b",
      "a-b",
      "a(2)",
      ".a",
      "\xC3\xA5",   // å
      "a\xCC\x8A",  // a + combining ring: å again
      "\xCC\x81",   // a combining acute alone, right after "/"
      "ch",
      "c",
      "h",
      "ll",
      "l",  // Spanish, Czech, Slovak contractions
      "cs",
      "dzs",
      "gy",
      "ssz",
      "s",                         // Hungarian ones, some written doubled
      "\xE0\xB9\x80\xE0\xB8\x81",  // Thai prevowel + consonant
      "\xE0\xB8\x81",              // Thai consonant
      "\xE3\x81\x8B\xE3\x83\xBC",  // ka + long vowel mark (looks behind)
      "\xE3\x83\xBC",              // the long vowel mark after "/"
      "\xE1\x84\x80\xE1\x85\xA1",  // Hangul jamo
      "\xC4\xB1",
      "i",
      "I",
      "\xC4\xB0",  // dotless i, dotted capital I
      "\xE2",
      "\xFF",
      "\x80",  // ill-formed
  };
  const std::vector<std::string> locales = {
      "C.UTF-8", "en_US.UTF-8", "da_DK.UTF-8", "th_TH.UTF-8", "ja_JP.UTF-8", "fr_CA.UTF-8",
      "es_ES.UTF-8", "cs_CZ.UTF-8", "tr_TR.UTF-8", "ko_KR.UTF-8", "vi_VN.UTF-8", "sk_SK.UTF-8",
      // tailoring rules that hold a "/": ICU is asked whether it is safe
      "hu_HU.UTF-8"};
  ExpectIcuOrder(parts, locales, 150);
}

// Paths of ASCII names alone are sorted without ICU where the locale leaves
// their order as the root has it, and by ICU where it does not: the same
// order either way.
TEST(SortCollated, AsciiPathsInIcusOrder) {
  const std::vector<std::string> parts = {
      "a", "A",  "aa",  "Aa", "b", "ab", "a b", "a-b", "a(2)", ".a", "ch", "c", "h",    "ll",
      "l", "cs", "dzs", "s",  "y", "i",  "lj",  "1",   "10",   "2",  "_",  "~", "\x01", "\t"};
  ExpectIcuOrder(parts,
                 {"C.UTF-8", "POSIX", "en_US.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8", "fr_CA.UTF-8",
                  "ja_JP.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8", "da_DK.UTF-8", "cs_CZ.UTF-8",
                  "hu_HU.UTF-8", "lt_LT.UTF-8", "cy_GB.UTF-8"},
                 100);
}

}  // namespace
}  // namespace sweepling::platform
