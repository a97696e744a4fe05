// The activity log inside the main window's sequences, "View &Log" and the
// silent log-on clear.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <sstream>

#include "app/activity_log.h"
#include "app/silent.h"
#include "log/log_file.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"
#include "support/wait_for_shell.h"
#include "ui/qt/dlg_log.h"
#include "ui/qt/dlg_main.h"

namespace sweepling {
namespace {

// Drives the main window, its log viewer and the silent clear against a real log file in a
// sandbox, checking when a clear appends a line and when "View &Log" is enabled. The fixture
// supplies the sandbox, an activity log on a path inside it and a settings hook with logging off,
// and the tests build their windows from these or from a hook of their own. A log that should be
// there at start must be written before the window is constructed. The viewer is modal, so checks
// on it are passed to ViewLog as a callback.
const char kOneLine[] = "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n";

// "Log Results" as the settings store would load it.
class LogResults final : public app::SettingsHooks {
 public:
  explicit LogResults(bool ticked) : ticked_(ticked) {}
  Options LoadOptions() override {
    Options options;
    options.log_results = ticked_;
    return options;
  }

 private:
  bool ticked_;
};

class LogWiringTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureOffscreenApp(); }

  // Gives the first clear of a test 1,536 bytes to reclaim. Once that clear has run, a later
  // logged total covers just the files written after it.
  void SetUp() override {
    std::ofstream(box_.temp() + "/junk.bin", std::ios::binary) << std::string(1536, 'j');
  }

  void WriteLog(const std::string& bytes) const {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a window looks for it.
    std::ofstream(log_.LogFileName(), std::ios::binary) << bytes;
  }

  static QPushButton* Button(const QWidget& w, const char* name) {
    return w.findChild<QPushButton*>(name);
  }

  // Presses "View &Log" and, once the viewer is up, runs `drive` on it.
  static void ViewLog(ui::TDlgMain& window, const std::function<void(ui::TDlgLog&)>& drive) {
    bool driven = false;
    // Queued before the click because the click does not return until the modal viewer closes; the
    // timer then fires inside the viewer's event loop. That also keeps the captured references
    // valid while `drive` runs.
    QTimer::singleShot(0, &window, [&] {
      auto* viewer = qobject_cast<ui::TDlgLog*>(QApplication::activeModalWidget());
      // A fatal assertion leaves just this lambda, so `driven` stays false and the check after the
      // click fails too.
      ASSERT_NE(viewer, nullptr);
      EXPECT_TRUE(viewer->isModal());
      drive(*viewer);
      driven = true;
      if (viewer->isVisible()) viewer->reject();  // never hang the test
    });
    QTest::mouseClick(Button(window, "BtnLog"), Qt::LeftButton);
    EXPECT_TRUE(driven);
  }

  // Must stay ahead of log_, whose initializer asks it for a path; members are built in
  // declaration order.
  test::Sandbox box_;
  app::ActivityLog log_{box_.Path("sweepling.log")};
  LogResults unticked_{false};
};

TEST_F(LogWiringTest, ViewLogFollowsTheFileAtStart) {
  {
    ui::TDlgMain window({unticked_, log_});
    EXPECT_FALSE(Button(window, "BtnLog")->isEnabled());
  }
  WriteLog(kOneLine);
  ui::TDlgMain window({unticked_, log_});
  EXPECT_TRUE(Button(window, "BtnLog")->isEnabled());
}

TEST_F(LogWiringTest, ALoggedClearAppendsItsLineAndEnablesViewLog) {
  ui::TDlgMain window({unticked_, log_});
  window.show();
  ASSERT_TRUE(test::ClickAndWait(window, Button(window, "BtnClear")));
  EXPECT_FALSE(LogFileExists(log_.LogFileName())) << "Log Results unticked logs nothing";
  EXPECT_FALSE(Button(window, "BtnLog")->isEnabled());

  // The earlier clear emptied the folder, so this file alone makes up the total: 1,234,567 bytes.
  std::ofstream(box_.temp() + "/more.bin", std::ios::binary) << std::string(1234567, 'm');
  ui::TDlgMain logging({unticked_, log_});
  // The hook loads the option as off, so the tick in the open window is what turns logging on for
  // this clear.
  logging.findChild<QCheckBox*>("ChkLog")->setChecked(true);
  logging.show();
  ASSERT_TRUE(test::ClickAndWait(logging, Button(logging, "BtnClear")));
  const std::vector<LogLine> lines = ReadLogLines(log_.LogFileName());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 1,234,567 bytes");
  // The time depends on the run, so only the length of the stamp is compared: 17 characters,
  // counting the trailing space.
  EXPECT_EQ(lines[0].date_time.size(), std::string("mm/dd/yy hh:nnAM ").size());
  EXPECT_TRUE(Button(logging, "BtnLog")->isEnabled());
}

TEST_F(LogWiringTest, ViewerClosedWithCancelKeepsViewLogAndOkAfterClearDisablesIt) {
  WriteLog(kOneLine);
  ui::TDlgMain window({unticked_, log_});
  window.show();
  ASSERT_TRUE(Button(window, "BtnLog")->isEnabled());

  ViewLog(window, [](ui::TDlgLog& viewer) {
    EXPECT_EQ(viewer.findChild<QTreeView*>("LVMain")->model()->rowCount(), 1);
    // Clear inside the viewer is provisional: followed by Cancel it leaves the file in place, and
    // the next viewer lists the line again. Only with OK, as in the second round, is the file
    // deleted.
    QTest::mouseClick(Button(viewer, "BtnClear"), Qt::LeftButton);
    QTest::mouseClick(Button(viewer, "BtnCancel"), Qt::LeftButton);
  });
  EXPECT_TRUE(LogFileExists(log_.LogFileName()));
  EXPECT_TRUE(Button(window, "BtnLog")->isEnabled());

  ViewLog(window, [](ui::TDlgLog& viewer) {
    EXPECT_EQ(viewer.findChild<QTreeView*>("LVMain")->model()->rowCount(), 1) << "listed again";
    QTest::mouseClick(Button(viewer, "BtnClear"), Qt::LeftButton);
    QTest::mouseClick(Button(viewer, "BtnOk"), Qt::LeftButton);
  });
  EXPECT_FALSE(LogFileExists(log_.LogFileName()));
  EXPECT_FALSE(Button(window, "BtnLog")->isEnabled());
}

TEST_F(LogWiringTest, SilentClearLogsOnlyWhenLogResultsIsTicked) {
  std::ostringstream errors;
  EXPECT_EQ(app::RunSilent({unticked_, log_}, errors), 0);
  EXPECT_FALSE(LogFileExists(log_.LogFileName()));

  // The unlogged run already removed the 1,536 bytes from SetUp; had it not, the line would say
  // 3,584 instead of 2,048.
  std::ofstream(box_.temp() + "/again.bin", std::ios::binary) << std::string(2048, 'a');
  LogResults ticked(true);
  EXPECT_EQ(app::RunSilent({ticked, log_}, errors), 0);
  const std::vector<LogLine> lines = ReadLogLines(log_.LogFileName());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 2,048 bytes");

  // No temporary folder: nothing cleared, nothing logged.
  setenv("Temp", box_.Path("missing").c_str(), 1);
  setenv("TMPDIR", box_.Path("missing").c_str(), 1);
  EXPECT_EQ(app::RunSilent({ticked, log_}, errors), 1);
  EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 1u);
}

// The viewer opens at the size it was last closed at, which the settings
// keep; never smaller than its table.
TEST_F(LogWiringTest, TheViewersSizeIsRemembered) {
  // Keeps the size in memory, so the test can read what the viewer stored and also plant a size of
  // its own.
  struct RememberedSize final : app::SettingsHooks {
    ViewerSize LoadLogViewerSize() override { return stored; }
    void StoreLogViewerSize(ViewerSize size) override { stored = size; }
    ViewerSize stored;
  } settings;
  WriteLog(kOneLine);
  ui::TDlgMain window({settings, log_});
  window.show();
  QSize table;
  ViewLog(window, [&](ui::TDlgLog& viewer) {
    table = viewer.size();
    // `drive` leaves the viewer open, so ViewLog rejects it, and that close stores the enlarged
    // size.
    viewer.resize(table + QSize(150, 90));
  });
  EXPECT_EQ(settings.stored, (ViewerSize{table.width() + 150, table.height() + 90}));
  ViewLog(window, [&](ui::TDlgLog& viewer) { EXPECT_EQ(viewer.size(), table + QSize(150, 90)); });
  // 10 by 10 is smaller than the table, so the viewer must fall back to the size it had on its
  // first opening.
  settings.stored = {10, 10};
  ViewLog(window, [&](ui::TDlgLog& viewer) { EXPECT_EQ(viewer.size(), table); });
}

}  // namespace
}  // namespace sweepling
