// The log viewer's rules over plain controls: what it lists, and when "OK"
// deletes the log.
#include "app/log_viewer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "support/sandbox.h"
#ifndef _WIN32
#include "support/immutable.h"
#endif

namespace sweepling::app {
namespace {

// The viewer's controls as plain values, with every call written to `calls`.
class FakeViewer final : public LogViewerControls {
 public:
  void ShowLines(LogLines lines) override {
    // Only the number of lines is kept, so these tests check how many are listed, not their text.
    rows = lines.size();
    calls.push_back("ShowLines(" + std::to_string(rows) + ")");
  }
  void SetListEnabled(bool enabled) override {
    list_enabled = enabled;
    calls.push_back(enabled ? "SetListEnabled(true)" : "SetListEnabled(false)");
  }
  void FocusOk() override { calls.push_back("FocusOk"); }
  // Warnings go into a list of their own, so the exact comparisons of `calls` do not show them.
  void ShowWarning(const std::string& message) override { warnings.push_back(message); }
  void CloseAccepted() override { calls.push_back("CloseAccepted"); }

  std::vector<std::string> calls;
  std::size_t rows = 0;
  bool list_enabled = false;
  std::vector<std::string> warnings;
};

class LogViewerShellTest : public ::testing::Test {
 protected:
  // Binary mode keeps the bytes as given, with no line-end translation on Windows. Each call
  // replaces the earlier content.
  void WriteLog(const std::string& bytes) const { std::ofstream(log_, std::ios::binary) << bytes; }

  test::Sandbox box_;
  // Initialized from `box_`, so it must stay declared after it.
  std::string log_ = box_.Path("sweepling.log");
  FakeViewer viewer_;
};

constexpr char kTwoLines[] =
    "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
    "06/20/99 08:01AM Reclaimed 0 Bytes (Files In Use)\r\n";

TEST_F(LogViewerShellTest, OpenListsTheLinesAndEnablesTheListOnlyWhenThereAreAny) {
  struct Case {
    const char* name;
    const char* content;  // null: no log file
    std::vector<std::string> calls;
  };
  // The missing case must come first: the cases share one log path and nothing deletes the file
  // between them. With no lines, Open leaves the list's state alone and relies on it starting
  // disabled, hence no "SetListEnabled(false)".
  const Case cases[] = {
      {"missing", nullptr, {"ShowLines(0)"}},
      {"blank lines and an end mark", "\r\n\r\n\x1a", {"ShowLines(0)"}},
      {"two lines", kTwoLines, {"ShowLines(2)", "SetListEnabled(true)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.content != nullptr) WriteLog(c.content);
    FakeViewer viewer;
    LogViewerShell shell(viewer, log_);
    shell.Open();
    EXPECT_EQ(viewer.calls, c.calls);
    EXPECT_FALSE(shell.Cleared());
  }
}

TEST_F(LogViewerShellTest, OkDeletesTheLogOnlyAfterClearLog) {
  WriteLog(kTwoLines);
  {
    LogViewerShell shell(viewer_, log_);
    shell.Open();
    shell.Ok();
    EXPECT_EQ(viewer_.calls.back(), "CloseAccepted");
    EXPECT_TRUE(LogFileExists(log_)) << "OK alone deletes nothing";
  }
  // Forgets the first shell's calls, so that the full sequence compared below belongs to the
  // second shell alone.
  viewer_.calls.clear();
  LogViewerShell shell(viewer_, log_);
  shell.Open();
  shell.ClearList();
  EXPECT_TRUE(shell.Cleared());
  EXPECT_EQ(viewer_.rows, 0u);
  EXPECT_FALSE(viewer_.list_enabled);
  EXPECT_TRUE(LogFileExists(log_)) << "Clear Log alone deletes nothing";
  shell.Ok();
  EXPECT_FALSE(LogFileExists(log_));
  EXPECT_EQ(viewer_.calls,
            (std::vector<std::string>{"ShowLines(2)", "SetListEnabled(true)", "ShowLines(0)",
                                      "SetListEnabled(false)", "FocusOk", "CloseAccepted"}));
  EXPECT_TRUE(viewer_.warnings.empty());

  // A log gone meanwhile is no failure.
  LogViewerShell again(viewer_, log_);
  // The log was deleted above, so this shell opens on no file and its Ok finds nothing to delete.
  again.Open();
  again.ClearList();
  again.Ok();
  EXPECT_TRUE(viewer_.warnings.empty());
}

#ifndef _WIN32
TEST_F(LogViewerShellTest, ALogThatCannotBeDeletedIsSaidSoAndTheViewerStillCloses) {
  WriteLog(kTwoLines);
  LogViewerShell shell(viewer_, log_);
  shell.Open();
  shell.ClearList();
  {
    // The flag is set on the folder, not the log, because deleting a file changes the folder that
    // holds it. The inner block ends the guard's life before the checks and before the sandbox is
    // torn down.
    const test::Immutable fixed(box_.path());
    if (!fixed.ok()) GTEST_SKIP() << "no immutable flag here";
    shell.Ok();
  }
  // Comparing the whole list also proves that the warning is shown just once.
  EXPECT_EQ(viewer_.warnings, std::vector<std::string>{LogNotDeletedText(log_)});
  // Closing comes last even after the failure, so a log that cannot be deleted does not trap the
  // user in the viewer.
  EXPECT_EQ(viewer_.calls.back(), "CloseAccepted");
  EXPECT_TRUE(LogFileExists(log_));
}
#endif

}  // namespace
}  // namespace sweepling::app
