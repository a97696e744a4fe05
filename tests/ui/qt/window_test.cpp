// The real main window on Qt's offscreen platform, with a fixture folder as
// Temp and the real engine.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

#include "app/program.h"
#include "engine/stats.h"
#include "platform/locale.h"
#include "platform/temp_root.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "support/wait_for_shell.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_main.h"
#include "ui/qt/help_view.h"
#include "ui/qt/url_label.h"

namespace sweepling::ui {
namespace {

// Records what the sequences ask of the settings store, and can tick boxes.
struct SpySettings final : app::SettingsHooks {
  std::vector<std::string> calls;
  bool tick_startup = false;
  bool tick_log = false;
  // "Keep Recent" and "Keep Hours" as stored, when set; what the close stored.
  std::optional<std::pair<bool, std::uint32_t>> keep_recent;
  std::optional<std::pair<bool, std::uint32_t>> stored_keep_recent;
  bool stored_unticked_by_user = false;
  void FirstRun() override { calls.push_back("FirstRun"); }
  Options LoadOptions() override {
    calls.push_back("LoadOptions");
    Options options;
    options.run_at_startup = tick_startup;
    options.log_results = tick_log;
    if (keep_recent) {
      options.keep_recent = keep_recent->first;
      options.keep_hours = keep_recent->second;
    }
    return options;
  }
  void StoreOptions(const Options& options, bool startup_unticked_by_user) override {
    stored_keep_recent = {options.keep_recent, options.keep_hours};
    stored_unticked_by_user = startup_unticked_by_user;
    calls.push_back(std::string("StoreOptions startup=") + (options.run_at_startup ? "1" : "0") +
                    " log=" + (options.log_results ? "1" : "0"));
  }
};

struct SpyLog final : app::LogHooks {
  bool exists = false;
  std::vector<double> appended;
  std::function<void()> on_append;
  bool LogFileExists() override { return exists; }
  void AppendLogLine(double reclaimed, bool, const platform::LocaleSeparators&) override {
    if (on_append) on_append();
    appended.push_back(reclaimed);
    exists = true;
  }
};

// Runs `check` on the modal box that the next action opens, then closes it.
void OnNextModal(std::function<void(QMessageBox*)> check) {
  // Made on the heap because this function returns before the box is open. The timer polls every
  // 10 ms inside the box's own event loop and deletes itself once it has found one, so each call
  // needs an action that really opens a box.
  auto* timer = new QTimer;
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, check] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    // Stopped before check runs, so that events handled during the check cannot start a second
    // round on the same box.
    timer->stop();
    timer->deleteLater();
    check(box);
    // Ends the box's event loop and lets the blocked action return. Without it the test would wait
    // for a user.
    box->done(QMessageBox::Ok);
  });
  timer->start();
}

// Gives each test its own sandbox, whose temp() the window takes as the Temp folder, with spies
// for settings and log. A test sets up the tree and the spies first and creates the window
// afterwards, because the start sequence, with its scan and its settings calls, runs in the
// window's constructor.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::EnsureOffscreenApp(); }

  // A window on the sandbox's Temp, created (start sequence) but not shown.
  std::unique_ptr<TDlgMain> Create() {
    // The window works on the fixture's own spies, not on copies, so a test can read or change
    // them while the window lives. The fixture outlasts the windows that its tests hold as local
    // variables.
    return std::make_unique<TDlgMain>(app::ShellServices{settings_, log_});
  }

  std::unique_ptr<TDlgMain> CreateShown() {
    auto window = Create();
    window->show();
    window->activateWindow();
    // Focus, painting and mouse tests need a window that is really on the platform's screen, so
    // this waits until it is exposed.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
  }

  template <typename T>
  static T* Child(const TDlgMain& window, const char* name) {
    // Finds a control by its object name and by its type, so a name on a widget of another class
    // counts as missing too. The failure message gives the name.
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  static std::string TextOf(const TDlgMain& window, const char* name) {
    return Child<QLabel>(window, name)->text().toStdString();
  }

  test::Sandbox box_;
  SpySettings settings_;
  SpyLog log_;
};

// 1536 + 100 + 0 bytes in three files and two folders.
const std::vector<test::TreeEntry> kFixture = {test::File("a.txt", 1536),
                                               test::File("sub/b.bin", 100),
                                               test::File("sub/zero", 0), test::Folder("empty")};

TEST_F(WindowTest, StartShowsTheFolderItsContentsAndItsSize) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = Create();

  EXPECT_EQ(window->windowTitle(), "Sweepling");
  EXPECT_EQ(window->size(), QSize(306, 235));
  EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
  EXPECT_EQ(TextOf(*window, "LblTempData"), box_.temp());
  EXPECT_EQ(window->TempText(), box_.temp());
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "3 Files, 2 Folders");
  EXPECT_EQ(TextOf(*window, "LblSpaceData"), "1.60 KB (1,636 bytes)");
  EXPECT_EQ(Child<QProgressBar>(*window, "ProgressBar")->maximum(), 3);
  EXPECT_EQ(Child<QProgressBar>(*window, "ProgressBar")->value(), 0);
  EXPECT_TRUE(window->IsClearEnabled());
  EXPECT_EQ(Child<QTabWidget>(*window, "PageMain")->currentWidget(),
            Child<QWidget>(*window, "TabClear"));
  // Without a settings store or a log: unticked boxes, "View &Log" disabled.
  EXPECT_FALSE(Child<QCheckBox>(*window, "ChkStartup")->isChecked());
  EXPECT_FALSE(Child<QCheckBox>(*window, "ChkLog")->isChecked());
  EXPECT_FALSE(Child<QPushButton>(*window, "BtnLog")->isEnabled());
  EXPECT_EQ(settings_.calls, (std::vector<std::string>{"FirstRun", "LoadOptions"}));
}

// A path with a newline or another control character in it shows whole, on
// one line, written as the preview writes paths; the clear still empties the
// folder itself, not the one its first line would name.
TEST_F(WindowTest, ATempPathWithControlCharactersShowsWholeOnOneLine) {
  struct Case {
    std::string name;   // of the folder, under the sandbox's Temp
    std::string first;  // where the caption used to end
    std::string shown;
  };
  const Case cases[] = {
      {"new\nline", "new", "new\\nline"},
      {"cr\rtab\tbell\a", "cr", "cr\\x0dtab\\tbell\\x07"},
      {"nel\xC2\x85"
       "sep\xE2\x80\xA8"
       "end",
       "nel", "nel\\xc2\\x85sep\\xe2\\x80\\xa8end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const std::string root = box_.temp() + "/" + c.name;
    test::BuildTree(box_.temp() + "/" + c.first, {test::File("stays", 5)});
    test::BuildTree(root, kFixture);
    setenv("Temp", root.c_str(), 1);
    const auto window = CreateShown();
    auto* label = Child<ElidedLabel>(*window, "LblTempData");
    const QString caption = QString::fromStdString(box_.temp() + "/" + c.shown);
    EXPECT_EQ(label->text(), caption);
    EXPECT_EQ(window->TempText(), root) << "the clear's path is the folder's own";
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Description),
              caption);
    // What is painted is one line of visible characters, the whole caption
    // in the tooltip where it is cut.
    const QString shown = label->ShownText();
    EXPECT_EQ(shown == caption ? caption : label->toolTip(), caption);
    for (const QChar ch : shown) {
      EXPECT_NE(ch.category(), QChar::Other_Control) << static_cast<int>(ch.unicode());
      EXPECT_NE(ch.category(), QChar::Separator_Line) << static_cast<int>(ch.unicode());
      EXPECT_NE(ch.category(), QChar::Separator_Paragraph) << static_cast<int>(ch.unicode());
    }
    EXPECT_EQ(TextOf(*window, "LblContentsData"), "3 Files, 2 Folders");

    ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));
    EXPECT_EQ(test::ListTree(root), std::vector<std::string>{});
    EXPECT_EQ(test::ListTree(box_.temp() + "/" + c.first), std::vector<std::string>{"stays"});
    EXPECT_EQ(label->text(), caption);
  }
}

// Temp a link switched, between the scan and the clear, to the home folder:
// the clear refuses it and the window shows what it shows when it starts on
// it, with no log line.
TEST_F(WindowTest, AClearOfARootSwitchedToARefusedFolderShowsTheRefusalOfTheStart) {
  test::BuildTree(box_.temp(), kFixture);
  const std::string link = box_.Path("link");
  std::filesystem::create_directory_symlink(box_.temp(), link);
  setenv("Temp", link.c_str(), 1);
  settings_.tick_log = true;
  const auto window = CreateShown();
  ASSERT_EQ(TextOf(*window, "LblContentsData"), "3 Files, 2 Folders");
  const std::vector<std::string> home = test::ListTree(box_.Path("home"));
  std::filesystem::remove(link);
  std::filesystem::create_directory_symlink(box_.Path("home"), link);

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));

  EXPECT_TRUE(log_.appended.empty()) << "no \"Reclaimed 0 Bytes (Files In Use)\"";
  EXPECT_FALSE(Child<QPushButton>(*window, "BtnLog")->isEnabled());
  EXPECT_EQ(test::ListTree(box_.Path("home")), home);
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u);
  const auto started = CreateShown();
  for (const char* label : {"LblTempData", "LblContentsData", "LblSpaceData"})
    EXPECT_EQ(TextOf(*window, label), TextOf(*started, label)) << label;
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "0 Files, 0 Folders");
  EXPECT_FALSE(window->IsClearEnabled());
  EXPECT_EQ(Child<QProgressBar>(*window, "ProgressBar")->value(), 0);
  EXPECT_EQ(Child<QLabel>(*window, "LblTempData")->toolTip().toStdString(),
            platform::TempRootProblem(link));
}

TEST_F(WindowTest, ClearEmptiesTheFolderAndUpdatesTheTexts) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  auto* bar = Child<QProgressBar>(*window, "ProgressBar");
  QSignalSpy values(bar, &QProgressBar::valueChanged);

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));

  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "0 Files, 0 Folders");
  EXPECT_EQ(TextOf(*window, "LblSpaceData"), "0 Bytes (0 bytes)");
  EXPECT_EQ(bar->value(), 0);
  std::vector<int> seen;
  for (const QList<QVariant>& v : values) seen.push_back(v.at(0).toInt());
  // As far as the clear went between two looks of the window, up to every
  // file, then back to 0.
  ASSERT_GE(seen.size(), 2u);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end() - 1));
  EXPECT_EQ(seen[seen.size() - 2], 3);
  EXPECT_EQ(seen.back(), 0);
  EXPECT_FALSE(window->IsClearEnabled()) << "nothing left to clear";
  EXPECT_TRUE(log_.appended.empty()) << "\"Log Results\" unticked";
}

// Files that appeared after the last scan are deleted too, but the bar
// stops at the maximum that scan set.
TEST_F(WindowTest, BarStopsAtItsMaximumWhenThereAreMoreFiles) {
  test::BuildTree(box_.temp(), {test::File("one", 10), test::File("two", 10)});
  const auto window = CreateShown();
  test::BuildTree(box_.temp(),
                  {test::File("three", 10), test::File("four", 10), test::File("five", 10)});
  auto* bar = Child<QProgressBar>(*window, "ProgressBar");
  int highest = 0;
  QObject::connect(bar, &QProgressBar::valueChanged, bar,
                   [&](int v) { highest = std::max(highest, v); });

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));

  EXPECT_EQ(highest, 2);
  EXPECT_EQ(bar->value(), 0);
  EXPECT_EQ(test::ListTree(box_.temp()), std::vector<std::string>{});
}

TEST_F(WindowTest, FocusGoesToClearOrToExitWhenThereIsNothingToClear) {
  struct Case {
    const char* name;
    std::vector<test::TreeEntry> tree;
    bool temp_is_home;  // Temp names the home folder, which is no temporary folder
    const char* focused;
    const char* contents;
  };
  const Case cases[] = {
      {"files", kFixture, false, "BtnClear", "3 Files, 2 Folders"},
      {"empty", {}, false, "BtnExit", "0 Files, 0 Folders"},
      // Entries of zero bytes are something to clear: the clear deletes them.
      {"zero bytes", {test::File("empty-file", 0)}, false, "BtnClear", "1 Files, 0 Folders"},
      {"an empty folder", {test::Folder("f")}, false, "BtnClear", "0 Files, 1 Folders"},
      {"home", kFixture, true, "BtnExit", "0 Files, 0 Folders"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox box;
    const std::string root = c.temp_is_home ? box.Path("home") : box.temp();
    test::BuildTree(root, c.tree);
    setenv("Temp", root.c_str(), 1);
    const auto window = CreateShown();
    EXPECT_EQ(TextOf(*window, "LblTempData"), root);
    EXPECT_EQ(TextOf(*window, "LblContentsData"), c.contents);
    // A refused folder says why in the path's tip and to a screen reader.
    const auto* path = Child<QLabel>(*window, "LblTempData");
    const std::string why = platform::TempRootProblem(root);
    EXPECT_EQ(why.empty(), !c.temp_is_home);
    const std::string tip = path->toolTip().toStdString();
    if (why.empty()) {
      EXPECT_TRUE(tip.empty() || tip == root) << "the whole path where it is cut: " << tip;
    } else {
      EXPECT_EQ(tip, why);
    }
    EXPECT_EQ(path->accessibleDescription().toStdString(), why.empty() ? root : why);
    EXPECT_EQ(window->IsClearEnabled(), std::string(c.focused) == "BtnClear");
    EXPECT_EQ(window->focusWidget(), Child<QWidget>(*window, c.focused));
    // Given as by the Tab key, so that the style draws the focus frame.
    QStyleOption option;
    option.initFrom(Child<QWidget>(*window, c.focused));
    EXPECT_TRUE(option.state.testFlag(QStyle::State_HasFocus));
    EXPECT_TRUE(option.state.testFlag(QStyle::State_KeyboardFocusChange));
  }
}

TEST_F(WindowTest, HooksTickTheBoxesAndTheLogFollowsTheClear) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_startup = true;
  settings_.tick_log = true;
  const auto window = CreateShown();
  EXPECT_TRUE(Child<QCheckBox>(*window, "ChkStartup")->isChecked());
  EXPECT_TRUE(Child<QCheckBox>(*window, "ChkLog")->isChecked());
  EXPECT_FALSE(Child<QPushButton>(*window, "BtnLog")->isEnabled()) << "no log file yet";

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));
  EXPECT_EQ(log_.appended, std::vector<double>{1636});
  EXPECT_TRUE(Child<QPushButton>(*window, "BtnLog")->isEnabled())
      << "the first logged clear made the log";

  // Unticking "Log Results" takes effect for the next clear and at close.
  QTest::mouseClick(Child<QCheckBox>(*window, "ChkLog"), Qt::LeftButton);
  EXPECT_FALSE(Child<QCheckBox>(*window, "ChkLog")->isChecked());
  QTest::mouseClick(Child<QPushButton>(*window, "BtnExit"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(settings_.calls.back(), "StoreOptions startup=1 log=0");
  EXPECT_EQ(std::count(settings_.calls.begin(), settings_.calls.end(), settings_.calls.back()), 1);
}

// Only a click that leaves "Run At Startup" unticked is the user's unticking,
// which the close honours for another copy's entry too.
TEST_F(WindowTest, UntickingRunAtStartupIsToldToTheClose) {
  for (const bool click : {false, true}) {
    SCOPED_TRACE(click ? "ticked, then unticked by a click" : "ticked by the start only");
    settings_.tick_startup = true;
    const auto window = CreateShown();
    auto* box = Child<QCheckBox>(*window, "ChkStartup");
    ASSERT_TRUE(box->isChecked());
    if (click) QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(box->isChecked(), !click);
    QTest::mouseClick(Child<QPushButton>(*window, "BtnExit"), Qt::LeftButton);
    EXPECT_EQ(settings_.stored_unticked_by_user, click);
  }
}

TEST_F(WindowTest, AltKTicksKeepRecentAndTheHoursTakeOneToAYear) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(1);
  auto* keep = Child<QCheckBox>(*window, "ChkKeepRecent");
  auto* hours = Child<QSpinBox>(*window, "SpnKeepHours");
  EXPECT_FALSE(keep->isChecked()) << "off unless the settings tick it";
  EXPECT_EQ(hours->value(), 24);
  EXPECT_EQ(hours->minimum(), 1);
  EXPECT_EQ(hours->maximum(), 8760);
  QTest::keyClick(window.get(), Qt::Key_K, Qt::AltModifier);
  // A mnemonic clicks as an animated click does, a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return keep->isChecked(); }));
  EXPECT_EQ(QApplication::focusWidget(), keep);
  EXPECT_TRUE(window->ShownOptions().keep_recent);

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), hours);
  hours->selectAll();
  QTest::keyClicks(hours, "99999");  // more digits than the range allows
  EXPECT_LE(window->ShownOptions().keep_hours, 8760u);
  Options shown = window->ShownOptions();
  shown.keep_hours = 100000;
  window->ShowOptions(shown);
  EXPECT_EQ(window->ShownOptions().keep_hours, 8760u);
  shown.keep_hours = 0;
  window->ShowOptions(shown);
  EXPECT_EQ(window->ShownOptions().keep_hours, 1u);
}

// The hours count only while their box is ticked: greyed out otherwise, for
// the eye, for Tab and for a screen reader, at start as stored and on every
// toggle, with the hours kept either way.
TEST_F(WindowTest, TheHoursAreEnabledOnlyWhileKeepRecentIsTicked) {
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored ticked" : "stored unticked");
    settings_.keep_recent = std::pair{stored, 48u};
    const auto window = CreateShown();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(1);
    auto* keep = Child<QCheckBox>(*window, "ChkKeepRecent");
    auto* hours = Child<QSpinBox>(*window, "SpnKeepHours");
    auto* caption = Child<QLabel>(*window, "LblKeepHours");
    const auto expect_enabled = [&](bool on) {
      EXPECT_EQ(keep->isChecked(), on);
      EXPECT_EQ(hours->isEnabled(), on);
      EXPECT_EQ(caption->isEnabled(), on);
      EXPECT_EQ(QAccessible::queryAccessibleInterface(hours)->state().disabled, !on);
      EXPECT_EQ(QAccessible::queryAccessibleInterface(caption)->state().disabled, !on);
      keep->setFocus(Qt::TabFocusReason);
      QTest::keyClick(keep, Qt::Key_Tab);
      EXPECT_EQ(QApplication::focusWidget(),
                on ? static_cast<QWidget*>(hours) : Child<QWidget>(*window, "BtnExit"));
      EXPECT_EQ(hours->value(), 48) << "the hours are kept";
      EXPECT_EQ(window->ShownOptions().keep_hours, 48u);
    };
    expect_enabled(stored);
    // Space on the box, then a click: each toggle follows at once.
    keep->setFocus(Qt::TabFocusReason);
    QTest::keyClick(keep, Qt::Key_Space);
    expect_enabled(!stored);
    QTest::mouseClick(keep, Qt::LeftButton);
    expect_enabled(stored);

    // Greyed out, the hours still give their help in What's This mode.
    QTest::mouseClick(keep, Qt::LeftButton);
    expect_enabled(!stored);
    if (!hours->isEnabled()) {
      QWhatsThis::enterWhatsThisMode();
      QTest::mouseClick(hours, Qt::LeftButton);
      HelpPopup* popup = HelpPopup::Current(window.get());
      ASSERT_NE(popup, nullptr);
      EXPECT_TRUE(popup->Text().contains("hours")) << popup->Text().toStdString();
      QTest::keyClick(window.get(), Qt::Key_Escape);  // closes the pop-up, and only it
      EXPECT_EQ(HelpPopup::Current(window.get()), nullptr);
    }
    settings_.stored_keep_recent.reset();
    QTest::mouseClick(Child<QPushButton>(*window, "BtnExit"), Qt::LeftButton);
    EXPECT_EQ(settings_.stored_keep_recent, (std::pair{!stored, 48u}))
        << "the hours are stored whether or not they are greyed out";
  }
}

TEST_F(WindowTest, EscAndEnterNeverCloseTheWindow) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  Child<QCheckBox>(*window, "ChkLog")->setFocus();
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u) << "Enter pressed no button";
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    EXPECT_FALSE(button->isDefault()) << button->objectName().toStdString();
  }
  EXPECT_TRUE(settings_.calls.back() == "LoadOptions") << "no close sequence";
}

TEST_F(WindowTest, AnExceptionInAHandlerIsShownAndTheProgramCarriesOn) {
  test::BuildTree(box_.temp(), kFixture);
  settings_.tick_log = true;
  log_.on_append = [] { throw std::runtime_error("The log is on fire."); };
  const auto window = CreateShown();
  QString text, title;
  int buttons = 0;
  OnNextModal([&](QMessageBox* box) {
    text = box->text();
    title = box->windowTitle();
    buttons = static_cast<int>(box->buttons().size());
  });

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));

  EXPECT_EQ(text, "The log is on fire.");
  EXPECT_EQ(title, "Sweepling");
  EXPECT_EQ(buttons, 1);
  EXPECT_TRUE(window->isVisible());
  // The window still answers: the next request runs as usual.
  log_.on_append = nullptr;
  test::BuildTree(box_.temp(), {test::File("later", 5)});
  EXPECT_EQ(window->Shell().separators().decimal, ".");
  QTest::mouseClick(Child<QPushButton>(*window, "BtnExit"), Qt::LeftButton);
  EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, HelpContextIsTheControlsOwnOrTheNearestEnclosingOne) {
  const auto window = Create();
  struct Case {
    const char* control;
    int context;
  };
  const Case cases[] = {
      {"BtnClear", HELP_MAIN_CLEAR},
      {"BtnLog", HELP_MAIN_LOG},
      {"BtnExit", HELP_MAIN_EXIT},
      {"BtnHelp", HELP_MAIN_HELP},
      {"ChkStartup", HELP_MAIN_STARTUP},
      {"ChkLog", HELP_MAIN_LOG_RESULTS},
      {"GrpStats", 0},
      {"LblTempData", 0},
      {"ProgressBar", HELP_MAIN_PROGRESS},
      {"PageMain", 0},
      {"URLWeb", 0},
      {"PnlMain", 0},
      {"ChkKeepRecent", HELP_MAIN_KEEP_RECENT},
      {"SpnKeepHours", HELP_MAIN_KEEP_HOURS},
      {"LblKeepHours", HELP_MAIN_KEEP_HOURS},
      {"GrpSafety", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    EXPECT_EQ(HelpContextOf(Child<QWidget>(*window, c.control)), c.context);
  }
  // A widget without a number of its own takes the nearest enclosing one's.
  auto* inside = new QWidget(Child<QWidget>(*window, "ChkLog"));
  auto* deeper = new QWidget(inside);
  EXPECT_EQ(HelpContextOf(deeper), HELP_MAIN_LOG_RESULTS);
  SetHelpContext(inside, 4711);
  EXPECT_EQ(HelpContextOf(deeper), 4711);
  EXPECT_EQ(HelpContextOf(Child<QWidget>(*window, "ChkLog")), HELP_MAIN_LOG_RESULTS);
}

// The help pop-up shown for the window, or nothing.
HelpPopup* VisiblePopup(const QWidget& window) { return HelpPopup::Current(&window); }

TEST_F(WindowTest, F1ShowsTheFocusedControlsTopicAtItsCorner) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ASSERT_EQ(VisiblePopup(*window), nullptr);

  auto* exit = Child<QPushButton>(*window, "BtnExit");
  exit->setFocus();
  QTest::keyClick(exit, Qt::Key_F1);
  HelpPopup* popup = VisiblePopup(*window);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->geometry().topLeft(), exit->mapToGlobal(QPoint(0, 0)));
  EXPECT_TRUE(popup->Text().contains("Exit")) << popup->Text().toStdString();
  EXPECT_TRUE(popup->windowFlags().testFlag(Qt::FramelessWindowHint));
  // A key closes it and does nothing else: Space does not press "E&xit".
  QTest::keyClick(exit, Qt::Key_Space);
  EXPECT_EQ(VisiblePopup(*window), nullptr);
  EXPECT_TRUE(window->isVisible());

  // So does a click, which presses nothing either.
  QTest::keyClick(exit, Qt::Key_F1);
  ASSERT_NE(VisiblePopup(*window), nullptr);
  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));
  EXPECT_EQ(VisiblePopup(*window), nullptr);
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u) << "the click closed the pop-up only";

  // The tab bar has no context, nor has anything around it: nothing shows.
  QTabBar* tabs = Child<QTabWidget>(*window, "PageMain")->tabBar();
  tabs->setFocus();
  QTest::keyClick(tabs, Qt::Key_F1);
  EXPECT_EQ(VisiblePopup(*window), nullptr);

  // What's This mode (Shift+F1, or the caption's button): a click on a
  // control shows its topic; on one without a context, nothing.
  QTest::keyClick(tabs, Qt::Key_F1, Qt::ShiftModifier);
  ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
  QTest::mouseClick(Child<QWidget>(*window, "LblContentsData"), Qt::LeftButton);
  EXPECT_EQ(VisiblePopup(*window), nullptr);
  QWhatsThis::leaveWhatsThisMode();
  // The progress bar has a topic of its own.
  QWhatsThis::enterWhatsThisMode();
  auto* bar = Child<QWidget>(*window, "ProgressBar");
  QTest::mouseClick(bar, Qt::LeftButton);
  popup = VisiblePopup(*window);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->Text().contains("Clear progress")) << popup->Text().toStdString();
  EXPECT_TRUE(popup->Text().contains("how much of a clear is done")) << popup->Text().toStdString();
  popup->close();
  QWhatsThis::enterWhatsThisMode();
  auto* clear = Child<QWidget>(*window, "BtnClear");
  QTest::mouseClick(clear, Qt::LeftButton);
  popup = VisiblePopup(*window);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->geometry().topLeft(), clear->mapToGlobal(QPoint(0, 0)));
  EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
  EXPECT_EQ(test::ListTree(box_.temp()).size(), 5u)
      << "the click asked for help and cleared nothing";
  popup->close();
}

TEST_F(WindowTest, HelpPopupStaysOnTheScreenAndOneAtATime) {
  const auto window = CreateShown();
  const QRect screen = window->screen()->availableGeometry();
  // A QPointer turns null when its object is destroyed, so it can be asked about a pop-up that may
  // no longer exist. A plain pointer could not.
  const QPointer<HelpPopup> first = HelpPopup::Show(window.get(), "<p>First</p>", screen.center());
  HelpPopup* second = HelpPopup::Show(window.get(), "<p>A topic shown at the very corner</p>",
                                      screen.bottomRight());
  QApplication::processEvents();
  EXPECT_TRUE(first.isNull()) << "the second closed the first";
  EXPECT_EQ(VisiblePopup(*window), second);
  EXPECT_TRUE(screen.contains(second->geometry())) << "moved in from the corner";
  // Moved by just as much as needed: the pop-up's bottom right corner ends up on the screen's own,
  // not somewhere further inside.
  EXPECT_EQ(second->geometry().bottomRight(), screen.bottomRight());
  second->close();
}

TEST_F(WindowTest, HelpButtonShowsTheContentsAndAMissingFileIsSaidSo) {
  const auto window = CreateShown();
  QTest::mouseClick(Child<QPushButton>(*window, "BtnHelp"), Qt::LeftButton);
  // Stays null when no help window could be opened, and the test must stop there because the lines
  // below use the pointer.
  ASSERT_NE(window->HelpWindowShown(), nullptr)
      << "help file beside the program: " << window->HelpFileName();
  EXPECT_TRUE(window->HelpWindowShown()->isVisible());
  const QString contents = window->HelpWindowShown()->CurrentText();
  EXPECT_TRUE(contents.startsWith("Sweepling Help")) << contents.toStdString();
  EXPECT_TRUE(contents.contains("Run At Startup"));
  // The open window is taken to another topic, with no second one made. 1003 is the number of the
  // topic "Exit".
  window->HelpWindowShown()->ShowTopic(1003);
  EXPECT_TRUE(window->HelpWindowShown()->CurrentText().startsWith("Exit"));

  QString message;
  // The missing file is reported in a modal box, so the handler has to be waiting before the call.
  // The text must name the full path that was tried.
  OnNextModal([&](QMessageBox* box) { message = box->text(); });
  ShowContextHelp(Child<QWidget>(*window, "BtnExit"), box_.Path("nowhere/sweeplng.hlp"), 1003);
  EXPECT_TRUE(message.contains(QString::fromStdString(box_.Path("nowhere/sweeplng.hlp"))))
      << message.toStdString();
  EXPECT_EQ(VisiblePopup(*window), nullptr);
}

TEST_F(WindowTest, TabVisitsTheOpenPageThenTheButtonsBelowThePanel) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* pages = Child<QTabWidget>(*window, "PageMain");
  struct Case {
    int page;
    std::vector<std::string> order;  // from the tab bar on; "View &Log" is disabled
  };
  // On the last page the links come after the two buttons, unlike the controls of the other pages,
  // which come before them. "tabs" at the end of each row shows that the round closes where it
  // began.
  const Case cases[] = {
      {0, {"BtnClear", "BtnExit", "BtnHelp", "tabs"}},
      // The hours are greyed out while "Keep files changed in the last" is unticked.
      {1, {"ChkStartup", "ChkLog", "ChkKeepRecent", "BtnExit", "BtnHelp", "tabs"}},
      {2, {"BtnExit", "BtnHelp", "URLWeb", "URLMail", "tabs"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    pages->setCurrentIndex(c.page);
    pages->tabBar()->setFocus();
    std::vector<std::string> seen;
    // Presses Tab exactly as often as the row has names. An additional stop pushes the later names
    // back and a missing one pulls them forward, so either makes the lists differ.
    for (std::size_t i = 0; i < c.order.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* focused = QApplication::focusWidget();
      // The tab bar is recognised by its pointer and given a short name of its own, since it is a
      // part of the tab widget and not a control the window names.
      seen.push_back(focused == pages->tabBar() ? "tabs" : focused->objectName().toStdString());
    }
    EXPECT_EQ(seen, c.order);
  }
}

// After a clear the focus is on a button below the panel (Clear is then
// disabled); Ctrl+Tab must still turn the page, as it does inside the pages.
TEST_F(WindowTest, CtrlTabTurnsThePageWhereverTheFocusIs) {
  const auto window = CreateShown();  // an empty folder: the focus is on Exit
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* pages = Child<QTabWidget>(*window, "PageMain");
  for (const char* focused : {"BtnExit", "BtnHelp", "tabs"}) {
    SCOPED_TRACE(focused);
    pages->setCurrentIndex(0);
    // Both arms of the choice become a QWidget pointer. "tabs" is the bar inside the tab widget
    // and is reached through it, not by an object name.
    QWidget* start =
        std::string(focused) == "tabs" ? pages->tabBar() : Child<QWidget>(*window, focused);
    start->setFocus();
    // The key goes to whichever widget has the focus at that moment, asked anew each time, because
    // turning the page may move it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(pages->currentIndex(), 0) << "from the last page to the first";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab,
                    Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(pages->currentIndex(), 2) << "Ctrl+Shift+Tab goes back";
  }
}

TEST_F(WindowTest, PanelDrawsAnEtchedFrameInsideItsMargin) {
  const auto window = CreateShown();
  auto* panel = Child<QWidget>(*window, "PnlMain");
  const QImage image = panel->grab().toImage();
  const QColor face = panel->palette().color(QPalette::Window);
  const QColor shadow = panel->palette().color(QPalette::Dark);
  const QColor light = panel->palette().color(QPalette::Light);
  // The last column, not the width, so that right - 4 is the mirror image of column 4 on the left.
  const int right = image.width() - 1;
  const int bottom = image.height() - 1;
  EXPECT_EQ(image.pixel(0, 0), face.rgb());
  EXPECT_EQ(image.pixel(3, 3), face.rgb());
  // The frame is two rings of one pixel, at 4 and 5 from the edge. The outer one is dark at the
  // left and top and light at the right and bottom, the inner one the reverse, which gives the
  // etched look. The other coordinate is 20, well away from the corners where the colours meet.
  EXPECT_EQ(image.pixel(4, 20), shadow.rgb()) << "outer ring, left";
  EXPECT_EQ(image.pixel(20, 4), shadow.rgb()) << "outer ring, top";
  EXPECT_EQ(image.pixel(5, 20), light.rgb()) << "inner ring, left";
  EXPECT_EQ(image.pixel(right - 4, 20), light.rgb()) << "outer ring, right";
  EXPECT_EQ(image.pixel(20, bottom - 4), light.rgb()) << "outer ring, bottom";
  EXPECT_EQ(image.pixel(20, bottom - 5), shadow.rgb()) << "inner ring, bottom";
  EXPECT_EQ(image.pixel(6, 8), face.rgb()) << "interior";
}

TEST_F(WindowTest, LinksTakeTheFocusAndGlowWhileThePointerIsOverThem) {
  const auto window = CreateShown();
  Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(2);
  auto* web = Child<UrlLabel>(*window, "URLWeb");
  auto* mail = Child<UrlLabel>(*window, "URLMail");
  EXPECT_EQ(web->address().toStdString(), SWEEPLING_WEB_URL);
  EXPECT_EQ(mail->address().toStdString(), std::string("mailto:") + SWEEPLING_MAIL_ADDRESS);
  EXPECT_EQ(mail->text().toStdString(), SWEEPLING_MAIL_ADDRESS);
  // Holds for both links alike. The colour is checked as a palette role and not as a fixed value,
  // which is what lets it follow the desktop's colours.
  for (UrlLabel* link : {web, mail}) {
    EXPECT_EQ(link->focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->font().family(), window->font().family()) << "the window's font, underlined";
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link->foregroundRole(), QPalette::Link);
  }

  // The cursor is really placed over the link as well as a move event sent, since the link has to
  // stay hot through the wait below and not just at the moment of the event.
  QCursor::setPos(web->mapToGlobal(web->rect().center()));
  QTest::mouseMove(web);
  EXPECT_TRUE(web->IsHot());
  EXPECT_EQ(web->foregroundRole(), QPalette::LinkVisited);
  QTest::qWait(250);
  EXPECT_TRUE(web->IsHot()) << "still under the pointer";
  // A spot near the window's left edge and clear of both links. The wait gives the link's timer
  // the time to notice that the pointer has gone.
  QCursor::setPos(window->mapToGlobal(QPoint(2, 200)));
  QTest::qWait(250);
  EXPECT_FALSE(web->IsHot()) << "the timer restored the colour";
  EXPECT_EQ(web->foregroundRole(), QPalette::Link);
}

// Records the addresses handed to the desktop's default program.
class UrlRecorder final : public QObject {
  Q_OBJECT

 public:
  UrlRecorder() {
    // Takes over the schemes for the whole application, so that no browser or mail program starts
    // during a test. Qt calls the slot by the name given here as text, so renaming Open needs a
    // change in this string too.
    for (const char* scheme : {"https", "http", "mailto"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  // The handlers outlive a test unless they are removed, and would then point at a recorder that
  // is gone.
  ~UrlRecorder() override {
    for (const char* scheme : {"https", "http", "mailto"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  std::vector<std::string> opened;

 public Q_SLOTS:
  void Open(const QUrl& url) { opened.push_back(url.toString().toStdString()); }
};

TEST_F(WindowTest, EnterSpaceAClickAndTheAccessibleActionOpenALink) {
  const auto window = CreateShown();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(2);
  auto* web = Child<UrlLabel>(*window, "URLWeb");
  auto* mail = Child<UrlLabel>(*window, "URLMail");
  const std::string web_address = SWEEPLING_WEB_URL;
  const std::string mail_address = std::string("mailto:") + SWEEPLING_MAIL_ADDRESS;
  UrlRecorder recorder;

  // Starts one stop before the first link, so that both links are reached by Tab as a user would
  // reach them.
  Child<QPushButton>(*window, "BtnHelp")->setFocus(Qt::TabFocusReason);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), web);
  QTest::keyClick(web, Qt::Key_Return);
  QTest::keyClick(web, Qt::Key_Enter, Qt::KeypadModifier);
  QTest::keyClick(web, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), mail);
  // Grabbed now, while the mail link has the focus from Tab. The picture is compared with one
  // taken after the focus has left.
  const QImage focused = mail->grab().toImage();
  QTest::keyClick(mail, Qt::Key_Space);
  QTest::keyClick(mail, Qt::Key_Space, Qt::ControlModifier);  // not a press of the link
  QTest::mouseClick(web, Qt::LeftButton);
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(mail);
  ASSERT_NE(link, nullptr);
  ASSERT_NE(link->actionInterface(), nullptr);
  EXPECT_EQ(link->actionInterface()->actionNames(),
            QStringList{QAccessibleActionInterface::pressAction()});
  link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Six gestures, five addresses: Return and the keypad's Enter on the web link, Space on the mail
  // link, the click and the accessible press. Space with Ctrl adds nothing.
  EXPECT_EQ(recorder.opened, (std::vector<std::string>{web_address, web_address, mail_address,
                                                       web_address, mail_address}));
  EXPECT_FALSE(window->isHidden()) << "Enter on a link presses no button";

  // The focus frame: the link reached by Tab paints otherwise than without
  // the focus.
  web->setFocus(Qt::TabFocusReason);
  const QImage plain = mail->grab().toImage();
  EXPECT_NE(focused, plain) << "a visible focus frame";
}

// What assistive technology reads: a role, a name and for the values and the
// links a description; the controls' help is their topic's first sentence.
TEST_F(WindowTest, AssistiveTechnologyReadsNamesDescriptionsAndHelp) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  const auto read = [&](const char* name, QAccessible::Text text) {
    QAccessibleInterface* object =
        QAccessible::queryAccessibleInterface(Child<QWidget>(*window, name));
    return object != nullptr ? object->text(text).toStdString() : std::string("(none)");
  };
  const auto role = [&](const char* name) {
    return QAccessible::queryAccessibleInterface(Child<QWidget>(*window, name))->role();
  };
  EXPECT_EQ(read("LblTempData", QAccessible::Name), "Temp Folder");
  EXPECT_EQ(read("LblTempData", QAccessible::Description), box_.temp());
  EXPECT_EQ(read("LblContentsData", QAccessible::Name), "Contains");
  EXPECT_EQ(read("LblSpaceData", QAccessible::Name), "Disk Space");
  EXPECT_EQ(read("LblSpaceData", QAccessible::Description),
            Child<QLabel>(*window, "LblSpaceData")->text().toStdString());
  EXPECT_EQ(Child<QLabel>(*window, "LblContents")->buddy(),
            Child<QWidget>(*window, "LblContentsData"));
  EXPECT_EQ(read("ProgressBar", QAccessible::Name), "Clear progress");
  EXPECT_EQ(read("URLWeb", QAccessible::Description), SWEEPLING_WEB_URL);
  EXPECT_EQ(read("URLMail", QAccessible::Description),
            std::string("mailto:") + SWEEPLING_MAIL_ADDRESS);
  EXPECT_EQ(role("URLWeb"), QAccessible::Link);
  EXPECT_EQ(role("PnlMain"), QAccessible::Pane);
  EXPECT_FALSE(
      QAccessible::queryAccessibleInterface(Child<QWidget>(*window, "PnlMain"))->state().focusable);
  EXPECT_EQ(read("BtnExit", QAccessible::Help), "Closes Sweepling.");
  EXPECT_EQ(read("BtnExit", QAccessible::Description), "Closes Sweepling.")
      << "what AT-SPI hands a screen reader";
  EXPECT_EQ(read("ChkStartup", QAccessible::Help),
            "When ticked, Sweepling clears your temporary folder by itself every time you log on, "
            "without showing its window, and then ends.");
  // Still the captions and mnemonics as they were.
  EXPECT_EQ(Child<QLabel>(*window, "LblTemp")->text().toStdString(), "Temp Folder:");
  EXPECT_EQ(Child<QPushButton>(*window, "BtnClear")->text().toStdString(), "&Clear");
}

// The link colours stand out at least 4.5:1 from the page, hot or not,
// under a light, a dark and a high-contrast palette; a palette whose own
// colours do keeps them.
TEST_F(WindowTest, LinkColoursStayReadableUnderEveryPalette) {
  const auto window = CreateShown();
  Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(2);
  auto* web = Child<UrlLabel>(*window, "URLWeb");
  struct Case {
    const char* name;
    QColor window, button, text, link, visited;
    bool kept;  // the palette's own colours already stand out
  };
  const Case cases[] = {
      {"light", QColor(239, 239, 239), QColor(239, 239, 239), Qt::black, QColor(0, 0, 255),
       QColor(255, 0, 255), false},
      {"dark", QColor(45, 45, 48), QColor(45, 45, 48), QColor(230, 230, 230), QColor(120, 180, 255),
       QColor(220, 140, 255), true},
      {"high contrast", Qt::black, Qt::black, Qt::white, QColor(0, 0, 255), QColor(255, 0, 0),
       false},
      // qt6ct's "darker" scheme: Fusion fills the tab page with a shade of
      // the button colour, far lighter than the window colour.
      {"darker", QColor(0x22, 0x20, 0x20), QColor(0x42, 0x42, 0x45), Qt::white,
       QColor(0x09, 0x86, 0xd3), QColor(0xa7, 0x0b, 0x06), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QPalette palette;
    palette.setColor(QPalette::Window, c.window);
    palette.setColor(QPalette::Button, c.button);
    palette.setColor(QPalette::WindowText, c.text);
    palette.setColor(QPalette::Link, c.link);
    palette.setColor(QPalette::LinkVisited, c.visited);
    window->setPalette(palette);
    QApplication::processEvents();
    for (const bool hot : {false, true}) {
      QTest::mouseMove(hot ? static_cast<QWidget*>(web) : Child<QWidget>(*window, "BtnExit"));
      if (!hot) QCursor::setPos(window->mapToGlobal(QPoint(2, 200)));
      QTest::qWait(hot ? 0 : 250);
      ASSERT_EQ(web->IsHot(), hot);
      const QColor shown = web->TextColour();
      // The page as painted round the caption: the most common colour of
      // the window's pixels under the label.
      const QImage image = window->grab(QRect(web->mapTo(window.get(), QPoint(0, 0)), web->size()))
                               .toImage()
                               .convertToFormat(QImage::Format_RGB32);
      std::map<QRgb, int> counts;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
      }
      const auto page = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                        })->first;
      EXPECT_GE(ContrastRatio(shown, QColor(page)), 4.5)
          << (hot ? "hot " : "") << shown.name().toStdString() << " on "
          << QColor(page).name().toStdString();
      if (c.kept) {
        EXPECT_EQ(shown, hot ? c.visited : c.link);
      }
      // Painted so: the caption's underline is in the colour reported.
      EXPECT_GE(counts[shown.rgb()], image.width() / 2) << "the underline in that colour";
    }
  }
  QCursor::setPos(window->mapToGlobal(QPoint(2, 200)));
}

// Panel and links paint in the colours of the palette in use, a dark one too.
TEST_F(WindowTest, PanelAndLinksFollowADarkPalette) {
  const auto window = CreateShown();
  QCursor::setPos(window->mapToGlobal(QPoint(2, 200)));  // no link is hot
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(45, 45, 48));
  dark.setColor(QPalette::Button, QColor(30, 30, 34));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Link, QColor(120, 180, 255));
  dark.setColor(QPalette::LinkVisited, QColor(220, 140, 255));
  window->setPalette(dark);
  Child<QTabWidget>(*window, "PageMain")->setCurrentIndex(2);
  QApplication::processEvents();

  const QImage panel = Child<QWidget>(*window, "PnlMain")->grab().toImage();
  EXPECT_EQ(panel.pixel(1, 1), QColor(45, 45, 48).rgb()) << "the window colour, not the button's";
  EXPECT_EQ(panel.pixel(8, 8), QColor(45, 45, 48).rgb());

  // The underline is drawn in the text's own colour, one solid line.
  const QImage link = Child<QWidget>(*window, "URLWeb")->grab().toImage();
  int link_pixels = 0;
  int blue_pixels = 0;
  for (int y = 0; y < link.height(); ++y) {
    for (int x = 0; x < link.width(); ++x) {
      link_pixels += link.pixel(x, y) == QColor(120, 180, 255).rgb() ? 1 : 0;
      blue_pixels += link.pixel(x, y) == QColor(Qt::blue).rgb() ? 1 : 0;
    }
  }
  EXPECT_GE(link_pixels, link.width() / 2);
  EXPECT_EQ(blue_pixels, 0);
}

// After a clear the page says what it reclaimed, for the eye and for a screen
// reader, until the next scan; a refused folder says why in the same place,
// its path keeping the reason as its tip.
TEST_F(WindowTest, ThePageShowsTheClearsResultOrWhyTheFolderIsRefused) {
  test::BuildTree(box_.temp(), kFixture);
  const auto window = CreateShown();
  auto* result = Child<QLabel>(*window, "LblResult");
  EXPECT_EQ(result->text(), "");

  ASSERT_TRUE(test::ClickAndWait(*window, Child<QPushButton>(*window, "BtnClear")));
  EXPECT_EQ(result->text(), "Reclaimed 1.60 KB (1,636 bytes)");
  EXPECT_TRUE(result->isVisible());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(result)->text(QAccessible::Name), result->text());

  QTest::keyClick(window.get(), Qt::Key_F5);
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_EQ(result->text(), "") << "until the next scan";

  const std::string home = box_.Path("home");
  setenv("Temp", home.c_str(), 1);
  const auto refused = CreateShown();
  const std::string why = platform::TempRootProblem(home);
  ASSERT_NE(why, "");
  EXPECT_EQ(Child<QLabel>(*refused, "LblResult")->text().toStdString(), why);
  EXPECT_EQ(Child<QLabel>(*refused, "LblTempData")->toolTip().toStdString(), why);
}

// During a clear "&Clear" reads "&Stop" and nothing else can be started;
// Esc stops it after the files in hand, and what it removed is shown,
// logged and followed by the statistics.
TEST_F(WindowTest, AClearCanBeStoppedWithEscAndTheWindowAnswersMeanwhile) {
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 4000; ++i)
    tree.push_back(test::File("d" + std::to_string(i % 40) + "/f" + std::to_string(i), 1));
  test::BuildTree(box_.temp(), tree);
  settings_.tick_log = true;
  const auto window = CreateShown();
  auto* clear = Child<QPushButton>(*window, "BtnClear");
  auto* tabs = Child<QTabWidget>(*window, "PageMain");
  const QString help = clear->accessibleDescription();
  ASSERT_FALSE(help.isEmpty()) << "the help file's sentence on clearing";

  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(clear->text(), "&Stop");
  EXPECT_TRUE(clear->isEnabled());
  EXPECT_EQ(clear->accessibleDescription().toStdString(), "")
      << "a screen reader hears no help on clearing";
  for (const char* name : {"BtnLog", "BtnExit", "BtnHelp"})
    EXPECT_FALSE(Child<QPushButton>(*window, name)->isEnabled()) << name;
  EXPECT_FALSE(tabs->isTabEnabled(1));
  EXPECT_FALSE(tabs->isTabEnabled(2));
  QTest::keyClick(window.get(), Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(tabs->currentIndex(), 0) << "the other pages wait";

  QTest::keyClick(window.get(), Qt::Key_Escape);
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(clear->text(), "&Clear");
  EXPECT_EQ(clear->accessibleDescription().toStdString(), help.toStdString());
  EXPECT_TRUE(Child<QPushButton>(*window, "BtnExit")->isEnabled());
  EXPECT_TRUE(Child<QPushButton>(*window, "BtnLog")->isEnabled()) << "the clear was logged";
  EXPECT_TRUE(tabs->isTabEnabled(1));
  const std::string text = TextOf(*window, "LblResult");
  EXPECT_NE(text.find(" before the clear was stopped"), std::string::npos) << text;
  ASSERT_EQ(log_.appended.size(), 1u);
  const std::size_t left = test::ListTree(box_.temp()).size();
  EXPECT_GT(left, 0u);
  EXPECT_EQ(TextOf(*window, "LblContentsData"),
            RefreshStats(box_.temp(), window->Shell().separators()).contents_text)
      << "the statistics read again";
  EXPECT_EQ(window->IsClearEnabled(), left > 0);
}

// Closing the window during a clear stops the clear first and logs it.
TEST_F(WindowTest, ClosingTheWindowDuringAClearStopsItFirst) {
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 2000; ++i)
    tree.push_back(test::File("d" + std::to_string(i % 20) + "/f" + std::to_string(i), 1));
  test::BuildTree(box_.temp(), tree);
  settings_.tick_log = true;
  const auto window = CreateShown();
  QTest::mouseClick(Child<QPushButton>(*window, "BtnClear"), Qt::LeftButton);
  ASSERT_TRUE(window->Shell().Busy());
  window->close();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->Shell().Busy());
  EXPECT_EQ(log_.appended.size(), 1u);
  EXPECT_EQ(settings_.calls.back(), "StoreOptions startup=0 log=1");
}

// F5 scans again, and so does coming back to the front after another
// program had the focus; at most once a second, off the window's thread.
TEST_F(WindowTest, F5AndComingBackToTheFrontRescan) {
  const auto window = CreateShown();
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "0 Files, 0 Folders");
  EXPECT_FALSE(window->IsClearEnabled());
  test::BuildTree(box_.temp(), {test::File("new/file", 0)});

  QTest::keyClick(window.get(), Qt::Key_F5);
  EXPECT_FALSE(window->Rescan()) << "one a second at most";
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "1 Files, 1 Folders");
  EXPECT_TRUE(window->IsClearEnabled()) << "an empty file and its folder are there to clear";

  test::BuildTree(box_.temp(), {test::File("second", 3)});
  QTest::qWait(1000);
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_FALSE(window->Shell().Busy()) << "it never lost the focus";
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
  Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
  EXPECT_TRUE(window->Shell().Busy());
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_EQ(TextOf(*window, "LblContentsData"), "2 Files, 1 Folders");
}

// At a 16 point font the check boxes' indicators and the About page's icon
// are twice their 8 point size; under a dark palette an unticked box's frame
// stands out from the page as the text does.
TEST_F(WindowTest, IndicatorsAndTheIconGrowWithTheFontAndTheFrameHasThePalettesContrast) {
  const auto window = CreateShown();
  auto* tabs = Child<QTabWidget>(*window, "PageMain");
  auto* log = Child<QCheckBox>(*window, "ChkLog");
  auto* icon = Child<QLabel>(*window, "ImgIcon");
  const auto indicator = [&] {
    QStyleOptionButton option;
    option.initFrom(log);
    return QSize(log->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, log),
                 log->style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, log));
  };
  const QSize small = indicator();
  const QSize small_icon = icon->pixmap().deviceIndependentSize().toSize();
  EXPECT_EQ(small_icon, QSize(32, 32));

  QFont large = window->font();
  large.setPointSizeF(16);
  window->setFont(large);
  QApplication::processEvents();
  EXPECT_EQ(indicator(), small * 2);
  EXPECT_GE(log->height(), indicator().height());
  const QSize large_icon = icon->pixmap().deviceIndependentSize().toSize();
  EXPECT_GE(large_icon.width(), 2 * small_icon.width() - 4) << large_icon.width();
  EXPECT_LE(large_icon.width(), icon->width());
  EXPECT_LE(large_icon.height(), icon->height());
  window->setFont(DialogFont());
  QApplication::processEvents();
  EXPECT_EQ(indicator(), small);

  // The dark palette of the screenshots: page (53, 53, 53), boxes (35, 35, 35).
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(66, 66, 66));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  const QPalette before = QApplication::palette();
  QApplication::setPalette(dark);
  tabs->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_FALSE(log->isChecked());
  QStyleOptionButton option;
  option.initFrom(log);
  const QRect box = log->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, log);
  const QImage image = log->grab().toImage();
  // The frame's strongest pixel on the box's left edge, where no checkmark is.
  double best = 0;
  for (int y = box.top(); y <= box.bottom(); ++y) {
    for (int x = box.left(); x <= box.left() + 1; ++x) {
      best = std::max(best, ContrastRatio(image.pixelColor(x, y), dark.color(QPalette::Window)));
    }
  }
  QApplication::setPalette(before);
  EXPECT_GE(best, 3.0) << "the unticked box's frame against the page";
}

}  // namespace
}  // namespace sweepling::ui

#include "window_test.moc"
