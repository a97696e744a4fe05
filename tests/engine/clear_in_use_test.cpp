// A clear leaves what other programs hold, with the folders above it.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/clear.h"
#include "platform/in_use.h"
#include "support/child_process.h"
#include "support/loop_device.h"
#include "support/progress.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using test::HoldingChild;
using Strings = std::vector<std::string>;

using test::CountingProgress;

// Adapts the two-argument bind helper to the one-argument `hold` pointer of HoldCase. Its address
// also marks the socket row, which needs a second socket set up before the clear.
bool HoldListeningSocket(const char* path) { return test::BindUnixSocket(path, true); }

// One row of the table below. `hold` runs in a child process on the root joined with `held`, and
// the last three fields are what the clear must then leave, return and report.
struct HoldCase {
  const char* what;
  std::vector<test::TreeEntry> held_entries;  // besides the common tree
  const char* held;                           // relative to the root
  bool (*hold)(const char* path);
  // Compared whole with the listing of the root, so the order counts, folders need their trailing
  // slash, and each folder comes before what it holds.
  Strings left;
  double reclaimed;
  // Counts held files as well as deleted ones, but no folders: the first row has the four common
  // files and the held one, so 5.
  int files_met;
};

TEST(ClearFolderInUse, WhatAnotherProcessHoldsStaysWithTheFoldersAbove) {
  // Every case has the same bystanders: 50 + 400 + 300 + 200 bytes.
  const std::vector<test::TreeEntry> common = {
      File("top", 50),
      File("d/y", 400),
      File("a/c/x", 300),
      File("a/b/other", 200),
  };
  // In the three file rows `reclaimed` is 950, the common files alone, because the 100 bytes of
  // the held file are not freed. The working folder row meets 4 + 2 files and frees them all; the
  // socket row meets the common four and two sockets.
  const HoldCase cases[] = {
      {"file held open",
       {File("a/b/held", 100)},
       "a/b/held",
       test::HoldOpen,
       {"a/", "a/b/", "a/b/held"},
       950,
       5},
      {"file open for writing",
       {File("a/b/held", 100)},
       "a/b/held",
       test::HoldOpenForWriting,
       {"a/", "a/b/", "a/b/held"},
       950,
       5},
      {"file only memory-mapped",
       {File("a/b/held", 100)},
       "a/b/held",
       test::HoldMappingOnly,
       {"a/", "a/b/", "a/b/held"},
       950,
       5},
      // The working folder stays; what is in it is not in use and goes.
      {"working folder",
       {File("a/b/work/inner", 70), File("a/b/work/sub/deeper", 9)},
       "a/b/work",
       test::HoldAsWorkingFolder,
       {"a/", "a/b/", "a/b/work/"},
       950 + 70 + 9,
       6},
      // A socket file's size counts as 0; the stale one beside it goes.
      {"listening socket",
       {},
       "a/b/live socket",
       HoldListeningSocket,
       {"a/", "a/b/", "a/b/live socket"},
       950,
       6},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    test::BuildTree(root, common);
    test::BuildTree(root, c.held_entries);
    const bool sockets = c.hold == HoldListeningSocket;
    if (sockets) {
      // Bound here in the test process, with false where the held socket passes true. It lies in
      // a/c, which is missing from `left`, so a stale socket that stayed would also show up as a
      // folder that stayed.
      ASSERT_TRUE(test::BindUnixSocket((root + "/a/c/stale socket").c_str(), false));
    }
    const std::string held = root + "/" + c.held;
    // Started after the trees are built, because `hold` needs the file or folder to exist. The
    // child lives until the end of this loop pass, so the hold outlasts the clear and the checks.
    const HoldingChild child([&] { return c.hold(held.c_str()); });
    // Without this wait the clear could run before the child holds anything, and the row would
    // fail for the wrong reason.
    ASSERT_TRUE(child.ready());

    CountingProgress progress;
    EXPECT_EQ(ClearFolder(root, progress), c.reclaimed);
    EXPECT_EQ(test::ListTree(root), c.left);
    // A file that stays still counts as met.
    EXPECT_EQ(progress.advances, c.files_met);
    EXPECT_EQ(progress.resets, 1);
  }
}

// With both files held there is nothing to delete, and the folder sub has to stay for the sake of
// its file. The result must then be 0, not the 30 bytes that were looked at.
TEST(ClearFolderInUse, ClearThatFreesNothingReturnsZero) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("held", 10), File("sub/held too", 20)});
  const std::string first = root + "/held";
  const std::string second = root + "/sub/held too";
  // The two holds are joined with &&, so the child reports ready only when both files are open.
  const HoldingChild child(
      [&] { return test::HoldOpen(first.c_str()) && test::HoldOpen(second.c_str()); });
  ASSERT_TRUE(child.ready());

  CountingProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), 0);
  EXPECT_EQ(test::ListTree(root), (Strings{"held", "sub/", "sub/held too"}));
  // Both files are met although neither is freed, so progress still advances twice.
  EXPECT_EQ(progress.advances, 2);
}

TEST(ClearFolderInUse, ReleasedFilesGoAtTheNextClear) {
  // The snapshot is taken afresh by every clear, not kept.
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/held", 10), File("other", 5)});
  const std::string held = root + "/a/held";
  {
    // The inner block limits the life of this child: it holds the file during the first clear and
    // has ended before the second one starts.
    const HoldingChild child([&] { return test::HoldOpen(held.c_str()); });
    ASSERT_TRUE(child.ready());
    CountingProgress progress;
    EXPECT_EQ(ClearFolder(root, progress), 5);
    EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/held"}));
  }
  CountingProgress progress;
  // Now a/held goes for its 10 bytes, and the folder a, which stayed only because of it, goes too.
  EXPECT_EQ(ClearFolder(root, progress), 10);
  EXPECT_EQ(test::ListTree(root), Strings{});
}

// Builds the device and inode pair by which a snapshot knows a folder. lstat does not follow a
// link, so the id is that of the entry itself. A failed lstat fails the test but does not stop it.
platform::FileId IdOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
  return {st.st_dev, st.st_ino};
}

// Passes a snapshot filled by hand as the third argument, so no other process is needed to pin a
// folder.
TEST(ClearFolderInUse, PinnedFolderIsNeitherEnteredNorRemoved) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  // The sizes are powers of two, so a wrong total tells which file went: 4 + 8 = 12 is right,
  // while 13 would mean that a/pinned/f was deleted as well.
  test::BuildTree(root, {File("a/pinned/f", 1), File("a/pinned/sub/g", 2), File("a/free/h", 4),
                         File("file", 8)});
  platform::InUseSnapshot in_use;
  in_use.AddPinnedFolder(IdOf(root + "/a/pinned"));
  // Only folders are pinned: a file's id there means nothing.
  in_use.AddPinnedFolder(IdOf(root + "/file"));

  CountingProgress progress;
  EXPECT_EQ(ClearFolder(root, progress, in_use), 4 + 8);
  EXPECT_EQ(test::ListTree(root),
            (Strings{"a/", "a/pinned/", "a/pinned/f", "a/pinned/sub/", "a/pinned/sub/g"}));
  // Only a/free/h and file are met. The two files below the pinned folder are not, unlike a held
  // file, which counts although it stays.
  EXPECT_EQ(progress.advances, 2);
}

// Exit code of ClearAroundBoundFolders beyond its failure bits.
constexpr int kNoNamespace = 100;

// Clears `root` while a child binds two of its folders elsewhere in a mount
// namespace of its own, then once more after the child has ended. One bit
// for each expectation that failed, so that a child running as another user
// can report them through its exit status.
int ClearAroundBoundFolders(const std::string& root, const std::string& elsewhere,
                            bool user_namespace) {
  // One bound folder lies directly below the root and the other two levels down, so the second
  // also shows that its parents stay.
  const std::string vol = root + "/vol";
  const std::string bound = root + "/a/b/bound";
  const std::string target_a = elsewhere + "/a";
  const std::string target_b = elsewhere + "/b";
  int failed = 0;
  {
    // The order matters: the first call puts the child into its own namespace, and only then may
    // the second bind be made, so that it lands there too.
    const HoldingChild container([&] {
      return test::BindInOwnNamespace(vol.c_str(), target_a.c_str(), user_namespace) &&
             ::mount(bound.c_str(), target_b.c_str(), nullptr, MS_BIND, nullptr) == 0;
    });
    // 100 cannot be mistaken for a set of failure bits, since all five together make only 31.
    if (!container.ready()) return kNoNamespace;
    CountingProgress progress;
    // These are a/other and sibling/f from the tree the caller builds; the numbers here and below
    // depend on that tree.
    if (ClearFolder(root, progress) != 30 + 40) failed |= 1;
    // Bound folders stay whole, as mount points do, with the folders above;
    // what is inside them is not even met.
    if (test::ListTree(root) != Strings{"a/", "a/b/", "a/b/bound/", "a/b/bound/f", "vol/",
                                        "vol/kept", "vol/sub/", "vol/sub/deeper"}) {
      failed |= 2;
    }
    if (progress.advances != 2) failed |= 4;
  }
  CountingProgress progress;
  // The child has ended with the block above, so the rest goes: 10 + 20 from vol and 5 from the
  // formerly bound folder.
  if (ClearFolder(root, progress) != 10 + 20 + 5) failed |= 8;
  if (!test::ListTree(root).empty()) failed |= 16;
  return failed;
}

TEST(ClearFolderInUse, FolderBoundInAnotherMountNamespaceStaysUntilTheNamespaceEnds) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to compare with an ordinary user";
  const struct {
    const char* what;
    bool ordinary_user;
    const char* skip;
  } cases[] = {
      {"as root, a plain mount namespace (unshare -m)", false,
       "cannot create a mount namespace here (unshare -m)"},
      {"as an ordinary user, a user and mount namespace (unshare -Urm)", true,
       "an ordinary user cannot create a user namespace here (unshare -Urm)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    const std::string elsewhere = sandbox.Path("elsewhere");
    test::BuildTree(root, {File("vol/kept", 10), File("vol/sub/deeper", 20), File("a/b/bound/f", 5),
                           File("a/other", 30), File("sibling/f", 40)});
    // The bind targets must exist beforehand, and they lie outside the root so that the clear does
    // not touch them.
    test::BuildTree(elsewhere, {Folder("a"), Folder("b")});
    int failed = 0;
    if (c.ordinary_user) {
      // Deleting an entry takes write permission on its folder, so the whole tree is handed over.
      // The listing leaves out the root itself, which is why it gets its own chown below.
      for (const std::string& rel : test::ListTree(root)) {
        ASSERT_EQ(::lchown((root + "/" + rel).c_str(), test::kNobody, test::kNobody), 0) << rel;
      }
      ASSERT_EQ(::chown(root.c_str(), test::kNobody, test::kNobody), 0);
      failed = test::RunAsNobody([&] { return ClearAroundBoundFolders(root, elsewhere, true); });
      ASSERT_NE(failed, 125) << "could not become nobody";
    } else {
      failed = ClearAroundBoundFolders(root, elsewhere, false);
    }
    // Skips just this case. GTEST_SKIP would return from the test and lose the case that follows.
    if (failed == kNoNamespace) {
      std::printf("[  SKIPPED ] %s: %s\n", c.what, c.skip);
      continue;
    }
    EXPECT_EQ(failed, 0) << "bits: 1 reclaimed, 2 what stayed, 4 files met, "
                            "8 and 16 the clear after";
  }
}

// The image is held by a loop device rather than by a process with the file open, and must be kept
// all the same.
TEST(ClearFolderInUse, LoopAttachedImageStaysUntilDetached) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("images/disk.img", 1 << 20), File("images/notes", 7)});
  test::LoopDevice loop;
  if (!loop.problem().empty()) GTEST_SKIP() << "no loop device here (losetup): " << loop.problem();
  ASSERT_TRUE(loop.Attach(root + "/images/disk.img"));

  CountingProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), 7);
  EXPECT_EQ(test::ListTree(root), (Strings{"images/", "images/disk.img"}));
  // The kept image counts as met alongside the deleted notes. The same progress object serves the
  // second clear, so its count is not checked again there.
  EXPECT_EQ(progress.advances, 2);

  loop.Detach();  // losetup -d
  EXPECT_EQ(ClearFolder(root, progress), 1 << 20);
  EXPECT_EQ(test::ListTree(root), Strings{});
}

}  // namespace
}  // namespace sweepling
