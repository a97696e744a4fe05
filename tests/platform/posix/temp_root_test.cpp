// Which roots are a temporary folder, judged on the folder opened, and the
// clear that must not be redirected between judging and clearing.
#include "platform/temp_root.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/clear.h"
#include "engine/decision.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "platform/locale.h"
#include "support/mounts.h"
#include "support/sandbox.h"
#include "support/stop_and_join.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;
using test::Folder;
using Strings = std::vector<std::string>;

// Inside the sandbox: HOME is <sandbox>/home, XDG_CONFIG_HOME its .config,
// XDG_RUNTIME_DIR <sandbox>/run.
void BuildHome(const test::Sandbox& box) {
  test::BuildTree(box.path(), {File("home/keep", 8), Folder("home/sub"), File("home/tmp/x", 1),
                               File("home/.cache/tmp/y", 1), File("home/Papers/Documents/doc", 3),
                               Folder("home/Desktop"), File("home/Documents/d", 1),
                               File("temp/t", 1), File("run/app/z", 1),
                               File("elsewhere/Music/song", 4), File("elsewhere/other/o", 1)});
  test::WriteFileBytes(box.Path("home/.config/user-dirs.dirs"),
                       "# written by xdg-user-dirs-update\n"
                       "XDG_DOCUMENTS_DIR=\"$HOME/Papers/Documents\"\n"
                       "XDG_MUSIC_DIR=\"" +
                           box.Path("elsewhere/Music") +
                           "\"\n"
                           "XDG_VIDEOS_DIR=\"$HOME\"\n");
  std::filesystem::create_directory_symlink(box.Path("home"), box.Path("link-to-home"));
}

TEST(TempRoot, AcceptsTemporaryFoldersAndRefusesSystemAndPersonalOnes) {
  test::Sandbox box;
  BuildHome(box);
  struct Case {
    std::string root;
    bool accepted;
  };
  const Case cases[] = {
      {box.temp(), true},
      {box.Path("home/tmp"), true},
      {box.Path("home/.cache/tmp"), true},
      {box.Path("run/app"), true},  // below XDG_RUNTIME_DIR
      {box.Path("elsewhere/other"), true},
      {box.path(), false},  // holds the home folder
      {box.Path("home"), false},
      {box.Path("home/sub/.."), false},
      {box.Path("home/sub/../"), false},
      {box.Path("link-to-home"), false},
      {box.Path("home/Papers/Documents"), false},  // named in user-dirs.dirs
      {box.Path("home/Papers"), false},            // holds it
      {box.Path("elsewhere/Music"), false},        // an absolute entry there
      {box.Path("elsewhere"), false},
      {box.Path("home/Desktop"), false},   // not named: the usual name counts
      {box.Path("home/Documents"), true},  // renamed away by user-dirs.dirs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("root \"" + c.root + "\"");
    const std::string problem = platform::TempRootProblem(c.root);
    EXPECT_EQ(problem.empty(), c.accepted) << problem;
    // The preview and the reporting clear say why they refused a root, as
    // they found it when they opened it; an accepted one they walk.
    struct Count final : OutcomeSink {
      void Report(const EntryOutcome&) override { ++told; }
      std::atomic<int> told{0};
    } told;
    const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(c.root);
    const ClearTotals previewed = PreviewClear(c.root, in_use, ClearOptions{}, told);
    EXPECT_EQ(previewed.refusal, problem);
    EXPECT_EQ(told.told > 0, c.accepted);
    // What a refused root holds survives the attempt; an accepted one empties.
    const Strings before = test::ListTree(box.path());
    const FolderStats stats = RefreshStats(c.root, platform::LocaleSeparators{});
    NullProgress progress;
    ClearFolder(c.root, progress);
    if (c.accepted) {
      EXPECT_NE(stats.contents_text, "0 Files, 0 Folders");
      EXPECT_EQ(test::ListTree(c.root), Strings{});
    } else {
      EXPECT_EQ(stats.contents_text, "0 Files, 0 Folders");
      EXPECT_EQ(test::ListTree(box.path()), before);
    }
  }
  EXPECT_EQ(test::ReadFileBytes(box.Path("home/keep")).size(), 8u);
}

// Without a user-dirs.dirs the usual names in the home folder count.
TEST(TempRoot, WithoutUserDirsTheUsualFoldersAreRefused) {
  test::Sandbox box;
  test::BuildTree(box.path(), {File("home/Documents/d", 1), File("home/Downloads/e", 1),
                               File("home/Documents/tmp/t", 1)});
  EXPECT_FALSE(platform::TempRootProblem(box.Path("home/Documents")).empty());
  EXPECT_FALSE(platform::TempRootProblem(box.Path("home/Downloads")).empty());
  EXPECT_FALSE(platform::TempRootProblem(box.Path("home")).empty());
  EXPECT_TRUE(platform::TempRootProblem(box.Path("home/Documents/tmp")).empty())
      << "a folder inside one is no folder that holds one";
}

// A root the system cannot open by its path is refused with the reason; a
// path above PATH_MAX is no "folder that does not exist".
TEST(TempRoot, ARootTooLongToOpenSaysSo) {
  test::Sandbox box;
  const struct {
    std::string root;
    std::string reason;
  } cases[] = {
      // a name above NAME_MAX
      {box.temp() + "/" + std::string(300, 'n'), "is too long a path for the system to open."},
      // a path above PATH_MAX
      {box.temp() + std::string(4200, '/') + "x", "is too long a path for the system to open."},
      {box.temp() + "/absent", "is not an existing folder."},
  };
  for (const auto& c : cases) {
    const std::string problem = platform::TempRootProblem(c.root);
    EXPECT_EQ(problem, "\"" + c.root + "\" " + c.reason);
  }
}

// The system's folders are only judged here, never scanned or cleared.
// An empty root is seen to be empty, so that a clear skips its in-use
// snapshot; one entry of any kind, hidden ones too, makes it not so. The
// look leaves the session's reading of the root whole.
TEST(TempRoot, KnownEmptyOnlyWhereNothingIsInside) {
  struct Case {
    const char* label;
    std::vector<test::TreeEntry> tree;
    bool empty;
  };
  const Case cases[] = {
      {"nothing", {}, true},
      {"a file", {File("a")}, false},
      {"a hidden file", {File(".a")}, false},
      {"a folder", {Folder("d")}, false},
      {"a link", {test::Symlink("l", "/nowhere")}, false},
      {"a fifo", {test::Fifo("p")}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::Sandbox box;
    test::BuildTree(box.temp(), c.tree);
    platform::TempRoot root(box.temp());
    ASSERT_TRUE(root.accepted()) << root.problem();
    EXPECT_EQ(root.KnownEmpty(), c.empty);
    EXPECT_EQ(root.KnownEmpty(), c.empty) << "asked again";
  }
  test::Sandbox box;
  EXPECT_FALSE(platform::TempRoot(box.Path("home")).KnownEmpty()) << "refused";
  EXPECT_FALSE(platform::TempRoot(box.Path("missing")).KnownEmpty());

  // A clear of a folder with one file, after the look, still finds it.
  test::BuildTree(box.temp(), {File("a", 5)});
  NullProgress progress;
  EXPECT_EQ(TryClearFolder(box.temp(), progress, {}).reclaimed, 5.0);
  EXPECT_EQ(test::ListTree(box.temp()), Strings{});
}

TEST(TempRoot, SystemFolders) {
  test::Sandbox box;
  struct Case {
    const char* root;
    bool accepted;
  };
  const Case cases[] = {
      {"/tmp", true},           {"/var/tmp", true},     {"/", false},
      {"/usr", false},          {"/usr/lib", false},    {"/usr/local", false},
      {"/etc", false},          {"/etc/ssl", false},    {"/var", false},
      {"/home", false},         {"/root", false},       {"/proc/self", false},
      {"/dev/shm", false},      {"/sys/kernel", false}, {"/boot", false},
      {"//usr/../usr/", false}, {"/tmp/../etc", false}, {"", false},
      {"tmp", false},
  };
  // The sandbox's home folder lies wherever the build folder is; a
  // temporary folder that holds it is rightly refused.
  const std::string home = std::filesystem::canonical(box.path()).string() + "/";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("root \"") + c.root + "\"");
    bool accepted = c.accepted;
    if (accepted && home.rfind(std::filesystem::canonical(c.root).string() + "/", 0) == 0) {
      accepted = false;
    }
    const std::string problem = platform::TempRootProblem(c.root);
    EXPECT_EQ(problem.empty(), accepted) << problem;
  }
}

// With HOME naming another folder, the home folder the password database
// gives keeps its personal folders too. The test's own sandbox stands in for
// that folder, bound over it in a mount namespace of the test's own.
TEST(TempRoot, ThePasswordDatabasesHomeKeepsItsPersonalFoldersWhenHomeNamesAnother) {
  const passwd* pw = getpwuid(getuid());
  if (pw == nullptr || pw->pw_dir == nullptr || pw->pw_dir[0] != '/' ||
      !std::filesystem::is_directory(pw->pw_dir)) {
    GTEST_SKIP() << "this user has no home folder in the password database";
  }
  const std::string real_home = pw->pw_dir;
  test::Sandbox box;  // HOME is <sandbox>/home
  test::BuildTree(box.path(), {File("stand-in/Documents/d", 1), File("stand-in/tmp/t", 1)});
  if (const int error = test::PrivateMountNamespace(); error != 0) {
    GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(error);
  }
  const test::BindMount stand_in(box.Path("stand-in"), real_home);
  if (stand_in.error() != 0) {
    GTEST_SKIP() << "bind mounts are not permitted here: " << std::strerror(stand_in.error());
  }
  EXPECT_FALSE(platform::TempRootProblem(real_home + "/Documents").empty());
  EXPECT_TRUE(platform::TempRootProblem(real_home + "/tmp").empty());
}

// A folder that is /etc by another name, through a bind mount, is /etc;
// one that is /usr/share or /etc/ssl lies inside a system folder (/usr/lib
// may be /lib, a top-level folder, already).
TEST(TempRoot, AFolderIsJudgedByItsIdentityNotOnlyByItsPath) {
  test::Sandbox box;
  BuildHome(box);
  test::BuildTree(box.path(), {Folder("etc-again"), Folder("home-again"), Folder("share-again"),
                               Folder("ssl-again")});
  if (const int error = test::PrivateMountNamespace(); error != 0) {
    GTEST_SKIP() << "mounting is not permitted here: " << std::strerror(error);
  }
  // Unmounted before the sandbox goes, however the test ends: its removal
  // would otherwise empty the real /etc through the mount.
  const test::BindMount etc_again("/etc", box.Path("etc-again"));
  const test::BindMount home_again(box.Path("home"), box.Path("home-again"));
  if (etc_again.error() != 0 || home_again.error() != 0) {
    GTEST_SKIP() << "bind mounts are not permitted here: "
                 << std::strerror(etc_again.error() != 0 ? etc_again.error() : home_again.error());
  }
  EXPECT_FALSE(platform::TempRootProblem(box.Path("etc-again")).empty());
  for (const auto& [tree, again] :
       {std::pair<std::string, std::string>{"/usr/share", "share-again"},
        {"/etc/ssl", "ssl-again"}}) {
    const test::BindMount bound(tree, box.Path(again));
    ASSERT_EQ(bound.error(), 0) << std::strerror(bound.error());
    EXPECT_EQ(platform::TempRootProblem(box.Path(again)),
              "\"" + box.Path(again) + "\" lies inside a system folder.");
  }
  const Strings before = test::ListTree(box.Path("home"));
  NullProgress progress;
  EXPECT_EQ(ClearFolder(box.Path("home-again"), progress), 0);
  EXPECT_EQ(test::ListTree(box.Path("home")), before);
}

// Temp names a link that another program keeps pointing at the temporary
// folder and at the home folder in turn. Judging one folder and clearing
// another would empty the home folder.
TEST(TempRoot, ALinkFlippedBetweenJudgingAndClearingNeverEmptiesTheHomeFolder) {
  test::Sandbox box;
  BuildHome(box);
  std::filesystem::remove(box.temp() + "/t");  // each round fills the folder afresh
  const std::string link = box.Path("flip");
  const std::string staged = box.Path("flip.new");
  std::filesystem::create_directory_symlink(box.temp(), link);
  const Strings home_before = test::ListTree(box.Path("home"));

  std::atomic<bool> stop{false};
  std::atomic<int> flips{0};
  std::thread flipper([&] {
    for (bool to_home = true; !stop.load(); to_home = !to_home) {
      unlink(staged.c_str());
      if (symlink((to_home ? box.Path("home") : box.temp()).c_str(), staged.c_str()) == 0 &&
          rename(staged.c_str(), link.c_str()) == 0) {
        ++flips;
      }
    }
  });
  const test::StopAndJoin joiner{stop, flipper};

  int cleared = 0;
  for (int round = 0; round < 100; ++round) {
    test::BuildTree(box.temp(), {File("a/f", 1), File("g", 1)});
    NullProgress progress;
    if (ClearFolder(link, progress) > 0) ++cleared;
    const FolderStats stats = RefreshStats(link, platform::LocaleSeparators{});
    // The temporary folder holds 0 files (cleared) or 2 (the clear met the
    // home folder and was refused); the home folder would show 5.
    ASSERT_TRUE(stats.files == 0 || stats.files == 2)
        << "round " << round << ": " << stats.contents_text;
    ASSERT_EQ(test::ListTree(box.Path("home")), home_before) << "round " << round;
  }
  stop = true;
  flipper.join();
  EXPECT_GT(flips.load(), 100) << "the race hardly ran";
  EXPECT_GT(cleared, 0) << "the link never led to the temporary folder";
}

}  // namespace
}  // namespace sweepling
