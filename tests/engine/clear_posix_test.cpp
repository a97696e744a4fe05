// Clearing real trees with what only POSIX file systems have: links, FIFOs,
// any byte in a name, paths beyond PATH_MAX, permissions enforced against an
// ordinary user, bind mounts, and folders swapped while the clear runs.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/clear.h"
#include "engine/stats.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/posix/walker.h"
#include "support/child_process.h"
#include "support/locked_tree.h"
#include "support/mounts.h"
#include "support/progress.h"
#include "support/sandbox.h"
#include "support/stop_and_join.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::Fifo;
using test::File;
using test::Folder;
using test::Symlink;
using Strings = std::vector<std::string>;

using test::kNobody;

// Gives the permission bits together with set-id and sticky bits, without following a link. The
// lstat result is not checked: for a missing path the zeroed struct yields 0, which matches none
// of the modes expected below.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  lstat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The count includes the entries for the folder itself and its parent, and the descriptor opendir
// uses. That surplus is the same at each call, so only differences between two counts mean
// anything.
int OpenDescriptors() {
  int count = 0;
  if (DIR* dir = opendir("/proc/self/fd")) {
    while (readdir(dir) != nullptr) ++count;
    closedir(dir);
  }
  return count;
}

TEST(ClearFolderPosix, OddEntriesGoAndWhatLinksPointAtStays) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string outside = sandbox.Path("outside");
  // The link targets lie in the sandbox but outside the root, so a clear that followed a link
  // would change the listing taken next.
  test::BuildTree(sandbox.path(), {File("outside/file", 50), File("outside/sub/deep", 60)});
  const Strings outside_before = test::ListTree(outside);
  test::BuildTree(root, {
                            Fifo("fifo"),
                            Fifo("dir/fifo"),
                            File("with blank", 1),
                            File("new\nline", 2),
                            File("bytes \xff\xfe\x80", 3),
                            File("folder \n\xc3\x28/inside", 4),
                            Symlink("to-folder", outside),
                            Symlink("to-file", outside + "/file"),
                            Symlink("dir/up", "../.."),
                            Symlink("dangling", "nowhere"),
                            Symlink("loop", "loop"),
                        });
  // A link's size is the length of its text: the path of outside twice, 5 for "/file", 5 for
  // "../..", 7 for "nowhere" and 4 for "loop".
  const std::uint64_t link_bytes =
      outside.size() + outside.size() + 5 + 5 + 7 + 4;  // the text each link holds

  const FolderStats stats = RefreshStats(root, platform::LocaleSeparators{});
  // The 11 are two FIFOs, four regular files and five links; a link to a folder counts as a file.
  // The regular files add up to 1 + 2 + 3 + 4 = 10 bytes, and the FIFOs add nothing.
  EXPECT_EQ(stats.contents_text, "11 Files, 2 Folders");
  EXPECT_EQ(stats.bytes, static_cast<double>(10 + link_bytes));

  NullProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), static_cast<double>(10 + link_bytes));
  EXPECT_EQ(test::ListTree(root), Strings{});
  EXPECT_EQ(test::ListTree(outside), outside_before);
}

// Each level adds a name of 30 characters and a slash, so 300 levels make 9300 characters below
// the root. A path that long cannot be passed to a system call whole, so the tree has to be walked
// in steps.
TEST(ClearFolderPosix, TreesDeeperThanPathMax) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  constexpr int kDepth = 300;
  const std::string name = "deeper-folder-" + std::string(16, 'x');
  const std::string deepest = root + "/" + test::BuildDeepTree(root, name, kDepth, 3);
  // Guards the point of the test: with a shorter path everything below would pass without reaching
  // the limit.
  ASSERT_GT(deepest.size(), static_cast<std::size_t>(PATH_MAX));

  const FolderStats stats = RefreshStats(root, platform::LocaleSeparators{});
  EXPECT_EQ(stats.files, kDepth);
  EXPECT_EQ(stats.folders, kDepth);

  {
    // The cache keeps no more descriptors than the budget the descriptor
    // limit leaves, and a walk back up and down again still reaches every
    // level.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    const int budget = static_cast<int>(platform::posix::DescriptorBudget(limit.rlim_cur));
    // Taken before the session exists, so the difference below is what the session itself keeps
    // open.
    const int before = OpenDescriptors();
    platform::FolderSession session(root, platform::FolderSession::Mode::kRead);
    int seen = 0;
    // The order goes to the bottom, up to the second level, down to the parent of the deepest
    // folder and on to the deepest again, so levels dropped from the cache have to be opened anew.
    for (const std::string& folder :
         {deepest, root + "/" + name + "/" + name,
          deepest.substr(0, deepest.size() - name.size() - 1), deepest}) {
      session.Enumerate(folder, [&](const platform::DirEntry&) { ++seen; });
      EXPECT_LE(OpenDescriptors() - before, budget + 1);
    }
    // The deepest folder holds just its file, the other two a file and the next folder, which
    // gives 1, 2, 2 and 1.
    EXPECT_EQ(seen, 1 + 2 + 2 + 1);
  }

  NullProgress progress;
  // There is one file of 3 bytes at each of the 300 levels, so 900 bytes.
  EXPECT_EQ(ClearFolder(root, progress), 3.0 * kDepth);
  EXPECT_EQ(test::ListTree(root), Strings{});
}

// Runs ClearFolder(root) in a child process as user and group nobody (kNobody) and
// returns what it reclaimed; a negative value says what went wrong.
double ClearAsNobody(const std::string& root) {
  // The result is a double, which does not fit into an exit status, so it comes back through a
  // pipe. -1 stands for a failed pipe, fork or read, -2 for a child that could not change user,
  // and -3 for a root it cannot write to or enter.
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(pipe_fds[0]);
    double result = -2;
    // The order is fixed: once setuid has given up root, the process may no longer change its
    // groups.
    if (setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0) {
      // Tells an unreachable sandbox apart from a clear that reclaims nothing, which would
      // otherwise both come out as 0.
      result = access(root.c_str(), W_OK | X_OK) == 0 ? 0 : -3;
      if (result == 0) {
        NullProgress progress;
        result = ClearFolder(root, progress);
      }
    }
    const bool sent = write(pipe_fds[1], &result, sizeof result) == sizeof result;
    // _exit skips the exit handlers and stream buffers copied from the test process, which would
    // otherwise run or be written a second time.
    _exit(sent ? 0 : 1);
  }
  // The parent must drop its own write end. Otherwise a child that died without writing would
  // leave the read below waiting forever instead of meeting the end of the pipe.
  close(pipe_fds[1]);
  double result = -1;
  if (pid < 0 || read(pipe_fds[0], &result, sizeof result) != sizeof result) result = -1;
  close(pipe_fds[0]);
  int status = 0;
  // Comes after the read and collects the child, so that no zombie is left behind.
  if (pid > 0) waitpid(pid, &status, 0);
  return result;
}

TEST(ClearFolderPosix, AnOrdinaryUserEmptiesOwnLockedFoldersAndLeavesOthersAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the tree to nobody";
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  // The added file has mode 0444, which does not protect it: deleting depends on the permissions
  // of the folder, not on those of the file.
  test::BuildLockedTreeOfNobody(root, {File("read-only", 32, 0444)});
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);

  const double reclaimed = ClearAsNobody(root);
  ASSERT_NE(reclaimed, -2) << "could not become nobody";
  ASSERT_NE(reclaimed, -3) << "the sandbox is not reachable for nobody";
  // The sizes are distinct powers of two, 63 in all, so a smaller total names what stayed: 47
  // would mean that the 16 bytes were not freed.
  EXPECT_EQ(reclaimed, 1 + 2 + 4 + 8 + 16 + 32);
  // What is not the user's own stays as it was; an empty folder that cannot
  // even be opened still goes.
  EXPECT_EQ(test::ListTree(root),
            (Strings{"foreign-open/", "foreign-open/kept", "foreign/", "foreign/kept"}));
  // The folders of other users and the root must keep their modes, even though emptying the user's
  // own locked folders calls for changing permissions.
  EXPECT_EQ(ModeOf(root + "/foreign"), 0700u);
  EXPECT_EQ(ModeOf(root + "/foreign-open"), 0755u);
  EXPECT_EQ(ModeOf(root), 0755u);
}

using test::BindMount;
using test::PrivateMountNamespace;

// The tests' own removal of a sandbox never reaches through a mount that a
// test left inside it.
TEST(TestSandbox, ATreeThatStillHoldsAMountIsLeftInPlace) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.path(), {File("outside/kept", 5), Folder("tree/mnt")});
  // Comes before the first mount, so that the mounts of this test stay out of the mount namespace
  // the rest of the system uses. A refusal skips the test instead of failing it.
  if (const int error = PrivateMountNamespace(); error != 0) {
    GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(error);
  }
  {
    const BindMount mount(sandbox.Path("outside"), sandbox.Path("tree/mnt"));
    if (mount.error() != 0) {
      GTEST_SKIP() << "bind mounts are not permitted here: " << std::strerror(mount.error());
    }
    test::RemoveTree(sandbox.Path("tree"));
    // The listing looks through the mount, so mnt/kept is the file in outside. It must still be
    // there after the removal was tried.
    EXPECT_EQ(test::ListTree(sandbox.Path("tree")), (Strings{"mnt/", "mnt/kept"}));
  }
  // The mount has ended with the block, so the same call now removes the tree, while the folder
  // that was mounted keeps its file.
  test::RemoveTree(sandbox.Path("tree"));
  EXPECT_FALSE(std::filesystem::exists(sandbox.Path("tree")));
  EXPECT_EQ(test::ListTree(sandbox.Path("outside")), Strings{"kept"});
}

TEST(ClearFolderPosix, ABindMountInsideTheRootIsNeitherCountedNorEntered) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string outside = sandbox.Path("outside");
  test::BuildTree(sandbox.path(),
                  {File("outside/kept", 5), File("outside/sub/kept", 6), File("outside-file", 7)});
  // A bind needs an existing target of the same kind, hence a folder for a folder and a file for
  // file-mnt. The second mount point lies one level down, so the check is not limited to direct
  // children of the root.
  test::BuildTree(root, {Folder("mnt"), File("file-mnt"), File("other", 3), Folder("deeper/mnt")});
  const Strings outside_before = test::ListTree(outside);

  if (const int error = PrivateMountNamespace(); error != 0) {
    GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(error);
  }
  // The same file system mounted again: only the mount id tells it apart.
  BindMount folder_mount(outside, root + "/mnt");
  if (folder_mount.error() != 0) {
    GTEST_SKIP() << "bind mounts are not permitted here: " << std::strerror(folder_mount.error());
  }
  BindMount deeper_mount(outside, root + "/deeper/mnt");
  BindMount file_mount(sandbox.Path("outside-file"), root + "/file-mnt");
  // The first bind has worked, so mounting is permitted here and a failure of the others is an
  // error, not a reason to skip.
  ASSERT_EQ(deeper_mount.error(), 0);
  ASSERT_EQ(file_mount.error(), 0);

  const FolderStats stats = RefreshStats(root, platform::LocaleSeparators{});
  // What counts is the file other and the folder deeper. All three mount points are left out, as
  // are the files seen through them.
  EXPECT_EQ(stats.contents_text, "1 Files, 1 Folders");
  EXPECT_EQ(stats.bytes, 3);

  // Neither way of opening a folder enters it.
  platform::posix::UniqueFd root_fd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct statx sx {};
  // With an empty path and AT_EMPTY_PATH, statx describes the open descriptor itself, so the
  // identity belongs to the very folder that is passed on below.
  ASSERT_EQ(statx(root_fd.get(), "", AT_EMPTY_PATH, STATX_MNT_ID, &sx), 0);
  // A kernel that does not know the mount id leaves its bit out of stx_mask. The last field passes
  // that on, so that an unset id is not compared.
  platform::posix::MountIdentity identity{makedev(sx.stx_dev_major, sx.stx_dev_minor),
                                          sx.stx_mnt_id, (sx.stx_mask & STATX_MNT_ID) != 0};
  for (auto method :
       {platform::posix::OpenMethod::kOpenat2, platform::posix::OpenMethod::kOpenatCheck}) {
    // Cleared first, so that the EXDEV checked below can only come from this call and not from an
    // earlier round.
    errno = 0;
    EXPECT_EQ(platform::posix::OpenFolderBelow(root_fd.get(), "mnt", false, identity, method), -1);
    EXPECT_EQ(errno, EXDEV);
  }

  NullProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), 3);
  EXPECT_EQ(test::ListTree(outside), outside_before);
  struct stat st {};
  EXPECT_EQ(lstat((root + "/other").c_str(), &st), -1);
  // These two look through the mounts, so they show both that the files survived and that the
  // mounts are still in place after the clear.
  EXPECT_EQ(lstat((root + "/mnt/kept").c_str(), &st), 0);
  EXPECT_EQ(lstat((root + "/deeper/mnt/sub/kept").c_str(), &st), 0);
}

// Another thread keeps exchanging a folder of the root for a link to a
// folder outside it, holding the same names, while clears run.
TEST(ClearFolderPosix, AFolderSwappedForALinkNeverLeadsOutside) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  const std::string outside = sandbox.Path("outside");
  // The names match those the swapper creates in victim, so a clear that took a wrong turn through
  // the link would find the files it expects and delete them.
  test::BuildTree(sandbox.path(),
                  {File("outside/f", 1), File("outside/sub/f", 1), File("outside/sub/sub/f", 1)});
  const Strings outside_before = test::ListTree(outside);
  const std::string victim = root + "/victim";
  const std::string decoy = root + "/decoy";

  std::atomic<bool> stop{false};
  std::atomic<int> swaps{0};
  std::thread swapper([&] {
    while (!stop.load()) {
      // The exchange is atomic and needs both names to exist, so it fails as soon as the clear has
      // removed one of them.
      if (renameat2(AT_FDCWD, victim.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE) == 0) {
        ++swaps;
        continue;
      }
      // The clear took one of them: put both back.
      mkdir(victim.c_str(), 0755);
      // Errors are ignored here because part of the tree may still exist. If victim happens to be
      // the link at this moment, the calls reach into outside, where the same names exist already,
      // so they change nothing.
      mkdir((victim + "/sub").c_str(), 0755);
      mkdir((victim + "/sub/sub").c_str(), 0755);
      for (const char* f : {"/f", "/sub/f", "/sub/sub/f"})
        close(open((victim + f).c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
      symlink(outside.c_str(), decoy.c_str());
    }
  });
  // Stops the swapper however the test ends.
  const test::StopAndJoin joiner{stop, swapper};
  for (int round = 0; round < 60; ++round) {
    // Built anew in each round because the clear before took it. The extra folders give several
    // threads work to share while the swap goes on.
    test::BuildTree(root, {File("a/b/f", 1), File("c/f", 1), File("d/e/f", 1), File("g/f", 1)});
    NullProgress progress;
    // One thread and several: every thread opens folders only from its own
    // descriptors below the root.
    ClearFolder(root, progress, platform::InUseSnapshot{}, round % 2 == 0 ? 1 : 4);
    // Checked after each round, so a failure names the round and thereby whether one thread or
    // four were clearing.
    ASSERT_EQ(test::ListTree(outside), outside_before) << "round " << round;
  }
  // The swapper has to be finished before the last clear, or it could put folders back and the
  // root would not end up empty.
  stop = true;
  swapper.join();
  // Without a single exchange the checks above would have passed without testing the race.
  EXPECT_GT(swaps.load(), 0) << "the race never ran";
  NullProgress progress;
  ClearFolder(root, progress);
  EXPECT_EQ(test::ListTree(outside), outside_before);
  EXPECT_EQ(test::ListTree(root), Strings{});
}

using test::CountingProgress;

// Roots that are no temporary folder: nothing is enumerated or deleted.
TEST(ClearFolder, LeavesRootsThatAreNoTemporaryFolderAlone) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.path(),
                  {File("home/precious", 8), File("a-file", 3), File("temp/inside", 4)});
  std::filesystem::create_directory_symlink(sandbox.Path("home"), sandbox.Path("link-to-home"));
  // Names the sandbox's own temp folder, by a path that does not start at the root. The folder
  // would be cleared under its absolute path, so here the form of the path alone must cause the
  // refusal.
  const std::string relative =
      std::filesystem::relative(sandbox.temp(), std::filesystem::current_path()).string();
  ASSERT_FALSE(relative.empty());
  ASSERT_NE(relative.front(), '/');

  const std::string roots[] = {"",
                               relative,
                               sandbox.Path("home"),
                               sandbox.Path("link-to-home"),
                               sandbox.Path("missing"),
                               sandbox.Path("a-file")};
  // Covers the whole sandbox, not just the root being tried, so damage done through the link to
  // home or anywhere beside it shows as well.
  const Strings before = test::ListTree(sandbox.path());
  for (const std::string& root : roots) {
    SCOPED_TRACE("root \"" + root + "\"");
    const FolderStats stats = RefreshStats(root, platform::LocaleSeparators{});
    EXPECT_EQ(stats.contents_text, "0 Files, 0 Folders");
    EXPECT_EQ(stats.space_text, "0 Bytes (0 bytes)");
    CountingProgress progress;
    EXPECT_EQ(ClearFolder(root, progress), 0);
    EXPECT_EQ(progress.advances, 0);
    // Progress is reset once even when the root is refused, just as after a real clear, but it
    // never advances.
    EXPECT_EQ(progress.resets, 1);
    EXPECT_EQ(test::ListTree(sandbox.path()), before);
  }
  // The file-system root is only scanned, never cleared, even here.
  const FolderStats stats = RefreshStats("/", platform::LocaleSeparators{});
  EXPECT_EQ(stats.contents_text, "0 Files, 0 Folders");
}

}  // namespace
}  // namespace sweepling
