// The log file where only POSIX can show it: an ordinary user's permissions
// and several processes at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "log/log_file.h"
#include "log_test_util.h"
#include "platform/file_io.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::kEnglish;
using test::ReadFileBytes;
using test::TimeAt;
using test::WriteFileBytes;

// Runs `work` in a child with the identity of an ordinary user (nobody), and
// returns what it wrote to its result, or "<child failed>".
std::string AsNobody(const std::function<std::string()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return "<pipe failed>";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    const std::string result = work();
    const bool written =
        write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    _exit(written ? 0 : 3);
  }
  close(fds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "<child failed>";
}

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

TEST(LogFileNameFor, FallbackFolderIsCreatedByTheFirstAppend) {
  test::Sandbox box;
  const std::string state = box.Path("home/.local/state");
  ASSERT_EQ(chown(state.c_str(), 65534, 65534), 0);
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
      platform::LockedAppendFile(log).Append("\x1a");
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

}  // namespace
}  // namespace sweepling
