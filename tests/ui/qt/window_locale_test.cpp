// The real window under a German locale: Qt's application object sets the C
// library's global locale from the environment, which is where a number
// conversion that reads it would garble "1,50 KB (1.536 bytes)".
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <clocale>
#include <regex>

#include "app/activity_log.h"
#include "log/log_file.h"
#include "support/locale.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "support/wait_for_shell.h"
#include "ui/qt/dlg_main.h"

namespace sweepling::ui {
namespace {

struct TickLogResults final : app::SettingsHooks {
  Options LoadOptions() override {
    Options options;
    options.log_results = true;
    return options;
  }
};

std::string TextOf(const TDlgMain& window, const char* name) {
  const auto* label = window.findChild<QLabel*>(QLatin1String(name));
  return label != nullptr ? label->text().toStdString() : "(no " + std::string(name) + ")";
}

TEST(WindowInGerman, StartTextsAndTheLoggedLineUseTheGermanSeparators) {
  test::EnsureOffscreenApp();
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("a.txt", 1536), test::File("sub/b.bin", 1048577 - 1536)});
  // What the application object does at start on a German desktop.
  const test::ScopedLocale german("de_DE.UTF-8");
  ASSERT_TRUE(german.ok()) << "the locale is not installed (locales-all)";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the window's global locale is German";

  TickLogResults settings;
  app::ActivityLog log(box.Path("sweepling.log"));
  TDlgMain window({settings, log});
  EXPECT_EQ(TextOf(window, "LblContentsData"), "2 Files, 1 Folders");
  EXPECT_EQ(TextOf(window, "LblSpaceData"), "1,00 MB (1.048.577 bytes)");
  window.show();
  ASSERT_TRUE(window.findChild<QCheckBox*>("ChkLog")->isChecked());

  ASSERT_TRUE(test::ClickAndWait(window, window.findChild<QPushButton*>("BtnClear")));

  EXPECT_EQ(TextOf(window, "LblSpaceData"), "0 Bytes (0 bytes)");
  const std::vector<LogLine> lines = ReadLogLines(log.LogFileName());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 1.048.577 bytes");
  EXPECT_TRUE(
      std::regex_match(lines[0].date_time, std::regex(R"(\d\d\.\d\d\.\d\d \d\d:\d\d[AP]M )")))
      << lines[0].date_time;
}

}  // namespace
}  // namespace sweepling::ui
