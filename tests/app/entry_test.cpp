// The command line, through the built program itself, with no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

struct EntryCase {
  std::vector<std::string> args;
  bool silent;  // clears and ends; otherwise the window path is taken
};

TEST(EntryTest, FirstArgumentDecidesBetweenSilentClearAndWindow) {
  const EntryCase cases[] = {
      {{"/CLEAN"}, true},  {{"/clean"}, true},           {{"/Clean", "extra", "/x"}, true},
      {{"-CLEAN"}, false}, {{"other", "/CLEAN"}, false}, {{"/CLEANER"}, false},
      {{}, false},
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
    if (c.silent) {
      EXPECT_TRUE(run.exited);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.errors, "") << "no window, no platform plugin, no message";
      EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
    } else {
      // With no display, only the window path needs one: it says so and
      // what to type instead, and fails (never Qt's abort with its advice to
      // reinstall the program), which is how it shows that no clear ran.
      EXPECT_TRUE(run.exited);
      EXPECT_EQ(run.status, 1);
      EXPECT_EQ(run.errors,
                "sweepling: there is no display to show the window on. To clear without a "
                "window: sweepling /Clean; for the other switches: sweepling --help.\n");
      EXPECT_EQ(test::ListTree(box.temp()),
                (std::vector<std::string>{"a.tmp", "empty/", "sub/", "sub/b.tmp"}));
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
      {{"/clean", "x", "--dry-run"},
       "A clear would reclaim 2.94 KB (3,010 bytes), deleting 4 entries and keeping 0."},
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
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    std::vector<std::string> after = test::ListTree(box.path());
    after.erase(std::remove(after.begin(), after.end(), "sweepling"), after.end());
    std::vector<std::string> expected_after = before;
    expected_after.erase(std::remove(expected_after.begin(), expected_after.end(), "sweepling"),
                         expected_after.end());
    EXPECT_EQ(after, expected_after) << "nothing deleted, no settings, log or entry written";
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

}  // namespace
}  // namespace sweepling
