// The collation's order of ASCII texts without ICU against ICU itself, in
// every locale that order is used for, and its refusal of the locales whose
// tailoring changes it.
#include "platform/posix/ascii_collation.h"

#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace sweepling::platform::posix {
namespace {

using Collator = std::unique_ptr<UCollator, decltype(&ucol_close)>;

// The collator the platform layer opens for `locale`.
Collator OpenCollator(const std::string& locale) {
  UErrorCode status = U_ZERO_ERROR;
  Collator collator(ucol_open(locale.c_str(), &status), &ucol_close);
  EXPECT_TRUE(U_SUCCESS(status)) << locale << ": " << u_errorName(status);
  ucol_setStrength(collator.get(), UCOL_SECONDARY);
  ucol_setAttribute(collator.get(), UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
  return collator;
}

int Sign(int n) { return (n > 0) - (n < 0); }

int IcuCompare(const UCollator* collator, const std::string& a, const std::string& b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult result =
      ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()), b.data(),
                       static_cast<int32_t>(b.size()), &status);
  return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string Shown(const std::string& text) {
  std::string shown;
  for (const char c : text) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      shown.push_back(c);
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      shown.append("\\x").append(1, kHex[(c >> 4) & 0xF]).append(1, kHex[c & 0xF]);
    }
  }
  return "\"" + shown + "\"";
}

// ASCII texts that meet every weight and every run of letters that some
// language contracts or reorders: every character alone and every pair of
// characters (the controls and NUL included, as the weights have them),
// those runs with each character before and after, and longer mixtures of
// runs, digits, punctuation, "/" and controls.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    const std::vector<std::string> runs = {
        "ch",  "CH", "Ch", "cH",  "ll", "LL", "Ll",  "aa",  "AA",  "Aa",  "cs",  "Cs", "dz", "dzs",
        "DZS", "lj", "Lj", "LJ",  "nj", "ij", "IJ",  "dd",  "ff",  "ng",  "ph",  "rh", "th", "gy",
        "ly",  "ny", "sz", "ty",  "zs", "ss", "rr",  "ae",  "oe",  "ue",  "y",   "i",  "w",  "v",
        "q",   "x",  "j",  "1/2", "10", "09", "a-b", "a'b", "a b", "a_b", "a.b", "a/b"};
    std::set<std::string> all;
    for (int c = 0; c < 128; ++c) {
      all.insert(std::string(1, static_cast<char>(c)));
      for (int d = 0; d < 128; ++d) all.insert({static_cast<char>(c), static_cast<char>(d)});
    }
    for (const std::string& run : runs) {
      all.insert(run);
      for (int c = 0; c < 128; ++c) {
        all.insert(run + static_cast<char>(c));
        all.insert(static_cast<char>(c) + run);
      }
    }
    const std::string marks = "\x01\x1F\x7F\t\n /\\-_.,;'\"()[]{}@*&#%`^+<=>|~$!?0123456789";
    std::mt19937 random(5);
    const auto pick = [&random](std::size_t n) {
      return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    while (all.size() < 60'000) {
      std::string text;
      for (std::size_t parts = 1 + pick(6); parts > 0; --parts) {
        switch (pick(3)) {
          case 0:
            text += runs[pick(runs.size())];
            break;
          case 1:
            text += marks[pick(marks.size())];
            break;
          default:
            text += static_cast<char>(pick(2) == 0 ? 'a' + pick(26) : 'A' + pick(26));
        }
      }
      all.insert(text);
    }
    return std::vector<std::string>(all.begin(), all.end());
  }();
  return texts;
}

// Where CompareAscii and ICU's collator for `locale` disagree on Texts(): they
// agree on all of them exactly when they agree on every two neighbours in
// the order CompareAscii gives (ICU's order is transitive), equal ones
// included. At most `most` disagreements are told.
std::vector<std::string> Disagreements(const std::string& locale, std::size_t most) {
  std::vector<std::string> sorted = Texts();
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    if (const int c = CompareAscii(a, b); c != 0) return c < 0;
    return a < b;
  });
  const Collator collator = OpenCollator(locale);
  std::vector<std::string> found;
  for (std::size_t i = 0; i + 1 < sorted.size() && found.size() < most; ++i) {
    const std::string& a = sorted[i];
    const std::string& b = sorted[i + 1];
    const int table = Sign(CompareAscii(a, b));
    const int icu = IcuCompare(collator.get(), a, b);
    if (table != icu) {
      found.push_back(Shown(a) + " against " + Shown(b) + ": " + std::to_string(table) + ", ICU " +
                      std::to_string(icu));
    }
  }
  return found;
}

TEST(AsciiCollation, AgreesWithIcuInEveryLocaleItIsUsedFor) {
  // The program's languages as the environment names them, the root's
  // collation (C and POSIX), and every collation ICU has that the list takes.
  std::set<std::string> locales = {"",      "en_US", "en_GB", "de_DE", "de_AT",
                                   "de_CH", "es_ES", "es_MX", "fr_FR", "fr_CA",
                                   "ja_JP", "pt_BR", "pt_PT", "ru_RU", "es_419"};
  for (const std::string& locale : locales)
    EXPECT_TRUE(AsciiOrderHolds(locale)) << "\"" << locale << "\"";
  for (const std::string_view language : kAsciiOrderLanguages) locales.emplace(language);
  for (int32_t i = 0, n = ucol_countAvailable(); i < n; ++i) {
    const std::string available = ucol_getAvailable(i);
    if (AsciiOrderHolds(available)) locales.insert(available);
  }
  for (const std::string& locale : locales) {
    const std::vector<std::string> found = Disagreements(locale, 5);
    EXPECT_TRUE(found.empty()) << "\"" << locale << "\": " << ::testing::PrintToString(found);
  }
}

TEST(AsciiCollation, LocalesThatTailorAsciiAreLeftToIcu) {
  // Danish "aa", Czech and Slovak "ch", Hungarian "cs" and "dzs",
  // Lithuanian "y", Welsh "ll", Croatian "lj", and code point order.
  for (const char* locale :
       {"da_DK", "cs_CZ", "sk_SK", "hu_HU", "lt_LT", "cy_GB", "hr_HR", "en_US_POSIX"}) {
    EXPECT_FALSE(AsciiOrderHolds(locale)) << locale;
    // Were it taken, the check above would catch it.
    EXPECT_FALSE(Disagreements(locale, 1).empty()) << locale;
  }
  // A name that is not a language and a region is left to ICU too.
  for (const char* locale : {"de_DE_PHONEBOOK", "en-US", "EN_us", "enx", "ja_Hira", "pt_BRA"})
    EXPECT_FALSE(AsciiOrderHolds(locale)) << locale;
}

TEST(AsciiCollation, AsciiTextsAreTold) {
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsAscii("/tmp/a long name, longer than eight bytes\x7F"));
  for (std::size_t at = 0; at < 20; ++at) {
    std::string text(20, 'a');
    text[at] = '\x80';
    EXPECT_FALSE(IsAscii(text)) << at;
  }
}

}  // namespace
}  // namespace sweepling::platform::posix
