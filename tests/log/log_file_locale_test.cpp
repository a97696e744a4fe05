// The log line under real locales: the same bytes whether the C library's
// global locale is left alone (the silent mode) or set from the environment
// (the window).
#include <gtest/gtest.h>

#include "log/log_file.h"
#include "log_test_util.h"
#include "support/locale.h"

namespace sweepling {
namespace {

TEST(ComposeLogLine, OnlyTheLocalesSeparatorsChangeWhateverSetlocaleSays) {
  struct Total {
    double bytes;
    const char* details;  // T: thousands separator
  };
  const Total totals[] = {
      {0, "Reclaimed 0 Bytes (Files In Use)"},
      {1024, "Reclaimed 1T024 bytes"},
      {1025, "Reclaimed 1T025 bytes"},
      {1536, "Reclaimed 1T536 bytes"},
      {1048577, "Reclaimed 1T048T577 bytes"},
      {5368709120.0, "Reclaimed 5T368T709T120 bytes"},
      {4294967297.0, "Reclaimed 4T294T967T297 bytes"},
  };
  const std::tm local = test::LocalAt(1999, 6, 19, 22, 5);
  test::ForEachRealLocale([&](const test::RealLocale& locale) {
    const platform::LocaleSeparators seps = platform::ReadLocaleSeparators();
    EXPECT_EQ(seps.date, locale.seps.date);
    EXPECT_EQ(seps.time, locale.seps.time);
    const std::string stamp =
        "06" + locale.seps.date + "19" + locale.seps.date + "99 10" + locale.seps.time + "05PM ";
    for (const Total& t : totals) {
      EXPECT_EQ(ComposeLogLine(t.bytes, seps, local, true),
                stamp + test::WithSeparators(t.details, locale.seps));
    }
  });
}

// Where a locale's format puts a word between the parts of a date or a time,
// the stamp keeps the default "/" or ":" rather than "06年19年99 10時05PM".
TEST(ComposeLogLine, AWordInTheLocalesFormatIsNoSeparator) {
  struct Case {
    const char* locale;
    const char* stamp;
  };
  const Case cases[] = {
      {"ja_JP.UTF-8", "06/19/99 10:05PM"},  // %Y年%m月%d日, %H時%M分%S秒
      {"ko_KR.UTF-8", "06/19/99 10:05PM"},  // %Y년 %m월 %d일, %H시 %M분 %S초
      {"ps_AF.UTF-8", "06/19/99 10:05PM"},  // د %Y د %B %e
      {"nb_NO.UTF-8", "06.19.99 10:05PM"},  // %d. %b %Y, kl. %H.%M %z
  };
  const std::tm local = test::LocalAt(1999, 6, 19, 22, 5);
  for (const Case& c : cases) {
    test::ForEachLocale({c.locale}, false, [&](const std::string&) {
      const platform::LocaleSeparators seps = platform::ReadLocaleSeparators();
      EXPECT_EQ(ComposeLogLine(0, seps, local, true),
                std::string(c.stamp) + " Reclaimed 0 Bytes (Files In Use)");
    });
  }
}

}  // namespace
}  // namespace sweepling
