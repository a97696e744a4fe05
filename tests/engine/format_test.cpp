/*
 * Holds number texts to exact strings: fixed decimals, grouped digits, byte totals with their
 * unit, and file and folder counts. Each check is a plain function, mostly a table of inputs and
 * expected texts, that a TEST passes to test::InEachLocale. The separators go into each call as an
 * argument, and the checks share nothing but constants.
 */
#include "engine/format.h"

#include <gtest/gtest.h>

#include "engine/stats.h"
#include "support/locale.h"

namespace sweepling {
namespace {

// The first string is the decimal separator and the second the thousands separator; the checks
// here depend on these two.
const LocaleSeparators kEnglish{".", ",", "/", ":"};
const LocaleSeparators kGerman{",", ".", ".", ":"};

// Each check runs in every locale (test::InEachLocale): the texts take the
// separators they are given, never the global locale's.
void RoundsHalvesAwayFromZeroFromEighteenDigits() {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  // 1.125, 0.125, 2.5 and 0.5 are exact in binary, so they are true halves: rounding to even would
  // give 1.12, 0.12, 2 and 0. 1e20 does not fit a 64-bit integer, and -0.001 must lose its sign
  // once it rounds to zero.
  const Case cases[] = {
      {0, 2, "0.00"},
      {0, 0, "0"},
      {1.125, 2, "1.13"},
      {2.675, 2, "2.67"},  // stored as 2.67499999999999982…: below the half
      {0.125, 2, "0.13"},
      {2.5, 0, "3"},
      {0.5, 0, "1"},
      {0.49, 0, "0"},
      {0.005, 2, "0.01"},
      {0.004, 2, "0.00"},
      {0.0004, 2, "0.00"},
      {9.9951, 2, "10.00"},
      {999.999, 2, "1000.00"},
      {1024, 0, "1024"},
      {5120, 2, "5120.00"},
      {123456789012.0, 0, "123456789012"},
      {1e20, 0, "100000000000000000000"},
      {-1.125, 2, "-1.13"},
      {-0.001, 2, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatFixed(c.value, c.decimals, kEnglish), c.expected);
  }
  EXPECT_EQ(FormatFixed(1.125, 2, kGerman), "1,13");
}
TEST(FormatFixed, RoundsHalvesAwayFromZeroFromEighteenDigits) {
  test::InEachLocale(RoundsHalvesAwayFromZeroFromEighteenDigits);
}

void GroupsEveryThreeDigits() {
  struct Case {
    double value;
    const char* expected;
  };
  // Rounding comes before grouping: 999999.5 becomes 1000000, which needs a second separator.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1536, "1,536"},
      {999999.5, "1,000,000"},
      {1234567, "1,234,567"},
      {5368709120.0, "5,368,709,120"},
      {-1234, "-1,234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(FormatGrouped(c.value, kEnglish), c.expected);
  }
  EXPECT_EQ(FormatGrouped(1234567, kGerman), "1.234.567");
  // The separator is three bytes long and must go in as a unit. The expected literal is split
  // because a hex escape takes in every hex digit after it, so "\xAF234" would be read as one
  // escape.
  EXPECT_EQ(FormatGrouped(1234567, LocaleSeparators{",", "\xE2\x80\xAF", "/", ":"}),
            "1\xE2\x80\xAF"
            "234\xE2\x80\xAF"
            "567");  // a narrow no-break space stays whole
}
TEST(FormatGrouped, GroupsEveryThreeDigits) { test::InEachLocale(GroupsEveryThreeDigits); }

void ScalesWithStrictComparisons() {
  struct Case {
    double bytes;
    const char* expected;
  };
  // A unit is left only when the value is above 1024: 1024 stays in Bytes, without decimals, while
  // 1025 / 1024 = 1.00098 gives "1.00 KB". The last total is 2^52 + 4, which a double still holds
  // exactly.
  const Case cases[] = {
      {0, "0 Bytes (0 bytes)"},
      {1, "1 Bytes (1 bytes)"},
      {1024, "1024 Bytes (1,024 bytes)"},
      {1025, "1.00 KB (1,025 bytes)"},
      {1152, "1.13 KB (1,152 bytes)"},
      {1536, "1.50 KB (1,536 bytes)"},
      {1048576, "1024.00 KB (1,048,576 bytes)"},
      {1048577, "1.00 MB (1,048,577 bytes)"},
      {1073741824.0, "1024.00 MB (1,073,741,824 bytes)"},  // 1 GiB: the comparison is strict
      {1073741825.0, "1.00 GB (1,073,741,825 bytes)"},
      {4294967296.0 + 1, "4.00 GB (4,294,967,297 bytes)"},  // past 32 bits, still exact
      {5368709120.0, "5.00 GB (5,368,709,120 bytes)"},
      {1610612736.0 * 1.125, "1.69 GB (1,811,939,328 bytes)"},  // 1.6875: halves away from zero
      {1099511627776.0, "1024.00 GB (1,099,511,627,776 bytes)"},
      {1099511627777.0, "1.00 TB (1,099,511,627,777 bytes)"},
      {1125899906842624.0, "1024.00 TB (1,125,899,906,842,624 bytes)"},  // TB is the last unit
      {1125899906842625.0 * 4, "4096.00 TB (4,503,599,627,370,500 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(SpaceText(c.bytes, kEnglish), c.expected);
  }
  EXPECT_EQ(SpaceText(1536, kGerman), "1,50 KB (1.536 bytes)");
  EXPECT_EQ(SpaceText(1610612736.0, kGerman), "1,50 GB (1.610.612.736 bytes)");
}
TEST(SpaceText, ScalesWithStrictComparisons) { test::InEachLocale(ScalesWithStrictComparisons); }

void CountsTakeTheLocalesThousandsSeparator() {
  EXPECT_EQ(ContentsText(12, 3, kEnglish), "12 Files, 3 Folders");
  EXPECT_EQ(ContentsText(200000, 1000, kEnglish), "200,000 Files, 1,000 Folders");
  EXPECT_EQ(ContentsText(2147483647, 999, kGerman), "2.147.483.647 Files, 999 Folders");
  EXPECT_EQ(FormatCount(0, kEnglish), "0");
  // The largest unsigned 64-bit value: passing through a double would round it up to a number
  // ending in 616.
  EXPECT_EQ(FormatCount(18446744073709551615u, kEnglish), "18,446,744,073,709,551,615");
}
TEST(ContentsText, CountsTakeTheLocalesThousandsSeparator) {
  test::InEachLocale(CountsTakeTheLocalesThousandsSeparator);
}

// A scan counts in 64 bits: a count past 2^31 is shown whole, not wrapped.
void CountsPastThirtyTwoBitsAreShownWhole() {
  // Cut to 32 bits, these counts would read 705,032,704 and 0.
  EXPECT_EQ(ContentsText(5'000'000'000, 4'294'967'296, kEnglish),
            "5,000,000,000 Files, 4,294,967,296 Folders");
  // A negative count shows as 0; converted to unsigned it would be a huge number.
  EXPECT_EQ(ContentsText(-1, 0, kEnglish), "0 Files, 0 Folders");
}
TEST(ContentsText, CountsPastThirtyTwoBitsAreShownWhole) {
  test::InEachLocale(CountsPastThirtyTwoBitsAreShownWhole);
}

}  // namespace
}  // namespace sweepling
