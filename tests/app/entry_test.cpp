// The command line, through the built program itself, with no display.
#include <fcntl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

extern char** environ;

namespace sweepling {
namespace {

struct RunResult {
  bool exited = false;  // ended by exit(), not by a signal or the timeout
  int status = -1;
  std::string errors;  // standard error
};

// Runs `program` with `args` in the current environment less every way to
// reach a display, collecting standard error and writing standard output to
// `output`; stops it after 30 s.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::string& output = "/dev/null") {
  std::vector<std::string> env_text;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string text = *e;
    const std::string name = text.substr(0, text.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
        name == "XDG_SESSION_TYPE") {
      continue;
    }
    env_text.push_back(text);
  }
  std::vector<char*> envp;
  for (std::string& text : env_text) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::vector<std::string> arg_text{program};
  arg_text.insert(arg_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& text : arg_text) argv.push_back(text.data());
  argv.push_back(nullptr);

  RunResult result;
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDERR_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipe_fds[1]);
  if (spawned != 0) {
    close(pipe_fds[0]);
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  char buffer[4096];
  for (;;) {
    pollfd p{pipe_fds[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      result.errors.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(pipe_fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  result.exited = WIFEXITED(status);
  result.status = result.exited ? WEXITSTATUS(status) : -1;
  return result;
}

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

    const RunResult run = RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), c.args);
    if (c.silent) {
      EXPECT_TRUE(run.exited);
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.errors, "") << "no window, no platform plugin, no message";
      EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
    } else {
      // With no display, only the window path needs one: Qt's platform
      // plugin gives up, which is how it shows that no silent clear ran.
      EXPECT_FALSE(run.exited && run.status == 0);
      EXPECT_NE(run.errors.find("platform plugin"), std::string::npos) << run.errors;
      EXPECT_EQ(test::ListTree(box.temp()),
                (std::vector<std::string>{"a.tmp", "empty/", "sub/", "sub/b.tmp"}));
    }
  }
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
      {{"/clean", "x", "--dry-run"}, "A clear would reclaim 2.94 KB (3,010 bytes), deleting 4 entries and keeping 0."},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.args.front());
    test::Sandbox box;
    test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::File("sub/b.tmp", 10),
                                 test::Folder("empty")});
    const std::vector<std::string> before = test::ListTree(box.path());
    const std::string out = box.Path("stdout");
    const RunResult run = RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), c.args, out);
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

  const RunResult run = RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"/CLEAN"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("home folder"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("Nothing was cleared"), std::string::npos) << run.errors;
  const std::vector<std::string> left = test::ListTree(home);
  EXPECT_NE(std::find(left.begin(), left.end(), "precious.txt"), left.end());

  // The preview refuses it the same way.
  const RunResult preview =
      RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"--dry-run"});
  EXPECT_TRUE(preview.exited);
  EXPECT_EQ(preview.status, 1);
  EXPECT_EQ(preview.errors, run.errors);
}

}  // namespace
}  // namespace sweepling
