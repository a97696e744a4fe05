#include "platform/in_use.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/in_use_parse.h"
#include "support/child_process.h"
#include "support/sandbox.h"

namespace sweepling {
namespace {

using platform::FileId;
using platform::InUseSnapshot;
using test::HoldAsRootFolder;
using test::HoldAsWorkingFolder;
using test::HoldingChild;
using test::HoldMappingOnly;
using test::HoldOpen;
using test::HoldOpenForWriting;

FileId IdOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return {st.st_dev, st.st_ino};
}

void WriteFile(const std::string& path, const std::string& text = "some bytes") {
  std::ofstream(path, std::ios::binary) << text;
}

// --- The /proc line readers -------------------------------------------------

struct MapsCase {
  const char* line;
  bool parses;
  unsigned major = 0;
  unsigned minor = 0;
  std::uint64_t inode = 0;
  const char* path = "";
};

TEST(InUseParse, MapsLines) {
  const MapsCase cases[] = {
      {"55c12f433000-55c12f435000 r--p 00000000 fe:00 247498                     /usr/bin/head",
       true, 0xfe, 0x00, 247498, "/usr/bin/head"},
      {"7f2df8f7a000-7f2df8f7b000 rw-s 00000000 103:1a 10952741 /tmp/a b  c (deleted)", true, 0x103,
       0x1a, 10952741, "/tmp/a b  c (deleted)"},
      {"7ffd1000-7ffd2000 rw-p 00000000 00:00 0                          [stack]", true, 0, 0, 0,
       "[stack]"},
      {"7f2df8f7a000-7f2df8f7b000 rw-p 00000000 00:00 0", true, 0, 0, 0, ""},
      {"7f2df8f7a000-7f2df8f7b000 rw-p 00000000 FE:0A 12 /x", true, 0xfe, 0x0a, 12, "/x"},
      {"", false},
      {"garbage", false},
      {"a b c", false},
      {"a b c fe00 12 /x", false},                        // no colon
      {"a b c fe:00 x /p", false},                        // inode not a number
      {"a b c fe:00 12x /p", false},                      // inode runs into text
      {"a b c fe: 12 /p", false},                         // minor missing
      {"a b c fffffffff1:00 1 /p", false},                // major beyond 32 bits
      {"a b c fe:00 99999999999999999999999 /p", false},  // inode beyond 64 bits
      {"a  b c fe:00 12 /p", false},                      // doubled blank between fields
  };
  for (const MapsCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = platform::proc::ParseMapsLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (!parsed) continue;
    EXPECT_EQ(parsed->device, makedev(c.major, c.minor));
    EXPECT_EQ(parsed->inode, c.inode);
    EXPECT_EQ(parsed->path, c.path);
  }
}

TEST(InUseParse, UnixSocketLines) {
  const std::pair<const char*, const char*> cases[] = {
      {"Num       RefCount Protocol Flags    Type St Inode Path", ""},
      {"0000000000000000: 00000002 00000000 00010000 0001 01 27575 /run/user/1000/bus",
       "/run/user/1000/bus"},
      {"0000000000000000: 00000002 00000000 00010000 0001 01  7575 /tmp/with  blanks ",
       "/tmp/with  blanks "},
      {"0000000000000000: 00000002 00000000 00010000 0001 01 27575 @/tmp/.X11-unix/X0", ""},
      {"00000000ac423a70: 00000003 00000000 00000000 0001 03  7208", ""},
      {"0000000000000000: 00000002 00000000 00010000 0001 01 27575 relative.sock", "relative.sock"},
      {"0000000000000000: 00000002 00000000", ""},
      {"0000000000000000: 00000002 00000000 00010000 0001 01 x7575 /tmp/s", ""},
      {"", ""},
  };
  for (const auto& [line, path] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(platform::proc::ParseUnixSocketPath(line), path);
  }
}

TEST(InUseParse, IsBelowComparesWholeNames) {
  using platform::proc::IsBelow;
  EXPECT_TRUE(IsBelow("/a/b/c", "/a/b"));
  EXPECT_TRUE(IsBelow("/a/b/c/d", "/a/b/"));
  EXPECT_TRUE(IsBelow("/x", "/"));
  EXPECT_FALSE(IsBelow("/a/bc", "/a/b"));
  EXPECT_FALSE(IsBelow("/a/b", "/a/b"));
  EXPECT_FALSE(IsBelow("/a/b/", "/a/b"));
  EXPECT_FALSE(IsBelow("/a", "/a/b"));
}

// --- The snapshot, with real processes ----------------------------------------

class InUseTest : public ::testing::Test {
 protected:
  test::Sandbox sandbox_;
  const std::string& root() const { return sandbox_.temp(); }
  std::string Under(const std::string& name) const { return root() + "/" + name; }
};

struct HoldCase {
  const char* what;
  bool folder;
  // Runs in the child with the target's path; plain system calls only.
  bool (*hold)(const char* path);
};

TEST_F(InUseTest, WhatAnotherProcessHoldsIsInTheSnapshot) {
  const HoldCase cases[] = {
      {"file open for reading", false, HoldOpen},
      {"file open for writing", false, HoldOpenForWriting},
      {"file only memory-mapped", false, HoldMappingOnly},
      {"working folder", true, HoldAsWorkingFolder},
      {"root folder (chroot)", true, HoldAsRootFolder},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string dir = Under(std::string("case ") + c.what);
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string target = c.folder ? dir + "/held" : dir + "/held.txt";
    const std::string bystander = dir + "/bystander.txt";
    if (c.folder) {
      ASSERT_EQ(::mkdir(target.c_str(), 0755), 0);
    } else {
      WriteFile(target);
    }
    WriteFile(bystander);

    const HoldingChild child([&] { return c.hold(target.c_str()); });
    ASSERT_TRUE(child.ready());
    const InUseSnapshot snapshot = InUseSnapshot::Take(root());
    EXPECT_TRUE(snapshot.Contains(IdOf(target)));
    EXPECT_FALSE(snapshot.Contains(IdOf(bystander)));
    // Holding a file protects the file, not its folder: the folders above
    // stay because they are not empty, not because they are in use.
    EXPECT_FALSE(snapshot.Contains(IdOf(dir)));
  }
}

TEST_F(InUseTest, OwnFilesAreNotInTheSnapshot) {
  const std::string open_file = Under("mine-open.txt");
  const std::string mapped_file = Under("mine-mapped.txt");
  WriteFile(open_file);
  WriteFile(mapped_file);
  const int fd = ::open(open_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const int map_fd = ::open(mapped_file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(map_fd, 0);
  void* map = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, map_fd, 0);
  ASSERT_NE(map, MAP_FAILED);
  ::close(map_fd);

  const InUseSnapshot mine = InUseSnapshot::Take(root());
  EXPECT_FALSE(mine.Contains(IdOf(open_file)));
  EXPECT_FALSE(mine.Contains(IdOf(mapped_file)));
  {
    // A forked copy holds the very same descriptor and mapping: only whose
    // they are differs.
    const HoldingChild copy([] { return true; });
    ASSERT_TRUE(copy.ready());
    const InUseSnapshot theirs = InUseSnapshot::Take(root());
    EXPECT_TRUE(theirs.Contains(IdOf(open_file)));
    EXPECT_TRUE(theirs.Contains(IdOf(mapped_file)));
  }

  ::munmap(map, 4096);
  ::close(fd);
}

TEST_F(InUseTest, ListeningSocketIsInTheSnapshotStaleSocketIsNot) {
  const std::string linked_root = sandbox_.Path("temp-link");
  ASSERT_EQ(::symlink(root().c_str(), linked_root.c_str()), 0);
  // The kernel lists the path as it was bound; the root may be spelled
  // differently (through a link, with a trailing slash).
  const std::pair<const char*, std::string> roots[] = {
      {"root as is", root()},
      {"root with trailing slash", root() + "/"},
      {"root through a symbolic link", linked_root},
  };
  int index = 0;
  for (const auto& [what, spelling] : roots) {
    SCOPED_TRACE(what);
    const std::string dir = Under("sockets " + std::to_string(++index));
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    const std::string live = dir + "/live socket";
    const std::string stale = dir + "/stale socket";
    ASSERT_TRUE(test::BindUnixSocket(stale.c_str(), false));
    const HoldingChild listener([&] { return test::BindUnixSocket(live.c_str(), true); });
    ASSERT_TRUE(listener.ready());

    const InUseSnapshot snapshot = InUseSnapshot::Take(spelling);
    EXPECT_TRUE(snapshot.Contains(IdOf(live)));
    EXPECT_FALSE(snapshot.Contains(IdOf(stale)));
  }
}

TEST_F(InUseTest, ProcessesEndingDuringTheScanAreSkipped) {
  const std::string held = Under("held.txt");
  const std::string churned = Under("churned.txt");
  WriteFile(held);
  WriteFile(churned);
  const HoldingChild steady([&] { return HoldOpen(held.c_str()); });
  ASSERT_TRUE(steady.ready());

  // Short-lived processes appear and vanish while the snapshots are taken,
  // each holding and mapping a file for the moment it lives.
  std::atomic<bool> stop{false};
  std::atomic<int> spawned{0};
  std::thread churn([&] {
    while (!stop.load()) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        HoldMappingOnly(churned.c_str());
        ::chdir("/");
        ::_exit(0);
      }
      if (pid > 0) {
        int status;
        ::waitpid(pid, &status, 0);
        ++spawned;
      }
    }
  });
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const InUseSnapshot snapshot = InUseSnapshot::Take(root());
    EXPECT_TRUE(snapshot.Contains(IdOf(held)));
  }
  stop = true;
  churn.join();
  EXPECT_GT(spawned.load(), 0);
}

TEST_F(InUseTest, RootThatCannotBeExaminedStillGivesASnapshot) {
  const std::string held = Under("held.txt");
  WriteFile(held);
  const HoldingChild child([&] { return HoldOpen(held.c_str()); });
  ASSERT_TRUE(child.ready());
  // Without the root's device nothing is filtered out, so what is held is
  // still found; the clear itself then opens nothing.
  for (const std::string& bad : {std::string(), sandbox_.Path("missing")}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(InUseSnapshot::Take(bad).Contains(IdOf(held)));
  }
}

TEST_F(InUseTest, OrdinaryUserSkipsWhatItCannotRead) {
  const std::string held = Under("held.txt");
  WriteFile(held);
  const FileId held_id = IdOf(held);
  // As an ordinary user most of /proc is closed (every root process's fd
  // folder, maps, cwd); the scan must step over it and still see what a
  // process of the same user holds.
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    // Changing user made us undumpable, which closes our own /proc entries
    // to ourselves; a program the user started normally is dumpable.
    ::prctl(PR_SET_DUMPABLE, 1);
    int code = 1;
    try {
      const HoldingChild child([&] { return HoldOpen(held.c_str()); });
      if (!child.ready()) ::_exit(4);
      if (InUseSnapshot::Take(root()).Contains(held_id)) code = 0;
    } catch (...) {
      code = 2;
    }
    ::_exit(code);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: not found, 2: threw, 3: no user 65534, 4: child failed";
}

// Runs a program found on PATH with its output discarded; its exit status,
// or -1 when it could not be started.
int RunProgram(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// btrfs shows, in /proc/PID/maps, the device of the whole file system, while
// statx reports each subvolume's own: a mapped file is only found there by
// its path.
TEST_F(InUseTest, MappedFileIsFoundWhereMapsShowAnotherDevice) {
  const std::string image = sandbox_.Path("btrfs.img");
  {
    const int fd = ::open(image.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 256 << 20), 0);
    ::close(fd);
  }
  if (RunProgram({"mkfs.btrfs", "-q", image}) != 0)
    GTEST_SKIP() << "mkfs.btrfs (btrfs-progs) is not available";
  if (RunProgram({"mount", "-o", "loop", image, root()}) != 0) {
    GTEST_SKIP() << "mounting a loop device is not permitted here";
  }
  struct Unmount {
    std::string at;
    ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
  } unmount{root()};

  const std::string mapped = Under("mapped.bin");
  WriteFile(mapped);
  const HoldingChild child([&] { return HoldMappingOnly(mapped.c_str()); });
  ASSERT_TRUE(child.ready());
  EXPECT_TRUE(InUseSnapshot::Take(root()).Contains(IdOf(mapped)));
}

}  // namespace
}  // namespace sweepling
