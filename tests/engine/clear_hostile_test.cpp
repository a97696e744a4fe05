// Scans and clears on trees that fight back: a process with few descriptors
// left, a FUSE mount whose server has stopped, folders of the user's own
// that the user locked. Each runs in a child process, so that a limit or a
// user change stays there and a hang can be cut short.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/clear.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "platform/locale.h"
#include "platform/temp_root.h"
#include "support/child_process.h"
#include "support/locked_tree.h"
#include "support/sandbox.h"
#include "support/tree.h"

extern char** environ;

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using Strings = std::vector<std::string>;

using test::kNobody;

struct Outcome {
  int status = -1;  // 0: the child ran to the end
  std::int64_t files = -1;
  std::int64_t folders = -1;
  double bytes = -1;
  double reclaimed = -1;
  std::int64_t files_after = -1;  // the scan after the clear
};

// Runs a scan, optionally a clear and a second scan of `root` in a child
// process after `prepare` (which says whether it worked), with `threads`
// threads. A child that has not ended after `deadline` is killed: it hung.
Outcome InChild(const std::string& root, unsigned threads, bool clear,
                const std::function<bool()>& prepare,
                std::chrono::seconds deadline = std::chrono::seconds(120)) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    // Only the result pipe stays open, so that a descriptor limit counts
    // what the walk itself uses.
    if (dup2(fds[1], 3) != 3) _exit(1);
    syscall(SYS_close_range, 4u, ~0u, 0u);
    Outcome out;
    if (prepare()) {
      const FolderStats before = RefreshStats(root, platform::LocaleSeparators{}, threads);
      out.files = before.files;
      out.folders = before.folders;
      out.bytes = before.bytes;
      if (clear) {
        NullProgress progress;
        const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
        out.reclaimed = ClearFolder(root, progress, in_use, threads);
        out.files_after = RefreshStats(root, platform::LocaleSeparators{}, threads).files;
      }
      out.status = 0;
    } else {
      out.status = 2;
    }
    _exit(write(3, &out, sizeof out) == sizeof out ? 0 : 1);
  }
  close(fds[1]);
  Outcome out;
  if (pid < 0) {
    close(fds[0]);
    return out;
  }
  const auto until = std::chrono::steady_clock::now() + deadline;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      close(fds[0]);
      out.status = 3;  // hung
      return out;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (read(fds[0], &out, sizeof out) != sizeof out) out.status = -1;
  close(fds[0]);
  return out;
}

// A chain 30 folders deep beside twenty folders of files, each with a
// sub-folder of its own.
std::uint64_t BuildLimitTree(const std::string& root) {
  test::BuildDeepTree(root, "chain", 30, 3);
  std::vector<test::TreeEntry> entries;
  std::uint64_t bytes = 30 * 3;
  for (int i = 0; i < 20; ++i) {
    const std::string dir = "mixed-" + std::to_string(i);
    for (int j = 0; j < 5; ++j) {
      entries.push_back(File(dir + "/f" + std::to_string(j), static_cast<std::uint64_t>(i + j)));
      bytes += static_cast<std::uint64_t>(i + j);
    }
    entries.push_back(File(dir + "/sub/g", 7));
    entries.push_back(File(dir + "/sub/h", 1));
    bytes += 8;
  }
  test::BuildTree(root, entries);
  return bytes;
}

// Running short of descriptors makes the walk close the ones it keeps and
// try again, never skip a folder.
TEST(ClearFolderHostile, FewDescriptorsStillCountAndClearEverything) {
  for (const rlim_t limit : {32, 16, 10}) {
    for (const unsigned threads : {1u, 4u}) {
      SCOPED_TRACE("limit " + std::to_string(limit) + ", " + std::to_string(threads) + " threads");
      test::Sandbox sandbox;
      const std::string root = sandbox.temp();
      const std::uint64_t bytes = BuildLimitTree(root);
      const Outcome out = InChild(root, threads, true, [limit] {
        rlimit rl{};
        getrlimit(RLIMIT_NOFILE, &rl);
        rl.rlim_cur = limit;
        return setrlimit(RLIMIT_NOFILE, &rl) == 0;
      });
      ASSERT_EQ(out.status, 0);
      EXPECT_EQ(out.files, 30 + 20 * 7);
      EXPECT_EQ(out.folders, 30 + 20 * 2);
      EXPECT_EQ(out.bytes, static_cast<double>(bytes));
      EXPECT_EQ(out.reclaimed, static_cast<double>(bytes));
      EXPECT_EQ(out.files_after, 0);
      EXPECT_EQ(test::ListTree(root), Strings{});
    }
  }
}

bool BecomeNobody() {
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The statistics count what a clear reaches: an ordinary user's own locked
// folders are read with the owner's permissions given back for the moment
// of the read only, and keep their modes.
TEST(ClearFolderHostile, TheScanCountsTheUsersOwnLockedFoldersAndChangesNoMode) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the tree to nobody";
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    const std::vector<test::FolderMode> modes =
        test::BuildLockedTreeOfNobody(root, {File("own/rw/k", 32), Folder("own/rw", 0600)});

    const Outcome scan = InChild(root, threads, false, BecomeNobody);
    ASSERT_EQ(scan.status, 0);
    // Everything but what lies in the other user's closed folder.
    EXPECT_EQ(scan.files, 7);
    EXPECT_EQ(scan.folders, 10);
    EXPECT_EQ(scan.bytes, 1 + 2 + 4 + 8 + 16 + 32 + 128);
    for (const auto& m : modes) EXPECT_EQ(ModeOf(root + "/" + m.path), m.mode) << m.path;

    // The clear takes the user's own files; the other user's stay.
    const Outcome cleared = InChild(root, threads, true, BecomeNobody);
    ASSERT_EQ(cleared.status, 0);
    EXPECT_EQ(cleared.files, scan.files);
    EXPECT_EQ(cleared.bytes, scan.bytes);
    EXPECT_EQ(cleared.reclaimed, 1 + 2 + 4 + 8 + 16 + 32);
    EXPECT_EQ(cleared.files_after, 1);
    EXPECT_EQ(test::ListTree(root),
              (Strings{"foreign-open/", "foreign-open/kept", "foreign/", "foreign/kept"}));
  }
}

bool MountedAt(const std::string& path, dev_t parent_device) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_dev != parent_device;
}

// A bindfs server in the foreground, so that its process id is the
// server's; stopped, it answers nothing. Let go, it goes on, ends and
// leaves no mount behind.
struct FuseServer {
  pid_t pid = -1;
  std::string target;
  FuseServer() = default;
  FuseServer(const FuseServer&) = delete;
  FuseServer& operator=(const FuseServer&) = delete;
  ~FuseServer() {
    if (pid <= 0) return;
    kill(pid, SIGCONT);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    umount2(target.c_str(), MNT_DETACH);
  }
  // Mounts `source` at `target` with no attribute cache (every question goes
  // to the server); false when it could not.
  bool Start(const std::string& source, const std::string& mount_point) {
    target = mount_point;
    struct stat before {};
    if (stat(target.c_str(), &before) != 0) return false;
    std::vector<std::string> argv = {"bindfs", "-f",  "-o", "attr_timeout=0,entry_timeout=0",
                                     source,   target};
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawn(&pid, "/usr/bin/bindfs", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      pid = -1;
      return false;
    }
    const auto mounted = [&] {
      struct stat now {};
      return stat(target.c_str(), &now) == 0 && now.st_dev != before.st_dev;
    };
    for (int wait = 0; wait < 500 && !mounted(); ++wait) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return mounted();
  }
};

// Skips the test where FUSE mounts cannot be made; otherwise leaves this
// process in a mount namespace of its own.
#define SKIP_UNLESS_FUSE_MOUNTS()                                                        \
  do {                                                                                   \
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount";                           \
    if (access("/usr/bin/bindfs", X_OK) != 0) GTEST_SKIP() << "bindfs is not installed"; \
    if (access("/dev/fuse", R_OK | W_OK) != 0) GTEST_SKIP() << "no /dev/fuse here";      \
    if (unshare(CLONE_NEWNS) != 0 ||                                                     \
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {               \
      GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(errno);        \
    }                                                                                    \
  } while (false)

// A FUSE file system mounted inside the root whose server is stopped: the
// kernel would wait for it for ever on any question about the mount. The
// walk knows the mount from the mount table and never asks.
TEST(ClearFolderHostile, AStoppedFuseMountInsideTheRootNeitherHangsNorGoes) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string outside = sandbox.Path("outside");
  test::BuildTree(sandbox.path(), {File("outside/a", 5), File("outside/sub/b", 6)});
  test::BuildTree(root, {Folder("mnt"), File("other", 3), File("x/y/f", 4), Folder("deep/er/mnt")});
  SKIP_UNLESS_FUSE_MOUNTS();
  struct stat root_st {};
  ASSERT_EQ(stat(root.c_str(), &root_st), 0);

  FuseServer servers[2];
  const std::string targets[2] = {root + "/mnt", root + "/deep/er/mnt"};
  for (int i = 0; i < 2; ++i) {
    if (!servers[i].Start(outside, targets[i])) GTEST_SKIP() << "bindfs could not mount here";
  }
  for (const FuseServer& s : servers) ASSERT_EQ(kill(s.pid, SIGSTOP), 0);

  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::BuildTree(root, {File("other", 3), File("x/y/f", 4)});
    const Outcome out = InChild(
        root, threads, true, [] { return true; }, std::chrono::seconds(60));
    ASSERT_NE(out.status, 3) << "the walk hung on the stopped mount";
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(out.files, 2);
    EXPECT_EQ(out.folders, 2 + 2);  // x, x/y, deep, deep/er
    EXPECT_EQ(out.bytes, 7);
    EXPECT_EQ(out.reclaimed, 7);
  }
  for (const FuseServer& s : servers) kill(s.pid, SIGCONT);
  // The mounts and what they show stay.
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    EXPECT_TRUE(MountedAt(target, root_st.st_dev));
    struct stat st {};
    EXPECT_EQ(lstat((target + "/sub/b").c_str(), &st), 0);
  }
  EXPECT_EQ(test::ListTree(outside), (Strings{"a", "sub/", "sub/b"}));
}

// The root itself on a FUSE file system whose server is stopped: opening it
// would wait for ever. The root is refused as one that does not answer, and
// the statistics, the clear and the judgement alone each end, at once
// together, without touching what the mount shows.
TEST(ClearFolderHostile, ARootOnAStoppedFuseMountIsRefusedAndNothingHangs) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string outside = sandbox.Path("outside");
  test::BuildTree(sandbox.path(), {File("outside/a", 5), File("outside/sub/b", 6)});
  SKIP_UNLESS_FUSE_MOUNTS();
  FuseServer server;
  if (!server.Start(outside, root)) GTEST_SKIP() << "bindfs could not mount here";
  ASSERT_EQ(platform::TempRootProblem(root), "") << "a running server answers";
  ASSERT_EQ(kill(server.pid, SIGSTOP), 0);

  // Each is given a fifth of a second for an answer, not the program's ten,
  // which a stopped server never gives either; a minute means it hung (and
  // the server goes on, so that the test can end).
  constexpr std::chrono::milliseconds kAnswerWait{200};
  auto problem = std::async(std::launch::async,
                            [&] { return platform::TempRoot(root, kAnswerWait).problem(); });
  auto stats = std::async(std::launch::async, [&] {
    return RefreshStats(root, platform::LocaleSeparators{}, 0, kAnswerWait);
  });
  auto reclaimed = std::async(std::launch::async, [&] {
    NullProgress progress;
    ClearOptions options;
    options.root_answer_wait = kAnswerWait;
    return ClearFolder(root, progress, options);
  });
  bool hung = false;
  hung |= problem.wait_for(std::chrono::seconds(60)) != std::future_status::ready;
  hung |= stats.wait_for(std::chrono::seconds(1)) != std::future_status::ready;
  hung |= reclaimed.wait_for(std::chrono::seconds(1)) != std::future_status::ready;
  if (hung) {
    kill(server.pid, SIGCONT);
    FAIL() << "a walk of the stopped root hung";
  }
  EXPECT_EQ(problem.get(), "\"" + root +
                               "\" does not answer: the file system it lies on has stopped "
                               "responding.");
  EXPECT_EQ(stats.get().contents_text, "0 Files, 0 Folders");
  EXPECT_EQ(reclaimed.get(), 0.0);
  ASSERT_EQ(kill(server.pid, SIGCONT), 0);
  EXPECT_EQ(test::ListTree(outside), (Strings{"a", "sub/", "sub/b"}));
}

}  // namespace
}  // namespace sweepling
