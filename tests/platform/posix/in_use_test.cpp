#include "platform/in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/swap.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/in_use_parse.h"
#include "platform/posix/mount_table.h"
#include "support/child_process.h"
#include "support/loop_device.h"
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

struct MountInfoCase {
  const char* line;
  bool parses;
  std::uint64_t mount_id = 0;
  unsigned major = 0;
  unsigned minor = 0;
  const char* root = "";
  const char* mount_point = "";
};

TEST(InUseParse, MountInfoLines) {
  const MountInfoCase cases[] = {
      {"36 35 98:0 /mnt1 /mnt/parent rw,noatime master:1 - ext3 /dev/root rw,errors=continue", true,
       36, 98, 0, "/mnt1", "/mnt/parent"},
      {"67 47 254:0 /tmp/vol /work rw,relatime - ext4 /dev/vda rw", true, 67, 254, 0, "/tmp/vol",
       "/work"},
      // Blanks and backslashes arrive escaped; the reader leaves them so.
      {"5 4 0:45 /a\\040b\\134c /x\\011y rw shared:2 - tmpfs tmpfs rw", true, 5, 0, 45,
       "/a\\040b\\134c", "/x\\011y"},
      {"88 30 259:3 /gone//deleted /srv rw - ext4 /dev/nvme0n1p3 rw", true, 88, 259, 3,
       "/gone//deleted", "/srv"},
      {"", false},
      {"36 35 98:0", false},
      {"36 35 98-0 / / rw - ext4 /dev/root rw", false},
      {"610 29 0:4 net:[4026532509] /run/netns/a rw shared:317 - nsfs nsfs rw", true, 610, 0, 4,
       "net:[4026532509]", "/run/netns/a"},
      {"36 35 98:0 / relative rw - ext4 /dev/root rw", false},
      {"36 35 98:0 / /x", false},  // nothing after the mount point
      {"36 35 4294967296:0 / /x rw - ext4 /dev/root rw", false},
      {"x 35 98:0 / /x rw - ext4 /dev/root rw", false},
  };
  for (const MountInfoCase& c : cases) {
    SCOPED_TRACE(c.line);
    const auto parsed = platform::proc::ParseMountInfoLine(c.line);
    ASSERT_EQ(parsed.has_value(), c.parses);
    if (!parsed) continue;
    EXPECT_EQ(parsed->mount_id, c.mount_id);
    EXPECT_EQ(parsed->device, makedev(c.major, c.minor));
    EXPECT_EQ(parsed->root, c.root);
    EXPECT_EQ(parsed->mount_point, c.mount_point);
  }
}

TEST(InUseParse, SwapLinesNameOnlySwapFiles) {
  const std::pair<const char*, const char*> cases[] = {
      {"Filename\t\t\t\tType\t\tSize\t\tUsed\t\tPriority", ""},
      {"/swapfile                               file\t\t1048572\t\t0\t\t-2", "/swapfile"},
      {"/tmp/a\\040b file 100 0 -2", "/tmp/a\\040b"},
      {"/dev/vda2                               partition\t8388604\t\t0\t\t-2", ""},
      {"/swapfile", ""},
      {"relative file 100 0 -2", ""},
      {"", ""},
  };
  for (const auto& [line, name] : cases) {
    SCOPED_TRACE(line);
    EXPECT_EQ(platform::proc::ParseSwapFileName(line), name);
  }
}

TEST(InUseParse, UnescapeTurnsOctalEscapesBack) {
  using platform::proc::Unescape;
  EXPECT_EQ(Unescape("/a\\040b"), "/a b");
  EXPECT_EQ(Unescape("\\011\\012\\134"), "\t\n\\");
  EXPECT_EQ(Unescape("/plain"), "/plain");
  // Not three octal digits: copied as they are.
  EXPECT_EQ(Unescape("a\\04"), "a\\04");
  EXPECT_EQ(Unescape("a\\089"), "a\\089");
  EXPECT_EQ(Unescape("a\\"), "a\\");
}

TEST(InUseParse, LoopDeviceNumbers) {
  // LOOP_GET_STATUS64 gives the kernel's "new" encoding: minor's low byte,
  // then 12 bits of major, then the rest of minor.
  using platform::proc::DeviceFromLoopInfo;
  EXPECT_EQ(DeviceFromLoopInfo(0xfe00), makedev(254, 0));
  EXPECT_EQ(DeviceFromLoopInfo(0x10082c), makedev(8, 300));
  EXPECT_EQ(DeviceFromLoopInfo(0x0103), makedev(1, 3));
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
  // Separators alone name nothing below (found by the proc_mountinfo fuzz target).
  EXPECT_FALSE(IsBelow("/a/b//", "/a/b"));
  EXPECT_FALSE(IsBelow("/a/b//", "/a/b//"));
  EXPECT_FALSE(IsBelow("//", "/"));
  EXPECT_TRUE(IsBelow("/a/b//c", "/a/b"));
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

// With many processes the snapshot reads them in shares on several threads:
// what each one holds is there all the same, with that process as its
// holder, and a file two processes hold names the one /proc lists first.
TEST_F(InUseTest, EveryOneOfManyProcessesIsRead) {
  constexpr int kChildren = 80;
  std::vector<std::string> files;
  for (int i = 0; i < kChildren; ++i) {
    files.push_back(Under("held-" + std::to_string(i)));
    WriteFile(files.back());
  }
  const std::string shared = Under("shared");
  WriteFile(shared);
  // Let go in reverse order of creation, as HoldingChild asks, however the
  // test ends.
  struct Children {
    std::vector<std::unique_ptr<HoldingChild>> list;
    ~Children() {
      while (!list.empty()) list.pop_back();
    }
  } held;
  std::vector<std::unique_ptr<HoldingChild>>& children = held.list;
  for (int i = 0; i < kChildren; ++i) {
    const char* path = files[static_cast<std::size_t>(i)].c_str();
    const bool both = i == 10 || i == kChildren - 10;
    const char* other = shared.c_str();
    children.push_back(std::make_unique<HoldingChild>(
        [path, both, other] { return HoldOpen(path) && (!both || HoldOpen(other)); }));
    ASSERT_TRUE(children.back()->ready());
  }
  const InUseSnapshot snapshot = InUseSnapshot::Take(root());
  for (int i = 0; i < kChildren; ++i) {
    SCOPED_TRACE(files[static_cast<std::size_t>(i)]);
    EXPECT_EQ(snapshot.HolderOf(IdOf(files[static_cast<std::size_t>(i)])),
              static_cast<std::uint32_t>(children[static_cast<std::size_t>(i)]->pid()));
  }
  // Of the two holders of the shared file, the one listed first.
  const std::string a = std::to_string(children[10]->pid());
  const std::string b = std::to_string(children[kChildren - 10]->pid());
  std::string first;
  DIR* proc = ::opendir("/proc");
  ASSERT_NE(proc, nullptr);
  while (const dirent* entry = ::readdir(proc)) {
    if (entry->d_name == a || entry->d_name == b) {
      first = entry->d_name;
      break;
    }
  }
  ::closedir(proc);
  EXPECT_EQ(std::to_string(snapshot.HolderOf(IdOf(shared))), first);

  // Short of descriptors (16), the snapshot still reads every process
  // rather than skip those it could not open for want of one.
  std::vector<FileId> ids;
  for (const std::string& file : files) ids.push_back(IdOf(file));
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The holders' pipes are not this copy's to count against the limit.
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
    rlimit rl{};
    ::getrlimit(RLIMIT_NOFILE, &rl);
    rl.rlim_cur = 16;
    if (::setrlimit(RLIMIT_NOFILE, &rl) != 0) ::_exit(2);
    const InUseSnapshot short_of_descriptors = InUseSnapshot::Take(root());
    for (const FileId& id : ids) {
      if (!short_of_descriptors.Contains(id)) ::_exit(1);
    }
    ::_exit(0);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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

// A folder held open is in use, except where another run of this very
// program holds it, which only walks it: clears running at once would
// otherwise keep each other's folders. The files such a run holds still are.
TEST_F(InUseTest, FoldersAnotherRunOfThisProgramWalksAreNotInUse) {
  const std::string folder = Under("walked");
  const std::string file = Under("walked/held.txt");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  WriteFile(file);
  {
    // A forked copy runs the same executable as this test.
    const HoldingChild copy([&] { return HoldOpen(folder.c_str()) && HoldOpen(file.c_str()); });
    ASSERT_TRUE(copy.ready());
    const InUseSnapshot snapshot = InUseSnapshot::Take(root());
    EXPECT_FALSE(snapshot.Contains(IdOf(folder)));
    EXPECT_TRUE(snapshot.Contains(IdOf(file)));
  }
  // Another program with the folder open on its descriptor 3.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 3, folder.c_str(), O_RDONLY | O_DIRECTORY, 0);
  char sleep_name[] = "sleep";
  char seconds[] = "30";
  char* argv[] = {sleep_name, seconds, nullptr};
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawnp(&pid, "sleep", &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  const std::string fd3 = "/proc/" + std::to_string(pid) + "/fd/3";
  const std::string exe = "/proc/" + std::to_string(pid) + "/exe";
  struct stat own {};
  struct stat theirs {};
  ASSERT_EQ(::stat("/proc/self/exe", &own), 0);
  // Until it has run exec, the child is still a copy of this test.
  for (int i = 0; i < 500; ++i) {
    if (::stat(exe.c_str(), &theirs) == 0 && theirs.st_ino != own.st_ino &&
        ::access(fd3.c_str(), F_OK) == 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const InUseSnapshot snapshot = InUseSnapshot::Take(root());
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  EXPECT_TRUE(snapshot.Contains(IdOf(folder)));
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
  const int status = test::RunAsNobody([&] {
    const HoldingChild child([&] { return HoldOpen(held.c_str()); });
    if (!child.ready()) return 4;
    return InUseSnapshot::Take(root()).Contains(held_id) ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "1: not found, 4: child failed, 125: could not become nobody, 126: threw";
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

// --- Holders beyond processes' own files ---------------------------------------

// Exit codes of the mount-source check beyond its failure bits.
constexpr int kNoNamespace = 100;

struct MountSourceLayout {
  std::vector<std::string> spellings;  // of the root
  std::string root;
  std::string vol, deep, deeper, deep_vol, sibling, inner, file_source, trash, gone, mounted_on;
  std::string elsewhere;  // folders the sources are bound onto, outside the root
};

// One bit for each expectation that failed, so that a child running as
// another user can report them through its exit status.
const char* const kMountSourceChecks[] = {
    "bound folder pinned",
    "bound folder deeper down, with a blank in its name, pinned",
    "folders above and beside a source not pinned",
    "bound file in use",
    "what is inside a bound folder not in use of its own",
    "a source removed after binding pins nothing",
    "nothing pinned once the namespace is gone",
    "folder that the namespace mounted something on pinned",
};

int CheckMountSources(const MountSourceLayout& l, bool user_namespace) {
  const FileId vol = IdOf(l.vol);
  const FileId deep_vol = IdOf(l.deep_vol);
  const FileId file_source = IdOf(l.file_source);
  const FileId mounted_on = IdOf(l.mounted_on);
  const FileId inner = IdOf(l.inner);
  const FileId above[] = {IdOf(l.root), IdOf(l.deep), IdOf(l.deeper), IdOf(l.sibling)};
  const std::string target_a = l.elsewhere + "/a";
  const std::string target_b = l.elsewhere + "/b";
  const std::string target_c = l.elsewhere + "/c";
  const std::string target_file = l.elsewhere + "/file";
  int failed = 0;
  FileId new_gone;
  {
    const HoldingChild binder([&] {
      return test::BindInOwnNamespace(l.vol.c_str(), target_a.c_str(), user_namespace) &&
             ::mount(l.deep_vol.c_str(), target_b.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::mount(l.file_source.c_str(), target_file.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::mount(l.gone.c_str(), target_c.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
             ::rmdir(l.gone.c_str()) == 0 && ::mkdir(l.gone.c_str(), 0777) == 0 &&
             ::mount("none", l.mounted_on.c_str(), "tmpfs", 0, nullptr) == 0;
    });
    if (!binder.ready()) return kNoNamespace;
    new_gone = IdOf(l.gone);
    for (const std::string& spelling : l.spellings) {
      const InUseSnapshot snapshot = InUseSnapshot::Take(spelling);
      if (!snapshot.IsPinnedFolder(vol)) failed |= 1;
      if (!snapshot.IsPinnedFolder(deep_vol)) failed |= 2;
      for (const FileId& id : above) {
        if (snapshot.IsPinnedFolder(id) || snapshot.Contains(id)) failed |= 4;
      }
      if (!snapshot.Contains(file_source)) failed |= 8;
      if (snapshot.Contains(inner) || snapshot.IsPinnedFolder(inner)) failed |= 16;
      if (snapshot.IsPinnedFolder(new_gone)) failed |= 32;
      if (!snapshot.IsPinnedFolder(mounted_on)) failed |= 128;
    }
  }
  if (InUseSnapshot::Take(l.root).pinned_folders() != 0) failed |= 64;
  return failed;
}

std::string FailedChecks(int failed) {
  std::string text;
  for (std::size_t bit = 0; bit < std::size(kMountSourceChecks); ++bit) {
    if ((failed & (1 << bit)) != 0) text += std::string("\n  failed: ") + kMountSourceChecks[bit];
  }
  return text;
}

TEST_F(InUseTest, FoldersMountedInOtherNamespacesArePinned) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to compare with an ordinary user";
  MountSourceLayout l;
  l.root = root();
  const std::string linked_root = sandbox_.Path("temp-link");
  ASSERT_EQ(::symlink(root().c_str(), linked_root.c_str()), 0);
  l.spellings = {root(), linked_root};
  l.vol = Under("vol");
  l.inner = l.vol + "/inner.txt";
  l.deep = Under("deep");
  l.deeper = l.deep + "/er";
  l.deep_vol = l.deeper + "/vol 2";
  l.sibling = Under("sibling");
  l.file_source = Under("file-source.txt");
  l.trash = Under("trash");
  l.gone = l.trash + "/gone";
  l.mounted_on = Under("mounted on");
  l.elsewhere = sandbox_.Path("elsewhere");
  for (const std::string* dir : {&l.vol, &l.deep, &l.deeper, &l.deep_vol, &l.sibling, &l.trash,
                                 &l.gone, &l.mounted_on, &l.elsewhere}) {
    ASSERT_EQ(::mkdir(dir->c_str(), 0755), 0) << *dir;
  }
  for (const char* target : {"/a", "/b", "/c"}) {
    ASSERT_EQ(::mkdir((l.elsewhere + target).c_str(), 0755), 0);
  }
  WriteFile(l.inner);
  WriteFile(l.file_source);
  WriteFile(l.elsewhere + "/file");
  // The user namespace's binder replaces a folder in here.
  ASSERT_EQ(::chmod(l.trash.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(l.gone.c_str(), 0777), 0);

  {
    SCOPED_TRACE("as root, a plain mount namespace (unshare -m)");
    const int failed = CheckMountSources(l, false);
    if (failed == kNoNamespace) GTEST_SKIP() << "cannot create a mount namespace here (unshare -m)";
    EXPECT_EQ(failed, 0) << FailedChecks(failed);
  }
  {
    SCOPED_TRACE("as an ordinary user, a user and mount namespace (unshare -Urm)");
    const int failed = test::RunAsNobody([&] { return CheckMountSources(l, true); });
    ASSERT_NE(failed, 125) << "could not become nobody";
    if (failed == kNoNamespace) {
      GTEST_SKIP() << "an ordinary user cannot create a user namespace here (unshare -Urm)";
    }
    EXPECT_EQ(failed, 0) << FailedChecks(failed);
  }
}

void WriteZeros(const std::string& path, std::size_t bytes) {
  const std::string zeros(bytes, '\0');
  WriteFile(path, zeros);
}

TEST_F(InUseTest, LoopDeviceBackingFileIsInTheSnapshotWhileAttached) {
  const std::string images = Under("images");
  ASSERT_EQ(::mkdir(images.c_str(), 0755), 0);
  const std::string image = images + "/disk.img";
  const std::string other = images + "/other.img";
  WriteZeros(image, 1 << 20);
  WriteZeros(other, 1 << 20);
  const FileId image_id = IdOf(image);
  test::LoopDevice loop;
  if (!loop.problem().empty()) GTEST_SKIP() << "no loop device here (losetup): " << loop.problem();
  ASSERT_TRUE(loop.Attach(image));

  const InUseSnapshot snapshot = InUseSnapshot::Take(root());
  EXPECT_TRUE(snapshot.Contains(image_id));
  EXPECT_FALSE(snapshot.Contains(IdOf(other)));
  EXPECT_FALSE(snapshot.IsPinnedFolder(IdOf(images)));
  // An ordinary user may not open the device; sysfs still shows its file.
  EXPECT_EQ(
      test::RunAsNobody([&] { return InUseSnapshot::Take(root()).Contains(image_id) ? 0 : 1; }), 0);

  loop.Detach();
  EXPECT_FALSE(InUseSnapshot::Take(root()).Contains(image_id));
}

TEST_F(InUseTest, LoopDeviceAttachedInAnotherNamespaceIsFoundByTheDevice) {
  // Attached through a bind mount that only a container's namespace has,
  // sysfs names the file by a path that means nothing here ("/disk.img");
  // the device's own record still gives its device and inode.
  const std::string images = Under("images");
  const std::string elsewhere = sandbox_.Path("elsewhere");
  ASSERT_EQ(::mkdir(images.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0755), 0);
  const std::string image = images + "/disk.img";
  WriteZeros(image, 1 << 20);
  test::LoopDevice loop;
  if (!loop.problem().empty()) GTEST_SKIP() << "no loop device here (losetup): " << loop.problem();
  {
    const HoldingChild container(
        [&] { return test::BindInOwnNamespace(images.c_str(), elsewhere.c_str(), false); });
    if (!container.ready()) GTEST_SKIP() << "cannot create a mount namespace here (unshare -m)";
    // The file as the container sees it, through its own mount.
    ASSERT_TRUE(loop.Attach("/proc/" + std::to_string(container.pid()) + "/root" + elsewhere +
                            "/disk.img"));
  }
  EXPECT_TRUE(InUseSnapshot::Take(root()).Contains(IdOf(image)));
}

TEST_F(InUseTest, ActiveSwapFileIsInTheSnapshot) {
  const std::string swap = Under("swap file");
  WriteZeros(swap, 1 << 20);
  ASSERT_EQ(::chmod(swap.c_str(), 0600), 0);
  if (RunProgram({"mkswap", swap}) != 0) GTEST_SKIP() << "mkswap is not available";
  if (::swapon(swap.c_str(), 0) != 0) {
    GTEST_SKIP() << "swapon is not permitted here: " << std::strerror(errno);
  }
  struct SwapOff {
    std::string path;
    bool on = true;
    void Off() {
      if (on) ::swapoff(path.c_str());
      on = false;
    }
    ~SwapOff() { Off(); }
  } swap_off{swap};
  // The blank in the name reaches /proc/swaps as an escape.
  EXPECT_TRUE(InUseSnapshot::Take(root()).Contains(IdOf(swap)));
  swap_off.Off();
  EXPECT_FALSE(InUseSnapshot::Take(root()).Contains(IdOf(swap)));
}

// An X server claims its display with /tmp/.X<n>-lock, its process id as
// text, and closes the file: nothing holds it open, yet the server relies on
// it (without it the next server or "xvfb-run -a" takes the same display).
TEST_F(InUseTest, DisplayLockOfARunningServerIsInTheSnapshot) {
  const HoldingChild server([] { return true; });
  ASSERT_TRUE(server.ready());
  pid_t ended = -1;
  {
    const HoldingChild gone([] { return true; });
    ASSERT_TRUE(gone.ready());
    ended = gone.pid();
  }  // reaped: its number names no process now (a reuse within the test is unlikely)
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(server.pid()));
  const std::string live = Under(".X42-lock");
  WriteFile(live, text);
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(ended));
  const std::string stale = Under(".X43-lock");
  WriteFile(stale, text);
  const std::string garbage = Under(".X44-lock");
  WriteFile(garbage, "not a number");
  ASSERT_EQ(::mkdir(Under("sub").c_str(), 0755), 0);
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(server.pid()));
  const std::string deeper = Under("sub/.X45-lock");  // X keeps its locks in /tmp itself
  WriteFile(deeper, text);
  const std::string other = Under(".X46-lock.bak");
  WriteFile(other, text);

  const InUseSnapshot snapshot = InUseSnapshot::Take(root());
  EXPECT_TRUE(snapshot.Contains(IdOf(live)));
  EXPECT_EQ(snapshot.HolderOf(IdOf(live)), static_cast<std::uint32_t>(server.pid()));
  EXPECT_FALSE(snapshot.Contains(IdOf(stale))) << "the server that wrote it has ended";
  EXPECT_FALSE(snapshot.Contains(IdOf(garbage)));
  EXPECT_FALSE(snapshot.Contains(IdOf(deeper)));
  EXPECT_FALSE(snapshot.Contains(IdOf(other)));
}

// A FUSE mount whose server never answers makes every lookup below it wait
// for good. With such a mount below the root, and another namespace's bind
// source under it (bound before the mount hid it here), the snapshot must
// still return at once: it reads mount tables as text and never looks up a
// path through a mount point.
TEST_F(InUseTest, DeadFuseMountBelowTheRootIsNeverAsked) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting FUSE by hand needs root";
  const std::string dead = Under("dead");
  const std::string vol = dead + "/vol";
  const std::string elsewhere = sandbox_.Path("elsewhere");
  for (const std::string& dir : {dead, vol, elsewhere}) ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
  const FileId vol_id = IdOf(vol);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Everything happens in a namespace of the child's, gone with it.
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      ::_exit(100);
    }
    const HoldingChild binder(
        [&] { return test::BindInOwnNamespace(vol.c_str(), elsewhere.c_str(), false); });
    if (!binder.ready()) ::_exit(100);
    const int fuse = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fuse < 0) ::_exit(101);
    const std::string options =
        "fd=" + std::to_string(fuse) + ",rootmode=40000,user_id=0,group_id=0";
    if (::mount("sweepling-test", dead.c_str(), "fuse", MS_NOSUID | MS_NODEV, options.c_str()) !=
        0) {
      ::_exit(101);
    }
    ::alarm(30);  // a snapshot that waits is killed, and the test fails
    const InUseSnapshot snapshot = InUseSnapshot::Take(root());
    // Hidden under the mount here, the folder is out of the clear's reach.
    ::_exit(snapshot.IsPinnedFolder(vol_id) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 100) {
    GTEST_SKIP() << "cannot create a mount namespace here (unshare -m)";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 101) {
    GTEST_SKIP() << "cannot mount FUSE here (/dev/fuse)";
  }
  ASSERT_FALSE(WIFSIGNALED(status)) << "the snapshot waited on the dead mount";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a folder hidden under a mount was pinned";
}

}  // namespace
}  // namespace sweepling
