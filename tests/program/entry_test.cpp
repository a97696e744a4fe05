// The command line, through the built program itself, with no display.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

enum class Taken { kSilent, kWindow, kUsageError };

struct EntryCase {
  std::vector<std::string> args;
  Taken taken;
  std::string problem = {};  // kUsageError: the first line on standard error
};

TEST(EntryTest, FirstArgumentDecidesAndAMistypedSwitchIsAnError) {
  const EntryCase cases[] = {
      {{"/CLEAN"}, Taken::kSilent},
      {{"/clean"}, Taken::kSilent},
      {{"/Clean", "/CLEAN"}, Taken::kSilent},
      {{"other", "/CLEAN"},
       Taken::kUsageError,
       "sweepling: unexpected argument 'other': the folder is chosen by Temp (Temp=DIR "
       "sweepling /Clean)"},
      {{"/some/dir"},
       Taken::kUsageError,
       "sweepling: unexpected argument '/some/dir': the folder is chosen by Temp (Temp=DIR "
       "sweepling /Clean)"},
      {{"/CLEANER"}, Taken::kUsageError, "sweepling: unknown option '/CLEANER'"},
      {{"/Clean2"}, Taken::kUsageError, "sweepling: unknown option '/Clean2'"},
      {{}, Taken::kWindow},
      {{"--foo"}, Taken::kUsageError, "sweepling: unknown option '--foo'"},
      {{"--dryrun"}, Taken::kUsageError, "sweepling: unknown option '--dryrun'"},
      {{"-v"}, Taken::kUsageError, "sweepling: unknown option '-v'"},
      {{"-CLEAN"}, Taken::kUsageError, "sweepling: unknown option '-CLEAN'"},
      {{"other", "--Help"}, Taken::kUsageError, "sweepling: unknown option '--Help'"},
      {{"/Clean", "--DRY-RUN"}, Taken::kUsageError, "sweepling: unknown option '--DRY-RUN'"},
      // An escape sequence in it is shown, never sent to the terminal.
      {{"-\x1b[2J"}, Taken::kUsageError, "sweepling: unknown option '-\\x1b[2J'"},
      {{"/Clean", "/some/dir"},
       Taken::kUsageError,
       "sweepling: unexpected argument '/some/dir': the folder is chosen by Temp (Temp=DIR "
       "sweepling /Clean)"},
      {{"/Clean", "extra"},
       Taken::kUsageError,
       "sweepling: unexpected argument 'extra': the folder is chosen by Temp (Temp=DIR "
       "sweepling /Clean)"},
      {{"--dry-run", "/tmp"},
       Taken::kUsageError,
       "sweepling: unexpected argument '/tmp': the folder is chosen by Temp (Temp=DIR "
       "sweepling /Clean)"},
  };
  for (const EntryCase& c : cases) {
    std::string label;
    for (const std::string& a : c.args) label += "[" + a + "]";
    SCOPED_TRACE(label);
    test::Sandbox box;
    test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::File("sub/b.tmp", 10),
                                 test::Folder("empty")});

    const test::ProgramRun run =
        test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), c.args);
    EXPECT_TRUE(run.exited);
    const std::vector<std::string> untouched{"a.tmp", "empty/", "sub/", "sub/b.tmp"};
    switch (c.taken) {
      case Taken::kSilent:
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.errors, "") << "no window, no platform plugin, no message";
        EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
        break;
      case Taken::kWindow:
        // With no display, only the window path needs one: it says so and
        // what to type instead, and fails (never Qt's abort with its advice
        // to reinstall the program), which is how it shows that no clear ran.
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors,
                  "sweepling: there is no display to show the window on. To clear without a "
                  "window: sweepling /Clean; for the other switches: sweepling --help.\n");
        EXPECT_EQ(test::ListTree(box.temp()), untouched);
        break;
      case Taken::kUsageError:
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.errors,
                  c.problem + "\nUsage: sweepling [/Clean | --dry-run | --help | --version]\n");
        EXPECT_EQ(test::ListTree(box.temp()), untouched) << "nothing cleared";
        break;
    }
  }
}

// A display that is named but does not answer (a DISPLAY left over from an
// ssh session) is said so too, never with Qt's abort.
TEST(EntryTest, ADisplayThatDoesNotAnswerIsSaidSo) {
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("a.tmp", 3000)});
  test::RunOptions options;
  options.display = ":9999";  // no X server listens there
  const test::ProgramRun run =
      test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {}, options);
  EXPECT_TRUE(run.exited) << "not ended by Qt's abort";
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("sweepling: there is no display to show the window on. To clear "
                            "without a window: sweepling /Clean; for the other switches: "
                            "sweepling --help.\n"),
            std::string::npos)
      << run.errors;
  EXPECT_EQ(run.errors.find("Reinstalling"), std::string::npos) << run.errors;
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{"a.tmp"});
}

// The switches that answer in text need no display, print on standard
// output, and leave the folder and the settings alone.
TEST(EntryTest, HelpVersionAndDryRunPrintWithoutADisplay) {
  struct TextCase {
    std::vector<std::string> args;
    std::string expected;  // a part of standard output
  };
  const TextCase cases[] = {
      {{"--help"}, "Usage: sweepling [/Clean | --dry-run | --help | --version]"},
      {{"-h", "ignored"}, "--dry-run"},
      {{"--version"}, "Sweepling " SWEEPLING_VERSION "\n"},
      {{"--dry-run"}, "delete\tfile\t3000\t-\t"},
      {{"/clean", "--dry-run"}, "delete\tfolder\t0\t-\t"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    test::Sandbox box;
    test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::File("sub/b.tmp", 10),
                                 test::Folder("empty")});
    const std::vector<std::string> before = test::ListTree(box.path());
    const std::string out = box.Path("stdout");
    test::RunOptions options;
    options.output = out;
    const test::ProgramRun run =
        test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), c.args, options);
    const std::string printed = test::ReadFileBytes(out);
    std::remove(out.c_str());
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    // The preview's summary goes to standard error, out of the data.
    EXPECT_EQ(run.errors, c.args.back() == "--dry-run"
                              ? "A clear would reclaim 2.94 KB (3,010 bytes), deleting 4 entries "
                                "and keeping 0.\n"
                              : "");
    EXPECT_EQ(printed.find("A clear would"), std::string::npos) << printed;
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    // The program and its window module, which the run put there.
    const auto without_program = [](std::vector<std::string> files) {
      for (const char* name : {"sweepling", "sweepling-window.so"}) {
        files.erase(std::remove(files.begin(), files.end(), name), files.end());
      }
      return files;
    };
    EXPECT_EQ(without_program(test::ListTree(box.path())), without_program(before))
        << "nothing deleted, no settings, log or entry written";
  }
}

// Where strace is, or empty when it is missing or cannot trace here (a
// container that forbids ptrace).
std::string StracePath() {
  for (const char* path : {"/usr/bin/strace", "/bin/strace"}) {
    const std::string probe = std::string(path) + " -qq -e trace=none -o /dev/null /bin/true";
    if (std::system(probe.c_str()) == 0) return path;
  }
  return {};
}

// The program run under strace, with the system calls `calls` written to
// `trace`. LeakSanitizer cannot work under ptrace: a sanitized build's run
// leaves it out.
test::ProgramRun RunTraced(const std::string& strace, const std::string& calls,
                           const std::string& trace, const std::vector<std::string>& program) {
  const char* before = std::getenv("ASAN_OPTIONS");
  const std::string saved = before != nullptr ? before : "";
  setenv("ASAN_OPTIONS", (saved.empty() ? "" : saved + ":").append("detect_leaks=0").c_str(), 1);
  std::vector<std::string> args = {"-f", "-qq", "-e", "trace=" + calls, "-o", trace};
  args.insert(args.end(), program.begin(), program.end());
  test::ProgramRun run = test::RunProgram(strace, args);
  if (before != nullptr) {
    setenv("ASAN_OPTIONS", saved.c_str(), 1);
  } else {
    unsetenv("ASAN_OPTIONS");
  }
  return run;
}

// The log-on clear does the clear's own work only: no statistics before it
// or after it, which no window would show. Each file is examined by one
// statx (the clear needs its size, identity and times), each folder by one
// when it is listed and one when it is removed (that the name is still the
// folder listed, and not one in use); the scans before and after the clear
// examined every entry once or twice more.
TEST(EntryTest, SilentClearExaminesEachFileOnce) {
  const std::string strace = StracePath();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace here";
  test::Sandbox box;
  std::vector<test::TreeEntry> tree;
  std::map<std::string, int> files;    // name: statx calls naming it
  std::map<std::string, int> folders;  // the same
  for (int f = 0; f < 8; ++f) {
    const std::string folder = "sw-folder-" + std::to_string(f);
    folders[folder] = 0;
    for (int i = 0; i < 25; ++i) {
      const std::string name = "sw-file-" + std::to_string(f) + "-" + std::to_string(i);
      tree.push_back(test::File(folder + "/" + name, 10));
      files[name] = 0;
    }
  }
  test::BuildTree(box.temp(), tree);
  const std::string trace = box.Path("statx.trace");
  const test::ProgramRun run = RunTraced(
      strace, "statx", trace, {test::InstallProgram(box, SWEEPLING_EXECUTABLE), "/Clean"});
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});

  // Lines such as: 1234  statx(5, "sw-file-0-1", AT_STATX_DONT_SYNC|..., ...) = 0
  std::ifstream lines(trace);
  std::string line;
  while (std::getline(lines, line)) {
    const std::size_t open = line.find("statx(");
    const std::size_t quote = open == std::string::npos ? open : line.find('"', open);
    if (quote == std::string::npos) continue;
    const std::size_t end = line.find('"', quote + 1);
    const std::string name = line.substr(quote + 1, end - quote - 1);
    if (auto it = files.find(name); it != files.end()) ++it->second;
    if (auto it = folders.find(name); it != folders.end()) ++it->second;
  }
  for (const auto& [name, calls] : files) EXPECT_EQ(calls, 1) << name;
  for (const auto& [name, calls] : folders) {
    EXPECT_GE(calls, 1) << name;
    EXPECT_LE(calls, 2) << name;
  }
}

// The log-on clear of an empty folder has nothing to delete, so nothing in
// use to keep: it reads no other process (the in-use snapshot lists /proc),
// which was most of its time. A folder with a file in it is read as before.
TEST(EntryTest, SilentClearOfAnEmptyFolderReadsNoProcess) {
  const std::string strace = StracePath();
  if (strace.empty()) GTEST_SKIP() << "strace cannot trace here";
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty" : "one file");
    test::Sandbox box;
    if (!empty) test::BuildTree(box.temp(), {test::File("a.tmp", 30)});
    const std::string trace = box.Path("open.trace");
    const test::ProgramRun run = RunTraced(
        strace, "openat", trace, {test::InstallProgram(box, SWEEPLING_EXECUTABLE), "/Clean"});
    ASSERT_TRUE(run.exited);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
    const std::string opens = test::ReadFileBytes(trace);
    EXPECT_EQ(opens.find("openat(AT_FDCWD, \"/proc\", ") == std::string::npos, empty) << opens;
  }
}

// The switches that show no window never load the window toolkit: the
// dynamic loader, asked to tell every file it loads, names none of Qt's
// libraries nor the window's module. The window itself loads both (here it
// then finds no display), which shows that the loader's account is read.
// ICU is loaded only where a collation is needed: for the preview's order
// of folders whose names go past ASCII (ASCII names are ordered without it
// in most languages), and by the window's toolkit.
TEST(EntryTest, OnlyTheWindowLoadsTheToolkit) {
  enum class Tree { kOneFile, kAsciiFolders, kFoldersPastAscii };
  struct LoadCase {
    std::vector<std::string> args;
    Tree tree;
    bool window;
    bool icu;
  };
  const LoadCase cases[] = {{{"/Clean"}, Tree::kOneFile, false, false},
                            {{"/Clean"}, Tree::kFoldersPastAscii, false, false},
                            {{"--dry-run"}, Tree::kOneFile, false, false},
                            {{"--dry-run"}, Tree::kAsciiFolders, false, false},
                            {{"--dry-run"}, Tree::kFoldersPastAscii, false, true},
                            {{"--help"}, Tree::kOneFile, false, false},
                            {{"--version"}, Tree::kOneFile, false, false},
                            {{"/clean", "--dry-run"}, Tree::kOneFile, false, false},
                            {{}, Tree::kOneFile, true, true}};
  for (const LoadCase& c : cases) {
    SCOPED_TRACE((c.args.empty() ? "(window)" : c.args.front()) + " on tree " +
                 std::to_string(static_cast<int>(c.tree)));
    test::Sandbox box;
    switch (c.tree) {
      case Tree::kOneFile:
        test::BuildTree(box.temp(), {test::File("a.tmp", 30)});
        break;
      case Tree::kAsciiFolders:
        test::BuildTree(box.temp(), {test::File("a/1.tmp", 30), test::File("B b/2.tmp", 30)});
        break;
      case Tree::kFoldersPastAscii:
        test::BuildTree(box.temp(), {test::File("a/1.tmp", 30), test::File("\xC3\xA9/2.tmp", 30)});
        break;
    }
    const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
    setenv("LD_DEBUG", "files", 1);
    const test::ProgramRun run = test::RunProgram(exe, c.args);
    unsetenv("LD_DEBUG");
    ASSERT_TRUE(run.exited);
    EXPECT_NE(run.errors.find("file=libstdc++.so"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("libQt6") != std::string::npos, c.window) << run.errors;
    EXPECT_EQ(run.errors.find("sweepling-window.so") != std::string::npos, c.window) << run.errors;
    EXPECT_EQ(run.errors.find("file=libicu") != std::string::npos, c.icu) << run.errors;
  }
}

// The guard: a root that is no temporary folder is left alone, and the
// log-on clear says why and fails.
TEST(EntryTest, SilentClearRefusesARootThatIsNoTemporaryFolder) {
  test::Sandbox box;
  const std::string home = box.Path("home");
  test::BuildTree(home, {test::File("precious.txt", 100)});
  setenv("Temp", home.c_str(), 1);

  const test::ProgramRun run =
      test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"/CLEAN"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("home folder"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Nothing was cleared"), std::string::npos) << run.errors;
  const std::vector<std::string> left = test::ListTree(home);
  EXPECT_NE(std::find(left.begin(), left.end(), "precious.txt"), left.end());

  // The preview refuses it the same way.
  const test::ProgramRun preview =
      test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"--dry-run"});
  EXPECT_TRUE(preview.exited);
  EXPECT_EQ(preview.status, 1);
  EXPECT_EQ(preview.errors, run.errors);
}

// On a terminal /Clean says in one line what the clear did, from its own
// totals; to a file (and at log-on) it says nothing. A refused folder gives
// its reason on standard error only, and a usage error its status 2.
TEST(EntryTest, SilentClearSummarisesOnATerminalOnly) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  const auto build = [&] {
    test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::File("sub/b.tmp", 10),
                                 test::Folder("empty"), test::File("held/open.tmp", 20)});
  };
  const std::string held = box.temp() + "/held/open.tmp";
  build();
  {
    test::HoldingChild holder([&] { return ::open(held.c_str(), O_RDONLY) >= 0; });
    ASSERT_TRUE(holder.ready());
    test::RunOptions on_terminal;
    on_terminal.terminal = true;
    const test::ProgramRun run = test::RunProgram(exe, {"/Clean"}, on_terminal);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.terminal,
              "Reclaimed 2.94 KB (3,010 bytes), deleted 4 entries and kept 2 (1 in use, 1 "
              "holding entries that stay).\r\n");
  }
  EXPECT_EQ(test::ListTree(box.temp()), (std::vector<std::string>{"held/", "held/open.tmp"}));

  build();
  test::RunOptions to_file;
  to_file.output = box.Path("stdout");
  const test::ProgramRun quiet = test::RunProgram(exe, {"/Clean"}, to_file);
  EXPECT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.errors, "");
  EXPECT_EQ(test::ReadFileBytes(to_file.output), "") << "not a terminal: nothing";
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});

  test::RunOptions on_terminal;
  on_terminal.terminal = true;
  const test::ProgramRun empty = test::RunProgram(exe, {"/Clean"}, on_terminal);
  EXPECT_EQ(empty.terminal, "Reclaimed 0 Bytes (0 bytes), deleted 0 entries and kept 0.\r\n");

  const std::string home = box.Path("home");
  setenv("Temp", home.c_str(), 1);
  const test::ProgramRun refused = test::RunProgram(exe, {"/Clean"}, on_terminal);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.terminal, "");
  EXPECT_NE(refused.errors.find("Nothing was cleared"), std::string::npos) << refused.errors;

  const test::ProgramRun usage = test::RunProgram(exe, {"/Clean", "--verbose"}, on_terminal);
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.terminal, "");
}

// The preview of an unchanged folder is the same bytes every time, however
// its threads would race, and holds nothing but the entries' lines: five
// fields each, the summary apart on standard error.
TEST(EntryTest, ThePreviewOfAnUnchangedFolderIsTheSameBytes) {
  test::Sandbox box;
  std::vector<test::TreeEntry> entries;
  for (int i = 0; i < 30; ++i) {
    for (int j = 0; j < 40; ++j) {
      entries.push_back(test::File("folder-" + std::to_string(i) + "/f-" + std::to_string(j), 1));
    }
    entries.push_back(test::Folder("folder-" + std::to_string(i) + "/empty"));
  }
  test::BuildTree(box.temp(), entries);
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  std::string first;
  for (int run_number = 0; run_number < 4; ++run_number) {
    SCOPED_TRACE(run_number);
    test::RunOptions options;
    options.output = box.Path("preview");
    const test::ProgramRun run = test::RunProgram(exe, {"--dry-run"}, options);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors,
              "A clear would reclaim 1.17 KB (1,200 bytes), deleting 1,260 entries and keeping "
              "0.\n");
    const std::string text = test::ReadFileBytes(options.output);
    std::size_t lines = 0;
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
      const std::string line = text.substr(at, end - at);
      EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
      EXPECT_EQ(line.rfind(box.temp() + "/", line.rfind('\t') + 1), line.rfind('\t') + 1) << line;
      ++lines;
    }
    EXPECT_EQ(lines, 1260u);
    if (run_number == 0) {
      first = text;
    } else {
      EXPECT_TRUE(text == first) << "the lines differ from the first preview's";
    }
  }
  EXPECT_EQ(test::ListTree(box.temp()).size(), 30u * 42u) << "nothing deleted";
}

// Root's log-on clear of a shared folder such as /tmp leaves what other
// users put there, and tells a terminal why.
TEST(EntryTest, RootsClearOfAStickyFolderLeavesOtherUsersEntries) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  test::Sandbox box;
  test::BuildTree(box.temp(), {test::File("mine", 10), test::File("theirs", 20),
                               test::File("their-folder/inside", 40), test::File("own/f", 80)});
  for (const char* path : {"/theirs", "/their-folder", "/their-folder/inside", "/own/f"}) {
    ASSERT_EQ(::chown((box.temp() + path).c_str(), test::kNobody, test::kNobody), 0) << path;
  }
  ASSERT_EQ(::chmod(box.temp().c_str(), 01777), 0);
  test::RunOptions on_terminal;
  on_terminal.terminal = true;
  const test::ProgramRun run =
      test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"/Clean"}, on_terminal);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.terminal,
            "Reclaimed 90 Bytes (90 bytes), deleted 3 entries and kept 2 (2 owned by other "
            "users).\r\n");
  // Another user's file in a folder of root's own without the sticky bit
  // goes, as before.
  EXPECT_EQ(test::ListTree(box.temp()),
            (std::vector<std::string>{"their-folder/", "their-folder/inside", "theirs"}));
}

}  // namespace
}  // namespace sweepling
