#include "engine/clear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/decision.h"
#include "engine/folder_tree.h"
#include "engine/stats.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "platform/temp_root.h"
#include "support/folder_list.h"
#include "support/progress.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using test::CollectFolders;
using test::File;
using test::Folder;
using Strings = std::vector<std::string>;

using test::CountingProgress;

// The identity the walker reports for `name` in `folder`.
platform::FileId IdOf(const std::string& root, const std::string& folder, const std::string& name) {
  platform::FolderSession session(root, platform::FolderSession::Mode::kRead);
  // Nothing here fails when the name is missing: the id then stays as declared, so the tree must
  // be built before the call.
  platform::FileId id;
  session.Enumerate(folder, [&](const platform::DirEntry& e) {
    if (e.name == name) id = e.id;
  });
  return id;
}

// `root` followed by `relative` ("/" between its components) with the
// platform's separator, as the engine forms paths.
std::string Under(const std::string& root, std::string relative) {
  // `relative` is taken by value and rewritten in place. The root must come without a trailing
  // separator, since one is added below: "a/b" under "/r" gives "/r/a/b" where the separator is
  // "/".
  for (char& c : relative) {
    if (c == '/') c = platform::PathSeparator();
  }
  return root + platform::PathSeparator() + relative;
}

fs::perms ModeOf(const std::string& path) { return fs::status(path).permissions(); }

TEST(ClearFolder, LeavesOnlyTheRootAndReturnsTheExactTotal) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {
                            File("top", 100),
                            File("readonly", 7, 0444),
                            File(".hidden", 13),
                            Folder("empty"),
                            File("a/one", 1000),
                            File("a/b/two", 2000),
                            File("a/b/c/three", 3),
                            Folder(".hidden-dir"),
                            File(".hidden-dir/f", 5, 0400),
                            Folder("locked", 0500),  // read-only folder of the user's own
                            File("locked/g", 11),
                            Folder("closed", 0),  // not even readable
                            File("closed/h", 17),
                            Folder("closed/inner", 0),
                            File("closed/inner/i", 19),
                        });
  // The mode is set explicitly and then read back, so the later check compares against what the
  // file system really stored.
  fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  const fs::perms root_mode = ModeOf(root);

  CountingProgress progress;
  const double reclaimed = ClearFolder(root, progress);

  // The ten sizes add up to 3175. Whole numbers this small are exact in a double, so the
  // comparison needs no tolerance.
  EXPECT_EQ(reclaimed, 100 + 7 + 13 + 1000 + 2000 + 3 + 5 + 11 + 17 + 19);
  EXPECT_EQ(test::ListTree(root), Strings{});
  EXPECT_EQ(ModeOf(root), root_mode);
  // One advance for each of the ten files; the eight folders do not count.
  EXPECT_EQ(progress.advances, 10);
  EXPECT_EQ(progress.resets, 1);
  EXPECT_EQ(progress.advances_after_reset, 0);

  // A fresh walk by the engine must agree with the test's own listing that nothing is left.
  const FolderStats after = RefreshStats(root, platform::LocaleSeparators{});
  EXPECT_EQ(after.contents_text, "0 Files, 0 Folders");
}

// Several threads delete and count exactly what one does, and only the
// calling thread hears of the progress.
TEST(ClearFolder, TheThreadCountChangesNothingAUserSees) {
  for (const unsigned threads : {1u, 2u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    // The 50 bytes of the held file are left out of `total`, which is what the clear should
    // reclaim; the count taken before the clear adds them back.
    std::vector<test::TreeEntry> entries = {File("held/deep/er/f", 50), Folder("empty/inside")};
    double total = 0;
    for (int i = 0; i < 30; ++i) {
      // Every third folder puts its files one level further down, so ten of the thirty have a
      // "sub".
      const std::string dir = "d" + std::to_string(i) + (i % 3 == 0 ? "/sub" : "");
      for (int j = 0; j < 4; ++j) {
        entries.push_back(
            File(dir + "/f" + std::to_string(j), static_cast<std::uint64_t>(i * 4 + j)));
        total += i * 4 + j;
      }
    }
    // A folder large enough for its files to be shared out among threads.
    const std::string long_name(56, 'n');
    for (int j = 0; j < 2500; ++j) {
      // Every third file holds one byte, from j = 0 on, which adds 834 bytes to the total.
      entries.push_back(File("large/" + long_name + std::to_string(j), j % 3 == 0 ? 1u : 0u));
      total += j % 3 == 0 ? 1 : 0;
    }
    test::BuildTree(root, entries);
    const FolderStats before = RefreshStats(root, platform::LocaleSeparators{}, threads);
    // 121 is the held file plus 30 folders of 4 files.
    EXPECT_EQ(before.files, 121 + 2500);
    // In order: held, deep and er; empty and inside; the thirty "d" folders; their ten "sub"
    // folders; and large.
    EXPECT_EQ(before.folders, 3 + 2 + 30 + 10 + 1);
    EXPECT_EQ(before.bytes, total + 50);

    platform::InUseSnapshot in_use;
    in_use.Add(IdOf(root, Under(root, "held/deep/er"), "f"));
    // The counters are plain ints without a lock, which is enough only while every call comes from
    // one thread; `elsewhere` shows when that does not hold.
    class ThreadCheckingProgress final : public ProgressSink {
     public:
      void Advance() override {
        ++advances;
        if (std::this_thread::get_id() != caller) ++elsewhere;
      }
      void Reset() override { ++resets; }
      // Taken when the object is built, so it must be built on the thread that calls ClearFolder.
      std::thread::id caller = std::this_thread::get_id();
      int advances = 0;
      int resets = 0;
      int elsewhere = 0;
    } progress;
    EXPECT_EQ(ClearFolder(root, progress, in_use, threads), total);
    EXPECT_EQ(progress.advances, 121 + 2500);
    EXPECT_EQ(progress.resets, 1);
    EXPECT_EQ(progress.elsewhere, 0);
    EXPECT_EQ(test::ListTree(root),
              (Strings{"held/", "held/deep/", "held/deep/er/", "held/deep/er/f"}));
  }
}

TEST(ClearFolder, ProgressAdvancesForFilesThatStay) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("keep/held", 40), File("keep/other", 2), File("gone", 3)});
  platform::InUseSnapshot in_use;
  in_use.Add(IdOf(root, Under(root, "keep"), "held"));

  CountingProgress progress;
  // Only "other" (2) and "gone" (3) are reclaimed, yet the held file advances the bar too, so it
  // still reaches all three files.
  EXPECT_EQ(ClearFolder(root, progress, in_use), 5);
  EXPECT_EQ(progress.advances, 3);
  EXPECT_EQ(progress.resets, 1);
  EXPECT_EQ(test::ListTree(root), (Strings{"keep/", "keep/held"}));
}

TEST(ClearFolder, AFileInUseKeepsItsFoldersAndNothingElse) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("a/b/c/held", 9), File("a/b/c/free", 1), File("a/b/side/s", 1),
                         File("a/x", 1), File("z/y", 1)});
  platform::InUseSnapshot in_use;
  in_use.Add(IdOf(root, Under(root, "a/b/c"), "held"));
  NullProgress progress;
  // The four one-byte files go, and with them "side" and "z", which end up empty. Only the chain
  // of folders above "held" stays.
  EXPECT_EQ(ClearFolder(root, progress, in_use), 4);
  EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/b/", "a/b/c/", "a/b/c/held"}));
}

TEST(ClearFolder, AFolderInUseIsNotRemoved) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {Folder("cwd-of-someone"), File("cwd-of-someone/f", 1), Folder("other")});
  platform::InUseSnapshot in_use;
  // The folder lies directly in the root, so the root is also the folder to enumerate.
  in_use.Add(IdOf(root, root, "cwd-of-someone"));
  NullProgress progress;
  // Being in use protects the folder itself but not its contents: the one-byte file inside still
  // goes.
  EXPECT_EQ(ClearFolder(root, progress, in_use), 1);
  EXPECT_EQ(test::ListTree(root), Strings{"cwd-of-someone/"});
}

// Sets the clear's stop flag once `at` files have been deleted, from the
// thread that deleted the last of them.
class StoppingOutcomes final : public OutcomeSink {
 public:
  StoppingOutcomes(std::atomic<bool>& stop, int at) : stop_(stop), at_(at) {}
  void Report(const EntryOutcome& outcome) override {
    if (outcome.type != platform::EntryType::kFolder && outcome.deleted() && ++deleted_ == at_) {
      stop_ = true;
    }
  }

 private:
  std::atomic<bool>& stop_;
  int at_;
  std::atomic<int> deleted_{0};
};

// A stopped clear ends after the file in hand: what it deleted is in its
// total, every folder it emptied is gone, and every folder left holds
// something. On one thread it stops at the very file: two folders of twenty
// files each emptied and removed, ten files of the third deleted.
TEST(ClearFolder, AStoppedClearEndsAfterTheFileInHandAndRemovesWhatItEmptied) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(threads);
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    std::vector<test::TreeEntry> tree;
    for (int f = 0; f < 10; ++f) {
      for (int i = 0; i < 20; ++i)
        tree.push_back(File("d" + std::to_string(f) + "/f" + std::to_string(i), 10));
    }
    test::BuildTree(root, tree);
    std::atomic<bool> stop{false};
    StoppingOutcomes outcomes(stop, 50);
    ClearOptions options;
    options.stop = &stop;
    NullProgress progress;
    const ClearTotals totals =
        ClearFolderReporting(root, progress, platform::InUseSnapshot(), options, outcomes, threads);
    EXPECT_TRUE(totals.stopped);
    const Strings left = test::ListTree(root);
    const auto files_left = std::count_if(left.begin(), left.end(),
                                          [](const std::string& p) { return p.back() != '/'; });
    EXPECT_EQ(totals.reclaimed, static_cast<double>((200 - files_left) * 10));
    for (const std::string& entry : left) {
      if (entry.back() != '/') continue;
      EXPECT_TRUE(
          std::any_of(left.begin(), left.end(),
                      [&](const std::string& p) { return p != entry && p.rfind(entry, 0) == 0; }))
          << entry << " was emptied but not removed";
    }
    EXPECT_EQ(totals.kept_because[static_cast<std::size_t>(KeepReason::kCannotDelete)], 0u)
        << "what was not reached is no failure";
    if (threads == 1) {
      EXPECT_EQ(files_left, 150);
      EXPECT_EQ(left.size(), 158u) << "eight folders left";
      EXPECT_EQ(totals.deleted, 52u);
    }
  }
}

// Every folder below the root once, each level of the tree before the next
// and each folder's sub-folders together; files and the root itself are not
// listed, and a root without sub-folders gives nothing.
TEST(CollectFolders, ListsTheTreeBreadthFirst) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  EXPECT_EQ(CollectFolders(root), FolderList{});
  test::BuildTree(root, {Folder("a/x/deep"), Folder("a/y"), Folder("b"), File("b/f", 1),
                         Folder("c/z"), File("top", 2)});
  const FolderList list = CollectFolders(root);
  // Siblings may come in any order, so the set of paths is checked on a sorted copy and the order
  // on the list itself.
  Strings sorted(list.begin(), list.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (Strings{Under(root, "a"), Under(root, "a/x"), Under(root, "a/x/deep"),
                     Under(root, "a/y"), Under(root, "b"), Under(root, "c"), Under(root, "c/z")}));
  // Counts the separators after the root's own path: 1 for "a", 3 for "a/x/deep".
  const auto depth = [&](const std::string& path) {
    return std::count(path.begin() + static_cast<std::ptrdiff_t>(root.size()), path.end(),
                      platform::PathSeparator());
  };
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_LE(depth(list[i - 1]), depth(list[i]));
  const auto at = [&](const std::string& relative) {
    return std::find(list.begin(), list.end(), Under(root, relative)) - list.begin();
  };
  // "c/z" is on the same level as these two and must not come between them.
  EXPECT_EQ(std::abs(at("a/x") - at("a/y")), 1);
}

TEST(CollectFolders, ARefusedRootGivesNothing) {
  EXPECT_EQ(CollectFolders(""), FolderList{});
  EXPECT_EQ(CollectFolders("relative"), FolderList{});
}

// The collation puts "ab" before "AB (2)" before "ab/x", and the
// case-sensitive containment test cannot carry "ab" past "ab/x": the first
// pass leaves "ab" behind, the second takes it.
TEST(ClearFolder, RemovesFoldersTheOrderingLeftInFrontOfTheirSubFolders) {
  struct Case {
    const char* name;
    std::vector<test::TreeEntry> tree;
  };
  // Within any one folder the names differ by more than case, so these trees can also be built
  // where the file system ignores case. The last one repeats the pattern inside "ab/x", so folders
  // are misplaced on two levels.
  const Case cases[] = {
      {"case only", {File("ab/x/f", 1), Folder("AB (2)")}},
      {"upper before lower", {File("AB/x/f", 1), Folder("ab (2)/y")}},
      {"several levels", {File("ab/x/ab/x/f", 1), Folder("ab/x/AB (2)"), Folder("AB (2)")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::Sandbox sandbox;
    test::BuildTree(sandbox.temp(), c.tree);
    NullProgress progress;
    ClearFolder(sandbox.temp(), progress);
    EXPECT_EQ(test::ListTree(sandbox.temp()), Strings{});
  }
}

// What a clear tells its sink, in the order told; a slow one takes `delay`
// over each line before it notes it, as a sink writing to a slow reader does.
class Recorder final : public OutcomeSink {
 public:
  explicit Recorder(std::chrono::microseconds delay = {}) : delay_(delay) {}
  void Report(const EntryOutcome& outcome) override {
    for (const auto until = std::chrono::steady_clock::now() + delay_;
         std::chrono::steady_clock::now() < until;) {
    }
    const std::lock_guard<std::mutex> guard(lock_);
    told.push_back({std::string(outcome.path), outcome.type, outcome.reason});
  }
  struct Told {
    std::string path;
    platform::EntryType type;
    KeepReason reason;
  };
  std::vector<Told> told;

 private:
  const std::chrono::microseconds delay_;
  std::mutex lock_;
};

// The preview's lines come in one order whatever its threads do: the same
// on one thread as on eight, run after run; each folder's files together,
// before those of the folders inside it. The tree holds more lines than the
// walk keeps back while it waits for earlier folders, so that limit is met;
// with a slow sink, the lines held back are still going out when the next
// folder's turn comes, and its lines wait for them.
TEST(PreviewClear, TellsEveryLineInOneOrderOnAnyThreadCount) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  std::vector<test::TreeEntry> tree;
  const std::string long_name(60, 'n');
  for (int i = 0; i < 40; ++i) {
    const std::string folder = "f" + std::to_string(i);
    for (int j = 0; j < (i % 4 == 0 ? 400 : 60); ++j)
      tree.push_back(File(folder + "/" + long_name + std::to_string(j), 1));
    tree.push_back(File(folder + "/deep/er/still/x", 2));
    tree.push_back(File(folder + "/deep/y", 3));
  }
  test::BuildTree(root, tree);
  std::vector<std::string> first;
  struct Run {
    unsigned threads;
    std::chrono::microseconds delay;
  };
  for (const Run run :
       {Run{1, {}}, Run{2, {}}, Run{8, {}}, Run{8, {}}, Run{8, {}},
        Run{8, std::chrono::microseconds(10)}, Run{8, std::chrono::microseconds(10)}}) {
    const unsigned threads = run.threads;
    SCOPED_TRACE(std::to_string(threads) + " threads, " + std::to_string(run.delay.count()) +
                 " µs a line");
    Recorder recorder(run.delay);
    const ClearTotals totals =
        PreviewClear(root, platform::InUseSnapshot{}, ClearOptions{}, recorder, threads);
    std::vector<std::string> told;
    std::vector<std::string> file_folders;  // each file's folder, in the order told
    for (const Recorder::Told& t : recorder.told) {
      told.push_back(t.path);
      if (t.type != platform::EntryType::kFolder)
        file_folders.push_back(t.path.substr(0, t.path.rfind('/')));
    }
    ASSERT_EQ(totals.deleted, told.size());
    if (first.empty()) {
      first = told;
      // A folder's files together, and after those of every folder holding it.
      std::vector<std::string> left;
      for (std::size_t i = 0; i < file_folders.size(); ++i) {
        if (i > 0 && file_folders[i] == file_folders[i - 1]) continue;
        EXPECT_EQ(std::count(left.begin(), left.end(), file_folders[i]), 0)
            << file_folders[i] << " told again";
        for (const std::string& earlier : left)
          EXPECT_NE(earlier.rfind(file_folders[i] + "/", 0), 0u)
              << earlier << " told before " << file_folders[i];
        left.push_back(file_folders[i]);
      }
    } else {
      EXPECT_TRUE(told == first) << "the lines come in another order";
    }
  }
  EXPECT_FALSE(test::ListTree(root).empty()) << "a preview deletes nothing";
}

// A folder of many batches, whose files several threads examine, decide and
// delete while it is still being listed, keeps each file's own decision: the
// file in use, the recent one and the program's own stay, each told once for
// its reason, and everything else goes, told once; the total, the progress
// and the counts are exact on any thread count. The batches grow as the
// listing goes on; the folder holds more files than the growing ones, so
// that the largest are reached too.
TEST(ClearFolder, ALargeFolderSharedOutKeepsEveryFilesDecision) {
  constexpr int kFiles = 9000;
  for (const unsigned threads : {1u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    std::vector<test::TreeEntry> entries;
    double total = 0;
    for (int j = 0; j < kFiles; ++j) {
      entries.push_back(File("big/f" + std::to_string(j), static_cast<std::uint64_t>(j % 7)));
      if (j != 1234 && j != 8000 && j != 8999) total += j % 7;
    }
    test::BuildTree(root, entries);
    const std::string big = Under(root, "big");
    platform::InUseSnapshot in_use;
    in_use.Add(IdOf(root, big, "f1234"));
    fs::last_write_time(Under(root, "big/f8000"),
                        fs::last_write_time(Under(root, "big/f8000")) + std::chrono::hours(1000));
    ClearOptions options;
    options.keep_recent = true;
    options.keep_hours = 24;
    options.now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(
            (std::chrono::system_clock::now() + std::chrono::hours(500)).time_since_epoch())
            .count();
    options.own_files = {IdOf(root, big, "f8999")};

    Recorder recorder;
    CountingProgress progress;
    const ClearTotals totals =
        ClearFolderReporting(root, progress, in_use, options, recorder, threads);
    EXPECT_EQ(totals.reclaimed, total);
    EXPECT_EQ(totals.deleted, static_cast<std::uint64_t>(kFiles - 3));
    EXPECT_EQ(totals.kept, 4u);
    EXPECT_EQ(totals.kept_because[static_cast<std::size_t>(KeepReason::kInUse)], 1u);
    EXPECT_EQ(totals.kept_because[static_cast<std::size_t>(KeepReason::kRecent)], 1u);
    EXPECT_EQ(totals.kept_because[static_cast<std::size_t>(KeepReason::kOwnFile)], 1u);
    EXPECT_EQ(totals.kept_because[static_cast<std::size_t>(KeepReason::kHoldsKept)], 1u);
    EXPECT_EQ(progress.advances, kFiles);
    EXPECT_EQ(test::ListTree(root), (Strings{"big/", "big/f1234", "big/f8000", "big/f8999"}));

    std::map<std::string, std::vector<KeepReason>> told;
    for (const Recorder::Told& t : recorder.told) told[t.path].push_back(t.reason);
    ASSERT_EQ(told.size(), static_cast<std::size_t>(kFiles + 1));
    ASSERT_EQ(recorder.told.size(), static_cast<std::size_t>(kFiles + 1));
    EXPECT_EQ(recorder.told.back().path, big);
    EXPECT_EQ(told[big], std::vector<KeepReason>{KeepReason::kHoldsKept});
    EXPECT_EQ(told[Under(root, "big/f1234")], std::vector<KeepReason>{KeepReason::kInUse});
    EXPECT_EQ(told[Under(root, "big/f8000")], std::vector<KeepReason>{KeepReason::kRecent});
    EXPECT_EQ(told[Under(root, "big/f8999")], std::vector<KeepReason>{KeepReason::kOwnFile});
    EXPECT_EQ(told[Under(root, "big/f7")], std::vector<KeepReason>{KeepReason::kNone});
  }
}

// However many threads remove the folders, and whenever each goes, the sink
// hears of the folders after every file, each after everything in it, in
// the order the decision takes them one after another: a folder the
// collation put in front of its own sub-folder among the last.
TEST(ClearFolder, TellsTheFoldersLastInTheDecisionsOrderOnAnyThreadCount) {
  std::vector<test::TreeEntry> tree = {File("ab/x/f", 1), Folder("AB (2)"), File("c/d/e/f", 2),
                                       File("held/in/f", 3), File("held/side/g", 4)};
  for (int i = 0; i < 12; ++i) {
    tree.push_back(File("w" + std::to_string(i) + "/s/f", 1));
    tree.push_back(File("w" + std::to_string(i) + "/t", 1));
  }
  std::vector<std::string> first_folders;
  for (const unsigned threads : {1u, 3u, 8u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    test::BuildTree(root, tree);
    platform::InUseSnapshot in_use;
    in_use.Add(IdOf(root, Under(root, "held/in"), "f"));
    // The order the decision takes the folders in, one after another.
    FolderList list = CollectFolders(root);
    OrderDeepestFirst(list, root);
    DeleteNothing nothing;
    const ClearOptions options;
    ClearDecision order(root, in_use, options, nothing, nullptr);
    std::vector<std::string> expected;
    // FolderOrder gives indexes into `list`, so the list must not be changed or sorted again in
    // between.
    for (const std::size_t i : order.FolderOrder(list)) expected.push_back(list[i]);
    // Two folders for each of the twelve "w" trees and nine others; the root, which
    // OrderDeepestFirst puts in the list, is not among them.
    ASSERT_EQ(expected.size(), 12u * 2 + 9);

    Recorder recorder;
    CountingProgress progress;
    const ClearTotals totals =
        ClearFolderReporting(root, progress, in_use, options, recorder, threads);
    // The 3 bytes of "held/in/f" are missing from the sum because that file stays.
    EXPECT_EQ(totals.reclaimed, 12 * 2 + 1 + 2 + 4);
    EXPECT_EQ(test::ListTree(root), (Strings{"held/", "held/in/", "held/in/f"}));
    std::vector<std::string> folders;
    for (std::size_t i = 0; i < recorder.told.size(); ++i) {
      const Recorder::Told& told = recorder.told[i];
      if (told.type == platform::EntryType::kFolder) {
        folders.push_back(told.path);
        // Nothing inside a folder is told after it.
        for (std::size_t j = i + 1; j < recorder.told.size(); ++j) {
          // The separator is added before matching the start of the path, so that "w1" is not
          // taken for a parent of "w10/s".
          EXPECT_NE(recorder.told[j].path.rfind(told.path + platform::PathSeparator(), 0), 0u)
              << told.path << " told before " << recorder.told[j].path;
        }
      } else {
        EXPECT_TRUE(folders.empty()) << told.path << " told after a folder";
      }
    }
    EXPECT_EQ(folders, expected);
    const auto at = [&](const std::string& relative) {
      return std::find(folders.begin(), folders.end(), Under(root, relative)) - folders.begin();
    };
    EXPECT_GT(at("ab"), at("ab/x"));
    EXPECT_GT(at("c"), at("c/d"));
    for (const Recorder::Told& told : recorder.told) {
      const bool stays = told.path == Under(root, "held") || told.path == Under(root, "held/in") ||
                         told.path == Under(root, "held/in/f");
      // Whatever was removed carries kNone. The held file and the two folders above it must each
      // carry some other reason.
      EXPECT_EQ(told.reason == KeepReason::kNone, !stays) << told.path;
    }
    // The same order, relative to the root, whatever the thread count.
    for (std::string& folder : folders) folder.erase(0, root.size());
    // The first round, with one thread, sets the order the later rounds must match.
    if (first_folders.empty()) first_folders = folders;
    EXPECT_EQ(folders, first_folders);
  }
}

// Another program (or another clear) that deletes what a walk is about to
// delete, just before it does: the entry itself, or the whole folder it is
// in. `first` maps a path (as the engine forms it) to what goes first.
class DeletedFirst final : public DeleteAction {
 public:
  DeletedFirst(DeleteAction& inner, std::map<std::string, std::string> first)
      : inner_(inner), first_(std::move(first)) {}
  int DeleteFile(platform::FolderSession& session, const std::string& folder,
                 const platform::DirEntry& entry) override {
    Vanish(folder + platform::PathSeparator() + entry.name);
    return inner_.DeleteFile(session, folder, entry);
  }
  int RemoveFolder(platform::FolderSession& session, const std::string& folder) override {
    Vanish(folder);
    return inner_.RemoveFolder(session, folder);
  }

 private:
  void Vanish(const std::string& path) {
    const auto it = first_.find(path);
    if (it == first_.end()) return;
    const std::string& gone = it->second;
    std::error_code ec;
    if (fs::is_directory(gone)) {
      for (const fs::directory_entry& inside : fs::directory_iterator(gone)) {
        fs::remove_all(inside.path(), ec);
        ASSERT_FALSE(ec) << inside.path() << ": " << ec.message();
      }
    }
    fs::remove(gone, ec);
    // A clear on Windows holds the folder it works in against deletion by
    // others: there only what is in it can go. (Elsewhere a folder the walk
    // holds open may be only marked for deletion, and go once it lets go.)
    const bool held = platform::PathSeparator() == '\\' && fs::is_directory(gone);
    if (!held) {
      ASSERT_FALSE(ec) << gone << ": " << ec.message();
    }
  }
  DeleteAction& inner_;
  std::map<std::string, std::string> first_;
};

// An entry that is gone when the walk comes to delete it counts as deleted,
// with nothing freed, and its folders go on to be removed: in the clear and
// in its preview.
TEST(ClearDecision, WhatSomeoneElseDeletedFirstCountsAsDeletedAndFreesItsFolders) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "clear");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    test::BuildTree(root, {File("ours", 10), File("gone", 20), File("d/gone", 30),
                           File("d/e/ours", 40), File("whole/x", 50), File("whole/y", 60),
                           File("whole/in/z", 70), Folder("gonedir")});
    DeleteForReal real;
    DeleteNothing nothing;
    DeletedFirst action(preview ? static_cast<DeleteAction&>(nothing) : real,
                        {{Under(root, "gone"), Under(root, "gone")},
                         {Under(root, "d/gone"), Under(root, "d/gone")},
                         {Under(root, "whole/x"), Under(root, "whole")},
                         {Under(root, "gonedir"), Under(root, "gonedir")}});
    const platform::InUseSnapshot in_use;
    const ClearOptions options;
    Recorder recorder;
    ClearDecision decision(root, in_use, options, action, &recorder);
    const auto mode =
        preview ? platform::FolderSession::Mode::kRead : platform::FolderSession::Mode::kClear;
    FolderList list = CollectFolders(root);
    OrderDeepestFirst(list, root);
    std::uint64_t freed = 0;
    {
      platform::FolderSession session(platform::TempRoot(root), mode, &in_use);
      ASSERT_TRUE(session.IsOpen());
      for (const std::string& folder : list) {
        std::vector<platform::DirEntry> entries;
        session.Enumerate(folder, [&](const platform::DirEntry& e) {
          if (e.name != "." && e.name != "..") entries.push_back(e);
        });
        for (const platform::DirEntry& e : entries) freed += decision.Entry(session, folder, e);
      }
      decision.Folders(session, list);
    }
    for (const Recorder::Told& told : recorder.told) {
      EXPECT_EQ(told.reason, KeepReason::kNone) << told.path;
    }
    EXPECT_EQ(recorder.told.size(), 7u + 5u);
    EXPECT_EQ(decision.deleted(), 7u + 5u);
    EXPECT_EQ(decision.kept(), 0u);
    if (!preview) {
      // "whole/in/z" went before its folder's turn came to "whole/x".
      EXPECT_EQ(freed, 10u + 40u + 70u);
      EXPECT_EQ(test::ListTree(root), Strings{});
    }
  }
}

TEST(ClearFolder, AFileInUseStillKeepsAFolderTheOrderingMisplaced) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(root, {File("ab/x/held", 1), File("ab/x/free", 1), Folder("AB (2)")});
  platform::InUseSnapshot in_use;
  in_use.Add(IdOf(root, Under(root, "ab/x"), "held"));
  NullProgress progress;
  // "ab" comes up before "ab/x" and is left for the second pass, which must still find it
  // occupied. "AB (2)" and "free" go as usual.
  EXPECT_EQ(ClearFolder(root, progress, in_use), 1);
  EXPECT_EQ(test::ListTree(root), (Strings{"ab/", "ab/x/", "ab/x/held"}));
}

}  // namespace
}  // namespace sweepling
