// The log-on clear of the built program, copied into the sandbox so that the
// log it keeps beside itself lands there too.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "log/log_file.h"
#include "support/child_process.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;

// Runs `exe` /CLEAN with no display, as `uid` when it is not root's; the exit
// status, or -1 when it did not exit within 30 s.
int RunSilentClear(const std::string& exe, uid_t uid = 0) {
  return test::RunProgram(exe, {"/CLEAN"}, {.uid = uid}).status;
}

void AddJunk(const test::Sandbox& box, const std::string& name, std::size_t bytes) {
  test::WriteFileBytes(box.temp() + "/" + name, std::string(bytes, 'j'));
}

TEST(SilentClearLog, EveryLogOnClearAddsOneLineBesideTheProgram) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  AddJunk(box, "a.bin", 1536);
  // The first run stores "Log Results" as 1.
  ASSERT_EQ(RunSilentClear(exe), 0);
  AddJunk(box, "b.bin", 1234567);
  ASSERT_EQ(RunSilentClear(exe), 0);
  EXPECT_TRUE(fs::is_empty(box.temp()));

  const std::vector<LogLine> lines = ReadLogLines(box.Path("sweepling.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].details, "Reclaimed 1,536 bytes");
  EXPECT_EQ(lines[1].details, "Reclaimed 1,234,567 bytes");
  EXPECT_EQ(lines[1].date_time.size(), std::string("mm/dd/yy hh:nnAM ").size());
}

// "(Files In Use)" says that something stayed: an empty folder, and one of
// empty files only, reclaim 0 bytes and keep nothing, which the plain form
// says; a clear that kept a file in use says so.
TEST(SilentClearLog, FilesInUseOnlyWhenSomethingStayed) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  ASSERT_EQ(RunSilentClear(exe), 0);  // empty: the first run also stores "Log Results" as 1
  AddJunk(box, "empty-1", 0);
  AddJunk(box, "empty-2", 0);
  ASSERT_EQ(RunSilentClear(exe), 0);
  EXPECT_TRUE(fs::is_empty(box.temp()));
  AddJunk(box, "held", 0);
  const std::string held = box.temp() + "/held";
  {
    test::HoldingChild holder([&] { return ::open(held.c_str(), O_RDONLY) >= 0; });
    ASSERT_TRUE(holder.ready());
    ASSERT_EQ(RunSilentClear(exe), 0);
  }
  EXPECT_TRUE(fs::exists(held));

  const std::vector<LogLine> lines = ReadLogLines(box.Path("sweepling.log"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].details, "Reclaimed 0 bytes");
  EXPECT_EQ(lines[1].details, "Reclaimed 0 bytes");
  EXPECT_EQ(lines[2].details, "Reclaimed 0 Bytes (Files In Use)");
}

TEST(SilentClearLog, AProgramInAFolderTheUserCannotWriteLogsToTheStateFolder) {
  test::Sandbox box;
  const std::string exe =
      test::InstallProgram(box, SWEEPLING_EXECUTABLE);  // root's folder, root's program
  for (const auto& entry : fs::recursive_directory_iterator(box.Path("home"))) {
    ASSERT_EQ(lchown(entry.path().c_str(), test::kNobody, test::kNobody), 0);
  }
  ASSERT_EQ(chown(box.Path("home").c_str(), test::kNobody, test::kNobody), 0);
  ASSERT_EQ(chown(box.temp().c_str(), test::kNobody, test::kNobody), 0);
  AddJunk(box, "a.bin", 2048);

  ASSERT_EQ(RunSilentClear(exe, test::kNobody), 0);
  EXPECT_FALSE(fs::exists(box.Path("sweepling.log")));
  const std::vector<LogLine> lines =
      ReadLogLines(box.Path("home/.local/state/sweepling/sweepling.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 2,048 bytes");
}

// A first run killed after it made the program's key and before it wrote
// the values leaves a hive like this one; the next start finishes it, and
// logging is on as after any first run.
TEST(SilentClearLog, AKeyWithoutItsValuesIsAFirstRunCutShort) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  const std::string hive = box.Path("home/.config/sweepling/registry.reg");
  fs::create_directories(box.Path("home/.config/sweepling"));
  test::WriteFileBytes(hive,
                       "REGEDIT4\n\n"
                       "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling]\n\n"
                       "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\n");
  AddJunk(box, "a.bin", 1536);
  ASSERT_EQ(RunSilentClear(exe), 0);
  const std::vector<LogLine> lines = ReadLogLines(box.Path("sweepling.log"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 1,536 bytes");
  const std::string stored = test::ReadFileBytes(hive);
  EXPECT_NE(stored.find("\"Log Results\"=dword:00000001"), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"Path\"=\"" + exe + "\""), std::string::npos) << stored;
  EXPECT_NE(stored.find("\"Version\"=\"1.0.0.0\""), std::string::npos) << stored;
}

// A Ctrl-Z inside the log (not its last byte) is the log's like any other
// byte: the clear's line goes after all of it.
TEST(SilentClearLog, ACtrlZInsideTheLogKeepsEverythingAfterIt) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  const std::string before =
      "01/02/03 04:05AM Reclaimed 1 bytes\r\n01/02/03 04:06AM Re\x1a"
      "claimed 2 bytes\r\n01/02/03 04:07AM Reclaimed 3 bytes\r\n";
  test::WriteFileBytes(box.Path("sweepling.log"), before);
  AddJunk(box, "a.bin", 1536);
  ASSERT_EQ(RunSilentClear(exe), 0);
  const std::string after = test::ReadFileBytes(box.Path("sweepling.log"));
  EXPECT_EQ(after.substr(0, before.size()), before);
  const std::vector<LogLine> lines = ReadLogLines(box.Path("sweepling.log"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].details,
            "Re\x1a"
            "claimed 2 bytes");
  EXPECT_EQ(lines[2].details, "Reclaimed 3 bytes");
  EXPECT_EQ(lines[3].details, "Reclaimed 1,536 bytes");
}

TEST(SilentClearLog, AProgramNamedLikeItsLogNeverWritesIntoItself) {
  test::Sandbox box;
  const std::string exe = box.Path("sweepling.log");
  std::error_code ec;
  fs::copy_file(SWEEPLING_EXECUTABLE, exe, ec);
  ASSERT_FALSE(ec) << ec.message();
  fs::permissions(exe, fs::perms::owner_exec, fs::perm_options::add);
  const std::string before = test::ReadFileBytes(exe);
  AddJunk(box, "a.bin", 1536);
  ASSERT_EQ(RunSilentClear(exe), 0);
  ASSERT_EQ(RunSilentClear(exe), 0);  // "Log Results" is 1 from the first run on
  EXPECT_TRUE(fs::is_empty(box.temp()));
  EXPECT_TRUE(test::ReadFileBytes(exe) == before) << "the program file was written to";
  EXPECT_EQ(LogFileNameFor(exe), "");
}

}  // namespace
}  // namespace sweepling
