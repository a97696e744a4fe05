/*
 * Drives the log viewer dialog through simulated mouse and key input and checks its rows, its
 * focus, the help calls it makes and what becomes of the log file. A test usually writes raw bytes
 * to a log in its own sandbox, opens a viewer on that path and finds the controls by object name.
 * The log has to be written before the viewer opens, since the rows are expected as soon as it
 * shows. Clearing empties the list at once, while the file goes only when OK follows, so the tests
 * check the rows and the file separately. Help requests are recorded in the fixture instead of
 * opening anything.
 */
#include "ui/qt/dlg_log.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOption>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <fstream>
#include <memory>
#include <vector>

#include "app/program.h"
#include "log/log_file.h"
#include "support/immutable.h"
#include "support/offscreen_app.h"
#include "support/sandbox.h"

namespace sweepling {
namespace {

// Two whole entries ended by CR LF, so tests that write this expect two rows. The list splits each
// before "Reclaimed": the first becomes "06/19/99 10:22PM " and "Reclaimed 1,234,567 bytes".
const char kTwoLines[] =
    "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
    "06/20/99 08:01AM Reclaimed 0 Bytes (Files In Use)\r\n";

// One popup help request as the dialog made it: the control it was for and the context number
// passed with it.
struct HelpCall {
  QWidget* control;
  int context;
};

class LogViewerTest : public ::testing::Test {
 protected:
  // Qt needs an application object before the first widget is made, so this runs ahead of the
  // suite's tests.
  static void SetUpTestSuite() { test::EnsureOffscreenApp(); }

  // Binary mode keeps CR, LF and Ctrl-Z exactly as given. The temporary stream replaces any
  // earlier content and closes at the end of the statement, so the bytes are in the file before a
  // viewer reads it.
  void WriteLog(const std::string& bytes) const { std::ofstream(log_, std::ios::binary) << bytes; }

  // A fresh viewer on the sandbox's log, shown and active.
  std::unique_ptr<ui::TDlgLog> Open() {
    // Both callbacks write into this fixture's vectors, so a dialog must not outlive the fixture;
    // the tests hold theirs in locals.
    ui::DialogHelp help{[this](QWidget* owner) { contents_owners_.push_back(owner); },
                        [this](QWidget* control, int context) {
                          popups_.push_back({control, context});
                        }};
    auto dialog = std::make_unique<ui::TDlgLog>(log_, help);
    dialog->show();
    dialog->activateWindow();
    // Focus and key checks depend on an active window, so wait for activation before handing the
    // dialog over.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }

  // Looks a control up by type and object name, so renaming a control in the dialog fails the
  // tests that use it.
  template <typename T>
  static T* Child(const ui::TDlgLog& dialog, const char* name) {
    T* child = dialog.findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  static QTreeView* List(const ui::TDlgLog& d) { return Child<QTreeView>(d, "LVMain"); }
  static int Rows(const ui::TDlgLog& d) { return List(d)->model()->rowCount(); }
  static QString Text(const ui::TDlgLog& d, int row, int column) {
    return List(d)->model()->index(row, column).data().toString();
  }
  static QPushButton* Button(const ui::TDlgLog& d, const char* name) {
    return Child<QPushButton>(d, name);
  }

  test::Sandbox box_;
  // Must stay below box_: members are initialized in declaration order, and this one calls
  // box_.Path().
  std::string log_ = box_.Path("sweepling.log");
  std::vector<QWidget*> contents_owners_;
  std::vector<HelpCall> popups_;
};

TEST_F(LogViewerTest, EmptyOrMissingLogLeavesListAndClearDisabled) {
  // No file, no bytes, blank lines alone, and a blank line with an end mark all give zero rows.
  // The missing case has to come first, because the later passes leave a file in the same sandbox.
  // The cast lets the list deduce const char* for its elements.
  for (const char* content : {static_cast<const char*>(nullptr), "", "\r\n\r\n", "\r\n\x1a"}) {
    SCOPED_TRACE(content == nullptr ? "missing" : "empty");
    if (content != nullptr) WriteLog(content);
    auto dialog = Open();
    EXPECT_EQ(Rows(*dialog), 0);
    EXPECT_FALSE(List(*dialog)->isEnabled());
    EXPECT_FALSE(Button(*dialog, "BtnClear")->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), Button(*dialog, "BtnOk"));
    QTest::mouseClick(Button(*dialog, "BtnOk"), Qt::LeftButton);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Checks both directions: a missing log is not created by OK, and an empty one is not removed.
    EXPECT_EQ(LogFileExists(log_), content != nullptr) << "OK deletes nothing that was not cleared";
  }
}

// Assistive technology sees the viewer's grooved panel as a plain panel that
// takes no focus, with no other window opened before it.
TEST_F(LogViewerTest, ItsPanelIsAPaneToAssistiveTechnology) {
  const auto dialog = Open();
  QAccessibleInterface* panel =
      QAccessible::queryAccessibleInterface(Child<QWidget>(*dialog, "PnlMain"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->role(), QAccessible::Pane);
  EXPECT_FALSE(panel->state().focusable);
}

TEST_F(LogViewerTest, ListsTheLinesInTwoColumns) {
  // A Ctrl-Z inside the log is a byte of its line; only a last byte Ctrl-Z
  // is an end mark. Control bytes are shown escaped, on either side of the
  // split, and do not move it.
  WriteLog(std::string(kTwoLines) +
           "edited \x1a by hand\r\nafter it Reclaimed\r\n"
           "01/02/27 03:38AM Reclaimed 2 bytes\x1a odd \x01 line\tx\r\n"
           "01/02/27\x7f 03:38AM Reclaimed C:\\x\r\n\x1a");
  auto dialog = Open();
  QTreeView* list = List(*dialog);
  // Two rows from kTwoLines and four from the lines added to it; the Ctrl-Z after the last CR LF
  // makes no seventh.
  ASSERT_EQ(Rows(*dialog), 6);
  EXPECT_EQ(list->model()->columnCount(), 2);
  EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "Date/Time");
  EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "Details");
  EXPECT_EQ(Text(*dialog, 0, 0), "06/19/99 10:22PM ");
  EXPECT_EQ(Text(*dialog, 0, 1), "Reclaimed 1,234,567 bytes");
  EXPECT_EQ(Text(*dialog, 1, 1), "Reclaimed 0 Bytes (Files In Use)");
  // A line without "Reclaimed" has nowhere to split, so its date column is empty and the whole
  // line goes to the details.
  EXPECT_EQ(Text(*dialog, 2, 0), "");
  EXPECT_EQ(Text(*dialog, 2, 1), "edited \\x1a by hand");
  EXPECT_EQ(Text(*dialog, 3, 1), "Reclaimed");
  EXPECT_EQ(Text(*dialog, 4, 0), "01/02/27 03:38AM ");
  EXPECT_EQ(Text(*dialog, 4, 1), "Reclaimed 2 bytes\\x1a odd \\x01 line\\tx");
  // The raw 0x7f makes the part before "Reclaimed" one byte longer than in the other entries, so a
  // split at a fixed offset would fail here.
  EXPECT_EQ(Text(*dialog, 5, 0), "01/02/27\\x7f 03:38AM ");
  EXPECT_EQ(Text(*dialog, 5, 1), "Reclaimed C:\\x") << "a backslash alone stays";
  EXPECT_TRUE(list->isEnabled());
  EXPECT_TRUE(Button(*dialog, "BtnClear")->isEnabled());
  EXPECT_EQ(dialog->focusWidget(), Button(*dialog, "BtnOk"));
  // Given as by the Tab key, so that the style draws the focus frame.
  QStyleOption option;
  option.initFrom(Button(*dialog, "BtnOk"));
  EXPECT_TRUE(option.state.testFlag(QStyle::State_HasFocus));
  EXPECT_TRUE(option.state.testFlag(QStyle::State_KeyboardFocusChange));

  // Starting from the list, five Tabs go once round the dialog and end on the list again.
  list->setFocus();
  for (const char* next : {"BtnClear", "BtnOk", "BtnCancel", "BtnHelp", "LVMain"}) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), next);
  }
}

TEST_F(LogViewerTest, ALargeLogIsListedWholeAndClearedAtOnce) {
  std::string log;
  constexpr int kLines = 200000;
  // Each line carries its own index, so the text of row 123456 shows that no row was lost or
  // doubled before it.
  for (int i = 0; i < kLines; ++i)
    log += "01/02/03 04:05AM Reclaimed " + std::to_string(i) + " bytes\r\n";
  // The extra CR LF makes a blank line, which gets no row. The unended last line does, so it is
  // row 200000 and the count is 200001.
  WriteLog(log + "\r\nlast line, no line end");
  auto dialog = Open();
  ASSERT_EQ(Rows(*dialog), kLines + 1);
  EXPECT_EQ(Text(*dialog, 123456, 1), "Reclaimed 123456 bytes");
  EXPECT_EQ(Text(*dialog, kLines - 1, 0), "01/02/03 04:05AM ");
  EXPECT_EQ(Text(*dialog, kLines, 0), "");
  EXPECT_EQ(Text(*dialog, kLines, 1), "last line, no line end");
  // Puts the view at the far end, so that the clear has to remove rows that are on display.
  List(*dialog)->scrollToBottom();
  QTest::mouseClick(Button(*dialog, "BtnClear"), Qt::LeftButton);
  EXPECT_EQ(Rows(*dialog), 0);
}

TEST_F(LogViewerTest, ClearThenCancelEscOrSystemMenuKeepsTheFile) {
  const std::vector<std::pair<const char*, void (*)(ui::TDlgLog&)>> closers = {
      {"Cancel", [](ui::TDlgLog& d) { QTest::mouseClick(Button(d, "BtnCancel"), Qt::LeftButton); }},
      {"Esc", [](ui::TDlgLog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"system menu", [](ui::TDlgLog& d) { d.close(); }},
  };
  WriteLog(kTwoLines);
  for (const auto& [name, close] : closers) {
    SCOPED_TRACE(name);
    auto dialog = Open();
    QTest::mouseClick(Button(*dialog, "BtnClear"), Qt::LeftButton);
    EXPECT_EQ(Rows(*dialog), 0);
    EXPECT_FALSE(List(*dialog)->isEnabled());
    EXPECT_FALSE(Button(*dialog, "BtnClear")->isEnabled());
    EXPECT_EQ(dialog->focusWidget(), Button(*dialog, "BtnOk"));
    EXPECT_TRUE(LogFileExists(log_)) << "Clear Log alone deletes nothing";
    close(*dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(LogFileExists(log_));
    // Opens a second viewer on the same path; its two rows come from the file, not from the list
    // just cleared.
    EXPECT_EQ(Rows(*Open()), 2) << "the next showing lists the lines again";
  }
}

TEST_F(LogViewerTest, ClearThenOkDeletesTheFileAndOkAloneKeepsIt) {
  WriteLog(kTwoLines);
  {
    // The block destroys this viewer before the next opens, so the clear below starts from a fresh
    // one.
    auto dialog = Open();
    QTest::keyClick(dialog.get(), Qt::Key_Return);  // OK is the default button
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(LogFileExists(log_));
  }
  auto dialog = Open();
  QTest::mouseClick(Button(*dialog, "BtnClear"), Qt::LeftButton);
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_FALSE(LogFileExists(log_));
  EXPECT_EQ(Rows(*Open()), 0);
}

TEST_F(LogViewerTest, HelpGoesToTheControlsContext) {
  WriteLog(kTwoLines);
  auto dialog = Open();
  QTest::mouseClick(Button(*dialog, "BtnHelp"), Qt::LeftButton);
  EXPECT_EQ(contents_owners_, std::vector<QWidget*>{dialog.get()});

  // Context 0 marks a control without help of its own, for which no popup may be asked.
  const std::pair<const char*, int> cases[] = {{"BtnClear", HELP_LOG_CLEAR},
                                               {"BtnOk", HELP_LOG_OK},
                                               {"BtnCancel", HELP_LOG_CANCEL},
                                               {"BtnHelp", HELP_LOG_HELP},
                                               {"LVMain", 0}};
  for (const auto& [name, context] : cases) {
    SCOPED_TRACE(name);
    popups_.clear();
    auto* control = Child<QWidget>(*dialog, name);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_F1);
    if (context == 0) {
      EXPECT_TRUE(popups_.empty());
    } else {
      ASSERT_EQ(popups_.size(), 1u);
      EXPECT_EQ(popups_[0].context, context);
      EXPECT_EQ(popups_[0].control, control);
    }
    // The caption's help button, then a click on the control.
    popups_.clear();
    // sendEvent delivers before it returns, so the recorded popups can be checked on the next
    // line.
    QHelpEvent query(QEvent::WhatsThis, QPoint(3, 3), control->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(control, &query);
    ASSERT_EQ(popups_.size(), context == 0 ? 0u : 1u);
    if (context != 0) {
      EXPECT_EQ(popups_[0].context, context);
    }
  }
  // Still the one call from the Help button: neither F1 nor the help query opened the contents,
  // not even on the list.
  EXPECT_EQ(contents_owners_.size(), 1u);
}

// The viewer can be made larger, never smaller than its table: the list
// grows with it and the buttons keep to their corner.
TEST_F(LogViewerTest, ResizingGrowsTheListAndKeepsTheButtonsInTheirCorner) {
  WriteLog(kTwoLines);
  auto dialog = Open();
  const QSize table = dialog->size();
  EXPECT_EQ(dialog->minimumSize(), table);
  EXPECT_GT(dialog->maximumSize().width(), table.width()) << "not of a fixed size";
  const QRect list = List(*dialog)->geometry();
  // Holds each button's distance from the dialog's bottom right corner to its own top left, which
  // must be the same after resizing.
  std::vector<std::pair<QPushButton*, QPoint>> corners;
  for (const char* name : {"BtnClear", "BtnOk", "BtnCancel", "BtnHelp"}) {
    QPushButton* button = Button(*dialog, name);
    corners.emplace_back(button, QPoint(dialog->width(), dialog->height()) -
                                     button->mapTo(dialog.get(), QPoint(0, 0)));
  }
  const int details = List(*dialog)->columnWidth(1);

  dialog->resize(table + QSize(200, 120));
  QApplication::processEvents();
  EXPECT_EQ(List(*dialog)->geometry().size(), list.size() + QSize(200, 120));
  EXPECT_EQ(List(*dialog)->geometry().topLeft(), list.topLeft());
  for (const auto& [button, corner] : corners) {
    EXPECT_EQ(QPoint(dialog->width(), dialog->height()) - button->mapTo(dialog.get(), QPoint(0, 0)),
              corner)
        << button->objectName().toStdString();
  }
  // The details column takes all of the 200 added pixels.
  EXPECT_EQ(List(*dialog)->columnWidth(1), details + 200);

  dialog->resize(table - QSize(50, 50));
  QApplication::processEvents();
  EXPECT_EQ(dialog->size(), table) << "never smaller than the table";
}

// It opens at the newest entry, the last line; lines ended by a line feed
// alone (another tool's), by CR LF, or by nothing at the end are one row
// each.
TEST_F(LogViewerTest, OpensAtTheNewestEntryWhateverEndsTheLines) {
  std::string log;
  for (int i = 0; i < 100; ++i) {
    // Line ends take turns: entry 0 ends in LF, 1 in CR LF, 2 in CR alone, then again from LF.
    // With the unended last line that makes 101 rows.
    log += "06/19/99 10:22PM Reclaimed " + std::to_string(i) + " bytes" +
           (i % 3 == 0   ? "\n"
            : i % 3 == 1 ? "\r\n"
                         : "\r");
  }
  log += "06/20/99 08:01AM Reclaimed 100 bytes";
  WriteLog(log);
  auto dialog = Open();
  ASSERT_EQ(Rows(*dialog), 101);
  EXPECT_EQ(Text(*dialog, 100, 1), "Reclaimed 100 bytes");
  // Row 3 follows the first line ended by CR alone, so its text shows that a single CR ends a line
  // too.
  EXPECT_EQ(Text(*dialog, 3, 1), "Reclaimed 3 bytes");
  QTreeView* list = List(*dialog);
  const QRect view = list->viewport()->rect();
  EXPECT_TRUE(view.contains(list->visualRect(list->model()->index(100, 0))))
      << "the newest in view";
  // With the first row out of view, the list really has scrolled and is not just tall enough to
  // show every row.
  EXPECT_FALSE(view.intersects(list->visualRect(list->model()->index(0, 0))));
}

// OK after "Clear Log" says so when the log cannot be deleted, which keeps
// its lines.
TEST_F(LogViewerTest, ALogThatCannotBeDeletedIsSaidSo) {
  WriteLog(kTwoLines);
  // Comes after WriteLog, since no file can be created in an immutable folder, and stays in scope
  // until OK has tried to delete the log.
  const test::Immutable fixed(box_.path());
  if (!fixed.ok()) GTEST_SKIP() << "cannot make a folder immutable here (chattr +i)";
  auto dialog = Open();
  QTest::mouseClick(Button(*dialog, "BtnClear"), Qt::LeftButton);
  QString message;
  QTimer timer;
  timer.setInterval(10);
  // The message box is modal and holds up the key click below until it closes, so a timer running
  // in its event loop has to read and dismiss it. Ticks before the box appears do nothing.
  QObject::connect(&timer, &QTimer::timeout, &timer, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    timer.stop();
    message = box->text();
    box->done(QMessageBox::Ok);
  });
  timer.start();
  QTest::keyClick(dialog.get(), Qt::Key_Return);
  // A failed deletion does not keep the dialog open: OK still accepts it.
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(message.toStdString(), app::LogNotDeletedText(log_));
  // Spelled out as well, so that a change of wording in LogNotDeletedText() fails here instead of
  // passing against itself.
  EXPECT_EQ(message.toStdString(),
            "The log \"" + log_ + "\" could not be deleted: its lines are still in it.");
  EXPECT_EQ(LogLines::Read(log_).size(), 2u);
}

}  // namespace
}  // namespace sweepling
