// The statistics texts under real locales: the same bytes whether the C
// library's global locale is left alone (the silent mode) or set from the
// environment (the window, through its application object).
#include <gtest/gtest.h>

#include "engine/format.h"
#include "engine/stats.h"
#include "support/locale.h"

namespace sweepling {
namespace {

TEST(SpaceText, OnlyTheLocalesSeparatorsChangeWhateverSetlocaleSays) {
  struct Total {
    double bytes;
    const char* space;  // D: decimal separator, T: thousands separator
  };
  const Total totals[] = {
      {0, "0 Bytes (0 bytes)"},
      {1024, "1024 Bytes (1T024 bytes)"},
      {1025, "1D00 KB (1T025 bytes)"},
      {1536, "1D50 KB (1T536 bytes)"},
      {1048577, "1D00 MB (1T048T577 bytes)"},
      {5368709120.0, "5D00 GB (5T368T709T120 bytes)"},
      {1610612736.0, "1D50 GB (1T610T612T736 bytes)"},
  };
  test::ForEachRealLocale([&](const test::RealLocale& locale) {
    const platform::LocaleSeparators seps = platform::ReadLocaleSeparators();
    EXPECT_EQ(seps.decimal, locale.seps.decimal);
    EXPECT_EQ(seps.thousands, locale.seps.thousands);
    for (const Total& t : totals) {
      EXPECT_EQ(SpaceText(t.bytes, seps), test::WithSeparators(t.space, locale.seps));
    }
    EXPECT_EQ(FormatFixed(1.125, 2, seps), "1" + locale.seps.decimal + "13");
    EXPECT_EQ(ContentsText(1536, 1048577, seps),
              test::WithSeparators("1T536 Files, 1T048T577 Folders", locale.seps));
  });
}

}  // namespace
}  // namespace sweepling
