#include "log/log_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>

#include "platform/log_store.h"
#include "support/sandbox.h"

namespace sweepling {
namespace {

const LocaleSeparators kEnglish{".", ",", "/", ":"};
const LocaleSeparators kGerman{",", ".", ".", ":"};

std::tm LocalAt(int year, int month, int day, int hour, int minute) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_isdst = -1;
  return t;
}

std::chrono::system_clock::time_point TimeAt(int year, int month, int day, int hour, int minute) {
  std::tm t = LocalAt(year, month, day, hour, minute);
  return std::chrono::system_clock::from_time_t(std::mktime(&t));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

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

TEST(LogPathBeside, ReplacesOnlyTheLastExtensionOfTheName) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/app/prog.exe", "/opt/app/prog.log"},
      {"/opt/app/sweepling", "/opt/app/sweepling.log"},
      {"/opt/my.apps/sweepling", "/opt/my.apps/sweepling.log"},  // a dot in a folder stays
      {"/opt/app/prog.tar.gz", "/opt/app/prog.tar.log"},
      {"/opt/app/prog.", "/opt/app/prog.log"},
      {"prog", "prog.log"},
      {"/sweepling", "/sweepling.log"},
  };
  for (const auto& [exe, log] : cases) {
    SCOPED_TRACE(exe);
    EXPECT_EQ(LogPathBeside(exe), log);
  }
}

TEST(LogFileNameFor, StaysBesideAWritableExecutable) {
  test::Sandbox box;
  EXPECT_EQ(LogFileNameFor(box.Path("sweepling")), box.Path("sweepling.log"));
  EXPECT_EQ(LogFileNameFor(""), "")
      << "an unknown executable gives no log, not one in the working folder";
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
  EXPECT_EQ(ReadBytes(state + "/sweepling/sweepling.log"),
            "03/05/24 09:07AM Reclaimed 1,536 bytes\r\n");
}

TEST(ComposeLogLine, StampsTwelveHourLocalTimeWithTheLocalesSeparators) {
  struct Case {
    std::tm local;
    double total;
    LocaleSeparators seps;
    const char* expected;
  };
  const Case cases[] = {
      {LocalAt(1999, 6, 19, 22, 22), 1234567, kEnglish,
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes"},
      {LocalAt(1999, 6, 19, 9, 5), 0, kEnglish,
       "06/19/99 09:05AM Reclaimed 0 Bytes (Files In Use)"},
      {LocalAt(2000, 1, 1, 0, 0), 1, kEnglish, "01/01/00 12:00AM Reclaimed 1 bytes"},  // midnight
      {LocalAt(2009, 12, 31, 0, 59), 999, kEnglish, "12/31/09 12:59AM Reclaimed 999 bytes"},
      {LocalAt(2024, 7, 4, 12, 0), 1000, kEnglish,
       "07/04/24 12:00PM Reclaimed 1,000 bytes"},  // noon
      {LocalAt(2024, 7, 4, 11, 59), 5, kEnglish, "07/04/24 11:59AM Reclaimed 5 bytes"},
      {LocalAt(2024, 7, 4, 13, 1), 5, kEnglish, "07/04/24 01:01PM Reclaimed 5 bytes"},
      {LocalAt(2024, 7, 4, 23, 59), 5368709120.0, kGerman,
       "07.04.24 11:59PM Reclaimed 5.368.709.120 bytes"},
      {LocalAt(2024, 7, 4, 8, 30), 1234, LocaleSeparators{",", "\xC2\xA0", "-", "\xE2\x88\xB6"},
       "07-04-24 08\xE2\x88\xB6"
       "30AM Reclaimed 1\xC2\xA0"
       "234 bytes"},  // whole UTF-8 separators
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(ComposeLogLine(c.total, c.seps, c.local), c.expected);
  }
}

TEST(ParseLogText, SplitsLinesAndDetails) {
  using Lines = std::vector<LogLine>;
  const LogLine a{"06/19/99 10:22PM ", "Reclaimed 1,234,567 bytes"};
  const LogLine b{"06/20/99 08:01AM ", "Reclaimed 0 Bytes (Files In Use)"};
  struct Case {
    const char* name;
    std::string text;
    Lines expected;
  };
  const Case cases[] = {
      {"CR LF",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)\r\n",
       {a, b}},
      {"CR alone",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)\r",
       {a, b}},
      {"LF alone stays in the line", "x\ny Reclaimed\r\n", {{"x\ny ", "Reclaimed"}}},
      {"last line without an end",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20/99 08:01AM Reclaimed 0 Bytes (Files In "
       "Use)",
       {a, b}},
      {"Ctrl-Z inside ends the data",
       "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20\x1a/99 Reclaimed\r\nmore Reclaimed\r\n",
       {a, {"", "06/20"}}},
      {"Ctrl-Z at the end", "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n\x1a", {a}},
      {"Ctrl-Z first", std::string("\x1a") + "06/19/99 Reclaimed\r\n", {}},
      {"no R", "edited by hand\r\n", {{"", "edited by hand"}}},
      {"lower-case r only", "06/19/99 10:22PM reclaimed\r\n", {{"", "06/19/99 10:22PM reclaimed"}}},
      {"R first", "Reclaimed 5 bytes\r\n", {{"", "Reclaimed 5 bytes"}}},
      {"split at the first R", "a RR b R\r\n", {{"a ", "RR b R"}}},
      {"empty lines skipped",
       "\r\n\r\n06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\r\n\r\r\r\n",
       {a}},
      {"empty file", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Lines got = ParseLogText(c.text);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].date_time, c.expected[i].date_time) << i;
      EXPECT_EQ(got[i].details, c.expected[i].details) << i;
    }
  }
}

TEST(ReadLogLines, MissingFolderOrUnreadableFileReadsAsEmpty) {
  test::Sandbox box;
  EXPECT_TRUE(ReadLogLines(box.Path("missing.log")).empty());
  mkdir(box.Path("folder.log").c_str(), 0755);
  EXPECT_TRUE(ReadLogLines(box.Path("folder.log")).empty());
  EXPECT_FALSE(LogFileExists(box.Path("folder.log")));

  const std::string locked = box.Path("locked.log");
  WriteBytes(locked, "06/19/99 10:22PM Reclaimed 5 bytes\r\n");
  chmod(locked.c_str(), 0600);
  EXPECT_EQ(AsNobody([&] { return std::to_string(ReadLogLines(locked).size()); }), "0");
  EXPECT_EQ(ReadLogLines(locked).size(), 1u);
}

TEST(ReadLogLines, ReadsLinesOfAnyLength) {
  test::Sandbox box;
  const std::string details = "Reclaimed " + std::string(3 << 20, '7');
  WriteBytes(box.Path("long.log"), "x " + details + "\r\nshort Reclaimed\r\n");
  const std::vector<LogLine> lines = ReadLogLines(box.Path("long.log"));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].details, details);
  EXPECT_EQ(lines[1].date_time, "short ");
}

TEST(AppendLogLine, CreatesTheFileThenAddsUnderTheLastLine) {
  test::Sandbox box;
  const std::string log = box.Path("sweepling.log");
  AppendLogLine(log, 1234567, kEnglish, TimeAt(1999, 6, 19, 22, 22));
  EXPECT_EQ(ReadBytes(log), "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n");
  AppendLogLine(log, 0, kEnglish, TimeAt(1999, 6, 20, 0, 3));
  EXPECT_EQ(ReadBytes(log),
            "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
            "06/20/99 12:03AM Reclaimed 0 Bytes (Files In Use)\r\n");
  EXPECT_TRUE(LogFileExists(log));
  const std::vector<LogLine> lines = ReadLogLines(log);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].date_time, "06/20/99 12:03AM ");
  EXPECT_EQ(lines[1].details, "Reclaimed 0 Bytes (Files In Use)");
}

TEST(AppendLogLine, CutsTheFileAtTheFirstCtrlZAmongItsLast128Bytes) {
  const std::string line = "01/02/03 04:05AM Reclaimed 6 bytes\r\n";
  const std::string pad(200, 'x');
  struct Case {
    const char* name;
    std::string before;
    std::string after;
  };
  const Case cases[] = {
      {"no Ctrl-Z", "a\r\n", "a\r\n" + line},
      {"Ctrl-Z at the end", "a\r\n\x1a", "a\r\n" + line},
      {"first of several", "a\r\n\x1a junk \x1a\r\n", "a\r\n" + line},
      {"at the window's first byte", "b" + std::string("\x1a") + std::string(127, 'y'), "b" + line},
      {"just before the window", "b" + std::string("\x1a") + std::string(128, 'y'),
       "b" + std::string("\x1a") + std::string(128, 'y') + line},
      {"an early one is ignored, a late one counts", "c\x1a" + pad + "\x1a", "c\x1a" + pad + line},
      {"Ctrl-Z alone", "\x1a", line},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox box;
    const std::string log = box.Path("sweepling.log");
    WriteBytes(log, c.before);
    AppendLogLine(log, 6, kEnglish, TimeAt(2003, 1, 2, 4, 5));
    EXPECT_EQ(ReadBytes(log), c.after);
  }
}

TEST(AppendLogLine, LosesTheLineSilentlyWhenTheFileCannotBeWritten) {
  test::Sandbox box;
  WriteBytes(box.Path("file"), "");
  AppendLogLine(box.Path("file/sweepling.log"), 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_EQ(ReadBytes(box.Path("file")), "");

  mkdir(box.Path("folder.log").c_str(), 0755);
  AppendLogLine(box.Path("folder.log"), 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_FALSE(LogFileExists(box.Path("folder.log")));

  const std::string log = box.Path("root-only.log");
  WriteBytes(log, "a\r\n");
  chmod(log.c_str(), 0644);
  EXPECT_EQ(AsNobody([&] {
              AppendLogLine(log, 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
              return std::string("done");
            }),
            "done");
  EXPECT_EQ(ReadBytes(log), "a\r\n");
}

TEST(DeleteLog, RemovesTheFile) {
  test::Sandbox box;
  const std::string log = box.Path("sweepling.log");
  EXPECT_FALSE(LogFileExists(log));
  AppendLogLine(log, 5, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  ASSERT_TRUE(LogFileExists(log));
  EXPECT_TRUE(DeleteLog(log));
  EXPECT_FALSE(LogFileExists(log));
  EXPECT_TRUE(ReadLogLines(log).empty());
  AppendLogLine(log, 7, kEnglish, TimeAt(2003, 1, 2, 4, 5));
  EXPECT_EQ(ReadBytes(log), "01/02/03 04:05AM Reclaimed 7 bytes\r\n");
}

TEST(AppendLogLine, ProcessesAppendingAtOnceNeitherInterleaveNorLoseLines) {
  test::Sandbox box;
  const std::string log = box.Path("sweepling.log");
  WriteBytes(log, "start Reclaimed\r\n");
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
