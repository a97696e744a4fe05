// The log file where only POSIX can show it: an ordinary user's permissions
// and several processes at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "log/log_file.h"
#include "log_test_util.h"
#include "platform/file_io.h"
#include "platform/locked_file.h"
#include "support/child_process.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::AsNobody;
using test::kEnglish;
using test::ReadFileBytes;
using test::TimeAt;
using test::WriteFileBytes;

TEST(LogFileNameFor, MovesToTheStateFolderWhenTheExecutablesFolderIsNotWritable) {
  test::Sandbox box;
  const std::string bin = box.Path("bin");
  mkdir(bin.c_str(), 0755);  // root's: not writable for nobody
  const std::string exe = bin + "/sweepling";
  EXPECT_EQ(AsNobody([&] { return LogFileNameFor(exe); }),
            box.Path("home/.local/state/sweepling/sweepling.log"));

  unsetenv("XDG_STATE_HOME");
  EXPECT_EQ(AsNobody([&] { return LogFileNameFor(exe); }),
            box.Path("home/.local/state/sweepling/sweepling.log"));
  setenv("XDG_STATE_HOME", "relative/state", 1);  // not absolute: ignored
  EXPECT_EQ(AsNobody([&] { return LogFileNameFor(exe); }),
            box.Path("home/.local/state/sweepling/sweepling.log"));
  setenv("XDG_STATE_HOME", box.Path("state").c_str(), 1);
  EXPECT_EQ(AsNobody([&] { return LogFileNameFor(exe); }),
            box.Path("state/sweepling/sweepling.log"));
}

// Root may write in /usr/bin, but a packaged program's folder holds only what
// the package manager put there: a log beside it would outlive the package.
TEST(LogFileNameFor, NeverInTheSystemsProgramFoldersEvenWhenWritable) {
  test::Sandbox box;
  const std::string state_log = box.Path("home/.local/state/sweepling/sweepling.log");
  for (const char* exe : {"/usr/bin/sweepling", "/usr/local/bin/sweepling", "/bin/sweepling",
                          "/sbin/sweepling", "/usr/games/sweepling"}) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(LogFileNameFor(exe), state_log);
  }
  // A folder merely named like one stays a folder of the user's.
  mkdir(box.Path("usr").c_str(), 0755);
  mkdir(box.Path("usr/bin").c_str(), 0755);
  EXPECT_EQ(LogFileNameFor(box.Path("usr/bin/sweepling")), box.Path("usr/bin/sweepling.log"));
  // A link into the system's folders is judged by where it leads.
  ASSERT_EQ(symlink("/usr/bin", box.Path("bin-link").c_str()), 0);
  EXPECT_EQ(LogFileNameFor(box.Path("bin-link/sweepling")), state_log);
}

TEST(LogFileNameFor, FallbackFolderIsCreatedByTheFirstAppend) {
  test::Sandbox box;
  const std::string state = box.Path("home/.local/state");
  ASSERT_EQ(chown(state.c_str(), test::kNobody, test::kNobody), 0);
  const std::string exe = box.Path("bin/sweepling");
  mkdir(box.Path("bin").c_str(), 0755);
  const std::string result = AsNobody([&] {
    const std::string log = LogFileNameFor(exe);
    AppendLogLine(log, 1536, kEnglish, TimeAt(2024, 3, 5, 9, 7));
    struct stat st {};
    stat((state + "/sweepling").c_str(), &st);
    return log + " " + std::to_string(st.st_mode & 0777);
  });
  EXPECT_EQ(result, state + "/sweepling/sweepling.log " + std::to_string(0700));
  EXPECT_EQ(ReadFileBytes(state + "/sweepling/sweepling.log"),
            "03/05/24 09:07AM Reclaimed 1,536 bytes\r\n");
}

TEST(ReadLogLines, AFileTheUserCannotOpenReadsAsEmpty) {
  test::Sandbox box;
  const std::string locked = box.Path("locked.log");
  WriteFileBytes(locked, "06/19/99 10:22PM Reclaimed 5 bytes\r\n");
  chmod(locked.c_str(), 0600);
  EXPECT_EQ(AsNobody([&] { return std::to_string(ReadLogLines(locked).size()); }), "0");
  EXPECT_EQ(ReadLogLines(locked).size(), 1u);
}

TEST(AppendLogLine, LosesTheLineSilentlyWhenTheUserCannotWriteTheFile) {
  test::Sandbox box;
  const std::string log = box.Path("root-only.log");
  WriteFileBytes(log, "a\r\n");
  chmod(log.c_str(), 0644);
  EXPECT_EQ(AsNobody([&] {
              AppendLogLine(log, 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
              return std::string("done");
            }),
            "done");
  EXPECT_EQ(ReadFileBytes(log), "a\r\n");
}

TEST(AppendLogLine, ProcessesAppendingAtOnceNeitherInterleaveNorLoseLines) {
  test::Sandbox box;
  const std::string log = box.Path("sweepling.log");
  WriteFileBytes(log, "start Reclaimed\r\n");
  constexpr int kWriters = 4;
  constexpr int kLines = 400;
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = fork();
    if (pid == 0) {
      for (int i = 0; i < kLines; ++i) {
        AppendLogLine(log, (w + 1) * 1000000.0 + i, kEnglish, TimeAt(2003, 1, 2, 4, 5));
      }
      _exit(0);
    }
    children.push_back(pid);
  }
  // Ctrl-Z marks keep arriving at the end (as an editor saving the file would
  // leave them), so that the appenders keep cutting the file while the others
  // add to it: without the lock, one cuts away another's fresh line.
  if (const pid_t pid = fork(); pid == 0) {
    for (int i = 0; i < 2000; ++i) {
      // One mark at a time, as an editor leaves one: under the lock, so that
      // no appender sees two.
      {
        platform::LockedAppendFile file(log);
        std::string tail;
        std::uint64_t offset = 0;
        if (file.ReadTail(1, tail, offset) && tail != "\x1a") file.Append("\x1a");
      }
      usleep(50);
    }
    _exit(0);
  } else {
    children.push_back(pid);
  }
  for (const pid_t pid : children) {
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::vector<LogLine> lines = ReadLogLines(log);
  ASSERT_EQ(lines.size(), 1u + kWriters * kLines);
  EXPECT_EQ(lines[0].details, "Reclaimed");
  std::map<int, int> next;  // writer → the next line number it must show
  for (std::size_t k = 1; k < lines.size(); ++k) {
    int w = 0, m = 0, i = 0;
    char tail[16] = {};
    ASSERT_EQ(lines[k].date_time, "01/02/03 04:05AM ");
    ASSERT_EQ(std::sscanf(lines[k].details.c_str(), "Reclaimed %d,%d,%d %15s", &w, &m, &i, tail), 4)
        << lines[k].details;
    EXPECT_STREQ(tail, "bytes");
    EXPECT_EQ(i, next[w]++) << "writer " << w;
    (void)m;
  }
  for (int w = 1; w <= kWriters; ++w) EXPECT_EQ(next[w], kLines);
}

TEST(LogFileNameFor, AProgramIsNeverItsOwnLog) {
  struct Case {
    const char* what;
    std::vector<test::TreeEntry> tree;
    std::string exe;  // relative to the sandbox
    std::string log;  // relative to the sandbox; "" = no log
  };
  const Case cases[] = {
      {"a program named tool.log", {test::File("bin/tool.log", 64, 0755)}, "bin/tool.log", ""},
      {"a program without extension and a hard link tool.log",
       {test::File("bin/tool", 64, 0755)},
       "bin/tool",
       ""},
      {"a symbolic link tool.log to the program",
       {test::File("bin/tool", 64, 0755), test::Symlink("bin/tool.log", "tool")},
       "bin/tool",
       ""},
      {"an ordinary log beside it",
       {test::File("bin/tool", 64, 0755), test::File("bin/tool.log", 3)},
       "bin/tool",
       "bin/tool.log"},
      {"no log yet", {test::File("bin/tool.exe", 64, 0755)}, "bin/tool.exe", "bin/tool.log"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox box;
    test::BuildTree(box.path(), c.tree);
    if (std::string(c.what).find("hard link") != std::string::npos) {
      ASSERT_EQ(link(box.Path("bin/tool").c_str(), box.Path("bin/tool.log").c_str()), 0);
    }
    EXPECT_EQ(LogFileNameFor(box.Path(c.exe)), c.log.empty() ? std::string() : box.Path(c.log));
  }
  // A line for no log goes nowhere.
  AppendLogLine("", 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
}

TEST(AppendLogLine, OnAFullDiskALineIsWrittenWholeOrNotAtAll) {
  test::Sandbox box;
  const std::string disk = box.Path("disk");
  test::SmallTmpfs tmpfs(disk, 64 * 1024);
  if (!tmpfs.mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
  const std::string log = disk + "/sweepling.log";
  // The log's last page keeps room for 20 bytes; then nothing is left.
  const std::string first = std::string(4096 - 20 - 2, 'x') + "\r\n";
  WriteFileBytes(log, first);
  {
    const int fd = open((disk + "/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    close(fd);
  }
  // What follows the filler line, so that a failure shows only that.
  const auto after_first = [&] {
    const std::string text = ReadFileBytes(log);
    return text.starts_with(first) ? text.substr(first.size()) : "<the first line changed>";
  };
  AppendLogLine(log, 1234567, kEnglish, TimeAt(2026, 12, 22, 6, 35));
  AppendLogLine(log, 8, kEnglish, TimeAt(2026, 12, 22, 6, 36));
  EXPECT_EQ(after_first(), "") << "part of a line stayed";

  // Room again: the next line follows the last whole one.
  ASSERT_EQ(unlink((disk + "/filler").c_str()), 0);
  AppendLogLine(log, 8, kEnglish, TimeAt(2026, 12, 22, 6, 37));
  EXPECT_EQ(after_first(), "12/22/26 06:37AM Reclaimed 8 bytes\r\n");
}

// Only a log file is deleted: anything else under the log's name stays, and
// the deletion reports that it did not happen.
TEST(DeleteLog, LeavesWhatIsNoLogFile) {
  test::Sandbox box;
  const std::string fifo = box.Path("sweepling.log");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(DeleteLog(fifo));
  struct stat st {};
  EXPECT_TRUE(lstat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
  EXPECT_TRUE(DeleteLog(box.Path("missing.log"))) << "a log that is not there is gone";
}

}  // namespace
}  // namespace sweepling
