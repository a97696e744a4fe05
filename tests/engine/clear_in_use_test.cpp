// A clear leaves what other programs hold, with the folders above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/clear.h"
#include "support/child_process.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using test::HoldingChild;
using Strings = std::vector<std::string>;

class CountingProgress final : public ProgressSink {
 public:
  void Advance() override { ++advances; }
  void Reset() override { ++resets; }
  int advances = 0;
  int resets = 0;
};

bool HoldListeningSocket(const char* path) { return test::BindUnixSocket(path, true); }

struct HoldCase {
  const char* what;
  std::vector<test::TreeEntry> held_entries;  // besides the common tree
  const char* held;                           // relative to the root
  bool (*hold)(const char* path);
  Strings left;
  double reclaimed;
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
      ASSERT_TRUE(test::BindUnixSocket((root + "/a/c/stale socket").c_str(), false));
    }
    const std::string held = root + "/" + c.held;
    const HoldingChild child([&] { return c.hold(held.c_str()); });
    ASSERT_TRUE(child.ready());

    CountingProgress progress;
    EXPECT_EQ(ClearFolder(root, progress), c.reclaimed);
    EXPECT_EQ(test::ListTree(root), c.left);
    // A file that stays still counts as met.
    EXPECT_EQ(progress.advances, c.files_met);
    EXPECT_EQ(progress.resets, 1);
  }
}

TEST(ClearFolderInUse, ClearThatFreesNothingReturnsZero) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("held", 10), File("sub/held too", 20)});
  const std::string first = root + "/held";
  const std::string second = root + "/sub/held too";
  const HoldingChild child(
      [&] { return test::HoldOpen(first.c_str()) && test::HoldOpen(second.c_str()); });
  ASSERT_TRUE(child.ready());

  CountingProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), 0);
  EXPECT_EQ(test::ListTree(root), (Strings{"held", "sub/", "sub/held too"}));
  EXPECT_EQ(progress.advances, 2);
}

TEST(ClearFolderInUse, ReleasedFilesGoAtTheNextClear) {
  // The snapshot is taken afresh by every clear, not kept.
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/held", 10), File("other", 5)});
  const std::string held = root + "/a/held";
  {
    const HoldingChild child([&] { return test::HoldOpen(held.c_str()); });
    ASSERT_TRUE(child.ready());
    CountingProgress progress;
    EXPECT_EQ(ClearFolder(root, progress), 5);
    EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/held"}));
  }
  CountingProgress progress;
  EXPECT_EQ(ClearFolder(root, progress), 10);
  EXPECT_EQ(test::ListTree(root), Strings{});
}

}  // namespace
}  // namespace sweepling
