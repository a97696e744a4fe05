// The whole way from the Options page to the next log-on: tick "Run At
// Startup", close the real window, and start what the autostart entry says
// the way a desktop would, with no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "platform/posix/autostart.h"
#include "platform/startup.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/offscreen_app.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "support/wait_for_shell.h"
#include "ui/qt/dlg_main.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built sweepling program"
#endif

namespace sweepling {
namespace {

// Runs `args` directly (no shell), as a log-on start before the desktop is
// up: no display of any kind. Its exit status, -1 when it did not end
// normally.
int RunDirectly(const std::vector<std::string>& args) {
  // The first element is the program and the rest are its arguments; at() throws on an empty list
  // instead of reading past its end.
  return test::RunProgram(args.at(0), {args.begin() + 1, args.end()}).status;
}

TEST(SettingsWindow, RunAtStartupTickedAtCloseWritesAnEntryThatClearsSilently) {
  test::EnsureOffscreenApp();  // before the test's own sandbox, which nests inside the app's
  test::Sandbox sandbox;
  // A name with a space and quotes, nested folders and a folder without files make the later empty
  // listing prove that folders go as well as files.
  test::BuildTree(sandbox.temp(),
                  {test::File("a.txt", 100), test::File("sub folder/b \"q\".txt", 5),
                   test::Folder("empty/inner"), test::File("sub folder/deeper/c", 1)});

  // This one path goes to the settings store, is expected in the autostart entry and is compared
  // again in the ownership check, so all of them must use the same string.
  const std::string exe = test::InstallProgram(sandbox, SWEEPLING_EXECUTABLE);
  app::SettingsStore settings(exe);
  app::LogHooks log;
  {
    ui::TDlgMain window({settings, log});
    window.show();
    auto* startup = window.findChild<QCheckBox*>(QStringLiteral("ChkStartup"));
    auto* exit = window.findChild<QPushButton*>(QStringLiteral("BtnExit"));
    ASSERT_TRUE(startup && exit);
    EXPECT_FALSE(startup->isChecked());
    startup->click();
    ASSERT_TRUE(startup->isChecked());
    EXPECT_EQ(platform::ReadStartupCommand(), "") << "ticking alone wrote the entry";
    exit->click();
    // Lets events queued by the close run while the window still exists; it is destroyed at the
    // end of this block.
    QApplication::processEvents();
  }

  const std::string desktop = test::ReadFileBytes(platform::posix::AutostartFilePath());
  const auto exec = platform::posix::ExecValue(desktop);
  ASSERT_TRUE(exec) << desktop;
  // Undoes the quoting of the Exec value into a plain argument list. The list is compared whole
  // and then run as it is, so a quoting mistake would show up here as a wrong path or an extra
  // argument.
  const auto args = platform::posix::DecodeExec(*exec);
  ASSERT_TRUE(args);
  ASSERT_EQ(*args, (std::vector<std::string>{exe, "/Clean"}));
  // The full tree is still there after the window closed, so its removal below can only come from
  // the program started from the entry.
  EXPECT_EQ(test::ListTree(sandbox.temp()),
            (std::vector<std::string>{"a.txt", "empty/", "empty/inner/", "sub folder/",
                                      "sub folder/b \"q\".txt", "sub folder/deeper/",
                                      "sub folder/deeper/c"}));

  EXPECT_EQ(RunDirectly(*args), 0);
  EXPECT_EQ(test::ListTree(sandbox.temp()), std::vector<std::string>{})
      << "the log-on start did not clear";
  // The silent start ran the start sequence only: the entry is still ours
  // and still there, and "Log Results" is what the window stored.
  EXPECT_TRUE(IsOwnStartupCommand(platform::ReadStartupCommand(), exe));
  // The fallback -1 is neither 0 nor 1, so a value that was never stored cannot pass for a stored
  // one. The same trick is used in the other tests.
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1);
}

// Follows one pair of options through a close, a second window and two silent starts. The file is
// the same throughout, so whether it survives depends on the stored setting alone.
TEST(SettingsWindow, KeepRecentRoundTripsThroughCloseAndStartAndTheSilentStartHonoursIt) {
  test::EnsureOffscreenApp();
  test::Sandbox sandbox;
  // Made just now, so recent for any number of hours.
  test::BuildTree(sandbox.temp(), {test::File("fresh/file", 10)});
  const std::string exe = test::InstallProgram(sandbox, SWEEPLING_EXECUTABLE);
  app::SettingsStore settings(exe);
  app::LogHooks log;
  {
    ui::TDlgMain window({settings, log});
    window.show();
    auto* keep = window.findChild<QCheckBox*>(QStringLiteral("ChkKeepRecent"));
    auto* hours = window.findChild<QSpinBox*>(QStringLiteral("SpnKeepHours"));
    ASSERT_TRUE(keep && hours);
    EXPECT_FALSE(keep->isChecked());
    EXPECT_EQ(hours->value(), 24);
    keep->click();
    // Typing then replaces the 24 in the field; without the selection the digits would be added to
    // it.
    hours->selectAll();
    QTest::keyClicks(hours, "72");
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), -1) << "stored before the close";
    window.findChild<QPushButton*>(QStringLiteral("BtnExit"))->click();
    QApplication::processEvents();
  }
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), 1);
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 72);
  {
    // A new window on the same store, so the ticked box and the 72 must come from what the first
    // close wrote.
    ui::TDlgMain window({settings, log});
    window.show();
    EXPECT_TRUE(window.findChild<QCheckBox*>(QStringLiteral("ChkKeepRecent"))->isChecked());
    EXPECT_EQ(window.findChild<QSpinBox*>(QStringLiteral("SpnKeepHours"))->value(), 72);
    window.findChild<QPushButton*>(QStringLiteral("BtnClear"))->click();
    // The clear goes on after the click returns, so the tree may be listed only once the shell is
    // done.
    ASSERT_TRUE(test::WaitForShell(window));
    EXPECT_EQ(test::ListTree(sandbox.temp()), (std::vector<std::string>{"fresh/", "fresh/file"}));
    window.findChild<QPushButton*>(QStringLiteral("BtnExit"))->click();
    QApplication::processEvents();
  }
  // The second close stores the options again; the hours must still be 72 and not fall back to the
  // 24 of a new profile.
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 72);

  // A separate process has no access to the window's state and must find Keep Recent in the stored
  // profile.
  EXPECT_EQ(RunDirectly({exe, "/Clean"}), 0);
  EXPECT_EQ(test::ListTree(sandbox.temp()), (std::vector<std::string>{"fresh/", "fresh/file"}))
      << "the log-on clear ignored Keep Recent";
  // The counter-check: with the option off, the same command removes the same file, so its
  // survival above was due to Keep Recent and not to a clear that did nothing.
  RegPutInteger(kKeyOptions, kValueKeepRecent, 0);
  EXPECT_EQ(RunDirectly({exe, "/Clean"}), 0);
  EXPECT_EQ(test::ListTree(sandbox.temp()), std::vector<std::string>{});
}

// Settings that cannot be stored (the first run's at start, the options at
// close) are shown in one message box at close, naming the file and why.
TEST(SettingsWindow, SettingsThatCannotBeStoredAreShownOnceAtClose) {
  test::EnsureOffscreenApp();
  test::Sandbox sandbox;
  const std::string config = sandbox.Path("config-is-a-file");
  // A plain file where the configuration folder should be: no folder can be created beneath it,
  // which gives the "Not a directory" reason expected at the end.
  test::WriteFileBytes(config, "");
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  app::SettingsStore settings(test::InstallProgram(sandbox, SWEEPLING_EXECUTABLE));
  app::LogHooks log;
  std::vector<QString> shown;
  // Answers the message box from a timer, because a modal box holds up the code that opened it
  // until it is closed. Every 20 ms it looks through the top-level windows, notes the text and
  // accepts the box.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(widget);
      // The visibility check keeps a box that was already accepted from being counted again on a
      // later tick, and the object name leaves other message boxes alone.
      if (box != nullptr && box->isVisible() && box->objectName() == "StoreProblemBox") {
        shown.push_back(box->text());
        box->accept();
      }
    }
  });
  answer.start(20);
  {
    ui::TDlgMain window({settings, log});
    window.show();
    auto* exit = window.findChild<QPushButton*>(QStringLiteral("BtnExit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_TRUE(shown.empty()) << "shown before the close";
    exit->click();
    QApplication::processEvents();
  }
  QApplication::processEvents();
  // Comparing the whole list also checks the count: no box would leave it empty and a second one
  // would add an entry.
  EXPECT_EQ(shown, std::vector<QString>{QString::fromStdString(
                       app::StoreProblem(config + "/sweepling/registry.reg", "Not a directory"))});
}

TEST(SettingsSilent, RunsTheStartSequenceAndStoresNothing) {
  {
    SCOPED_TRACE("empty profile: the first run happens");
    test::Sandbox sandbox;
    const std::string exe = test::InstallProgram(sandbox, SWEEPLING_EXECUTABLE);
    // The switch is spelled "/CLEAN" here, "/clean" below and "/Clean" in the entry, so its case
    // must not matter.
    EXPECT_EQ(RunDirectly({exe, "/CLEAN"}), 0);
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "-"), exe);
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, "-"), "1.0.0.0");
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1);
    // A first run stores its defaults but does not sign the program up for log-on.
    EXPECT_EQ(platform::ReadStartupCommand(), "");
  }
  {
    SCOPED_TRACE("known profile: start check only, no close");
    test::Sandbox sandbox;
    const std::string exe = test::InstallProgram(sandbox, SWEEPLING_EXECUTABLE);
    // A profile that a first run finished: its values are all there.
    RegPutString(kKeyProgramInfo, kValueVersion, "0.9");
    RegPutString(kKeyProgramInfo, kValuePath, "/opt/older/sweepling");
    RegPutInteger(kKeyOptions, kValueLogResults, 0);
    // Names a different program, so the start check must not take it for its own; the quotes hold
    // the path with a space together.
    platform::WriteStartupCommand("\"/opt/another copy/sweepling\" /Clean");
    EXPECT_EQ(RunDirectly({exe, "/clean"}), 0);
    EXPECT_EQ(platform::ReadStartupCommand(), "\"/opt/another copy/sweepling\" /Clean")
        << "the start check removed another copy's entry";
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValueVersion, "-"), "0.9")
        << "the silent start stored the version";
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "-"), "/opt/older/sweepling");
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 0)
        << "the silent start stored Log Results";
  }
}

}  // namespace
}  // namespace sweepling
