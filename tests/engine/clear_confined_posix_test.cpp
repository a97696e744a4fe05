// The kernel's confinement of a clear (Landlock): a clear's threads can
// change nothing outside the root, a preview's nothing anywhere, and a
// folder moved out of the root mid-clear keeps what it holds. Where the
// kernel has no Landlock the tests that need it skip, and the seam that
// makes the probe answer "none" shows the clear working unconfined.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/clear.h"
#include "engine/decision.h"
#include "platform/confine.h"
#include "platform/in_use.h"
#include "platform/posix/deep_opener.h"
#include "platform/posix/landlock.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

using test::File;

bool Exists(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0;
}

// 0 when a file could be made in `folder` from this thread (and is gone
// again), else the errno.
int TryCreate(int folder_fd, const char* name) {
  const int fd = openat(folder_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return errno;
  close(fd);
  unlinkat(folder_fd, name, 0);
  return 0;
}

int ErrnoOf(int result) { return result == 0 ? 0 : errno; }

// Makes the Landlock probe answer `abi` while it lives.
class ForcedAbi {
 public:
  explicit ForcedAbi(int abi) { platform::posix::SetLandlockAbiForTesting(abi); }
  ~ForcedAbi() { platform::posix::SetLandlockAbiForTesting(-1); }
  ForcedAbi(const ForcedAbi&) = delete;
  ForcedAbi& operator=(const ForcedAbi&) = delete;
};

class Confined : public ::testing::Test {
 protected:
  // Skips where the kernel has no Landlock, or a sandbox refuses it (the
  // version line tries it).
  void SetUp() override {
    const std::string line = platform::ConfinementText();
    if (line.rfind("Deletions: confined", 0) != 0) {
      GTEST_SKIP() << "no Landlock here, confinement cannot be tested: " << line;
    }
  }
};

// A fault put into the deleting code: when the clear reaches the file
// "trap", it also deletes a file outside the root and makes one there,
// through a descriptor opened before the clear.
class FaultyDelete final : public DeleteAction {
 public:
  explicit FaultyDelete(int outside_fd) : outside_fd_(outside_fd) {}

  int DeleteFile(platform::FolderSession& session, const std::string& folder,
                 const platform::DirEntry& entry) override {
    if (entry.name == "trap") {
      const std::lock_guard<std::mutex> guard(lock_);
      unlink_error = ErrnoOf(unlinkat(outside_fd_, "victim", 0));
      rmdir_error = ErrnoOf(unlinkat(outside_fd_, "kept", AT_REMOVEDIR));
      create_error = TryCreate(outside_fd_, "planted");
      rename_error = ErrnoOf(renameat(outside_fd_, "victim", outside_fd_, "moved"));
      ++traps;
    }
    return real_.DeleteFile(session, folder, entry);
  }
  int RemoveFolder(platform::FolderSession& session, const std::string& folder) override {
    return real_.RemoveFolder(session, folder);
  }

  int unlink_error = -1;
  int rmdir_error = -1;
  int create_error = -1;
  int rename_error = -1;
  int traps = 0;

 private:
  int outside_fd_;
  DeleteForReal real_;
  std::mutex lock_;
};

struct FaultFixture {
  test::Sandbox box;
  std::string root = box.temp();
  std::string outside = box.Path("outside");
  int outside_fd = -1;

  FaultFixture() {
    test::BuildTree(root, {File("a/b/trap", 7), File("a/f", 5), File("c/d", 11)});
    test::BuildTree(box.path(), {File("outside/victim", 3), test::Folder("outside/kept")});
    outside_fd = open(outside.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  }
  ~FaultFixture() { close(outside_fd); }
  FaultFixture(const FaultFixture&) = delete;
  FaultFixture& operator=(const FaultFixture&) = delete;
};

TEST_F(Confined, AFaultInTheDeletingCodeCannotChangeAnythingOutsideTheRoot) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    FaultFixture fixture;
    ASSERT_GE(fixture.outside_fd, 0);
    FaultyDelete action(fixture.outside_fd);
    const ClearTotals totals =
        ClearFolderWithAction(fixture.root, platform::InUseSnapshot{}, action, threads);

    ASSERT_EQ(action.traps, 1);
    EXPECT_EQ(action.unlink_error, EACCES);
    EXPECT_EQ(action.rmdir_error, EACCES);
    EXPECT_EQ(action.create_error, EACCES);
    EXPECT_EQ(action.rename_error, EACCES);
    EXPECT_EQ(test::ListTree(fixture.outside), (std::vector<std::string>{"kept/", "victim"}));
    // Inside the root the clear went on as ever.
    EXPECT_EQ(totals.reclaimed, 7 + 5 + 11);
    EXPECT_EQ(test::ListTree(fixture.root), std::vector<std::string>{});
    // The thread that asked for the clear is as free as before it.
    EXPECT_EQ(TryCreate(fixture.outside_fd, "after"), 0);
  }
}

// The same fault where the kernel offers no Landlock: the clear clears as
// before, and nothing stops the fault (which is what the confinement is for).
TEST(Unconfined, AClearWithoutLandlockClearsAsBefore) {
  const ForcedAbi none(0);
  EXPECT_EQ(platform::ConfinementText(),
            "Deletions: not confined by the kernel (this system offers no Landlock)");
  FaultFixture fixture;
  ASSERT_GE(fixture.outside_fd, 0);
  FaultyDelete action(fixture.outside_fd);
  const ClearTotals totals =
      ClearFolderWithAction(fixture.root, platform::InUseSnapshot{}, action, 2);
  ASSERT_EQ(action.traps, 1);
  EXPECT_EQ(action.unlink_error, 0);
  EXPECT_FALSE(Exists(fixture.outside + "/victim"));
  EXPECT_EQ(totals.reclaimed, 7 + 5 + 11);
  EXPECT_EQ(test::ListTree(fixture.root), std::vector<std::string>{});

  // And the ordinary clear, too.
  test::BuildTree(fixture.root, {File("x/y", 4), File("z", 6)});
  NullProgress progress;
  EXPECT_EQ(ClearFolder(fixture.root, progress), 10);
  EXPECT_EQ(test::ListTree(fixture.root), std::vector<std::string>{});
}

TEST_F(Confined, TheVersionLineNamesTheAbi) {
  EXPECT_EQ(platform::ConfinementText(),
            "Deletions: confined to the temporary folder by the kernel (Landlock ABI " +
                std::to_string(platform::posix::LandlockAbi()) + ")");
}

// A preview's threads, which hear of every file, try to change something
// inside the root and outside it: the kernel refuses each.
TEST_F(Confined, APreviewThreadCanCreateOrDeleteNothingAnywhere) {
  test::Sandbox box;
  const std::string root = box.temp();
  test::BuildTree(root, {File("a/f1", 1), File("a/f2", 2), File("b/f3", 3)});
  test::BuildTree(box.path(), {File("outside/victim", 3)});
  const int root_fd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int outside_fd = open(box.Path("outside").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(root_fd, 0);
  ASSERT_GE(outside_fd, 0);

  class Probe final : public OutcomeSink {
   public:
    Probe(int root_fd, int outside_fd) : root_fd_(root_fd), outside_fd_(outside_fd) {}
    void Report(const EntryOutcome& outcome) override {
      if (outcome.type != platform::EntryType::kFile) return;
      const std::lock_guard<std::mutex> guard(lock);
      ++files;
      errors.push_back(TryCreate(root_fd_, "planted"));
      errors.push_back(TryCreate(outside_fd_, "planted"));
      errors.push_back(ErrnoOf(mkdirat(root_fd_, "made", 0700)));
      errors.push_back(ErrnoOf(symlinkat("x", outside_fd_, "link")));
      errors.push_back(ErrnoOf(unlinkat(root_fd_, "a/f1", 0)));
      errors.push_back(ErrnoOf(unlinkat(outside_fd_, "victim", 0)));
      errors.push_back(ErrnoOf(unlinkat(root_fd_, "b/f3", 0)));
    }
    std::mutex lock;
    int files = 0;
    std::vector<int> errors;

   private:
    int root_fd_;
    int outside_fd_;
  } probe(root_fd, outside_fd);

  const ClearTotals totals =
      PreviewClear(root, platform::InUseSnapshot{}, ClearOptions{}, probe, 2);
  EXPECT_EQ(totals.reclaimed, 6);
  EXPECT_EQ(probe.files, 3);
  EXPECT_EQ(probe.errors, std::vector<int>(3 * 7, EACCES));
  EXPECT_EQ(test::ListTree(root), (std::vector<std::string>{"a/", "a/f1", "a/f2", "b/", "b/f3"}));
  EXPECT_TRUE(Exists(box.Path("outside/victim")));
  EXPECT_EQ(TryCreate(outside_fd, "after"), 0);
  close(root_fd);
  close(outside_fd);
}

// The files below `folder` with their sizes, by path relative to it.
std::map<std::string, std::uint64_t> FilesBelow(const std::string& folder,
                                                const std::string& prefix = "") {
  std::map<std::string, std::uint64_t> files;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return files;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (lstat((folder + "/" + name).c_str(), &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      files.merge(FilesBelow(folder + "/" + name, prefix + name + "/"));
    } else {
      files.emplace(prefix + name, static_cast<std::uint64_t>(st.st_size));
    }
  }
  closedir(dir);
  return files;
}

std::uint64_t BytesOf(const std::map<std::string, std::uint64_t>& files) {
  std::uint64_t bytes = 0;
  for (const auto& [name, size] : files) bytes += size;
  return bytes;
}

// Another program moves folders out of the root, over and over, while
// clears run: what reached the outside folder stays there whole, and each
// clear's total is what it removed.
TEST_F(Confined, FoldersMovedOutOfTheRootMidClearKeepWhatTheyHold) {
  test::Sandbox box;
  const std::string root = box.temp();
  const std::string outside = box.Path("outside");
  ASSERT_EQ(mkdir(outside.c_str(), 0700), 0);
  std::mt19937 random(29);
  int moved_total = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<test::TreeEntry> entries;
    std::vector<std::string> movable;
    for (int i = 0; i < 6; ++i) {
      for (int j = 0; j < 6; ++j) {
        const std::string sub = "d" + std::to_string(i) + "/s" + std::to_string(j);
        movable.push_back(sub);
        for (int k = 0; k < 60; ++k) {
          entries.push_back(File(sub + "/f" + std::to_string(k), 1 + (i * 36 + j * 6 + k) % 97));
        }
      }
    }
    test::BuildTree(root, entries);
    const std::uint64_t before = BytesOf(FilesBelow(root)) + BytesOf(FilesBelow(outside));

    // What each moved folder held just after its move.
    std::vector<std::pair<std::string, std::map<std::string, std::uint64_t>>> moved;
    std::atomic<bool> clearing{true};
    std::thread racer([&] {
      std::shuffle(movable.begin(), movable.end(), random);
      for (const std::string& sub : movable) {
        if (!clearing.load()) break;
        const std::string to =
            outside + "/r" + std::to_string(round) + "-" + std::to_string(moved.size());
        if (rename((root + "/" + sub).c_str(), to.c_str()) != 0) continue;
        moved.emplace_back(to, FilesBelow(to));
      }
    });
    NullProgress progress;
    const double reclaimed = ClearFolder(root, progress, platform::InUseSnapshot{}, 4);
    clearing.store(false);
    racer.join();

    for (const auto& [folder, held] : moved) {
      EXPECT_EQ(FilesBelow(folder), held) << folder;
    }
    moved_total += static_cast<int>(moved.size());
    const std::uint64_t after = BytesOf(FilesBelow(root)) + BytesOf(FilesBelow(outside));
    EXPECT_EQ(reclaimed, static_cast<double>(before - after));
    // What stayed in the root is only what the moves left behind: nothing
    // is refused inside it.
    EXPECT_EQ(FilesBelow(root).size(), 0u);
    test::RemoveTree(root);
    ASSERT_EQ(mkdir(root.c_str(), 0700), 0);
  }
  // The racer must have met clears in progress for the test to say much.
  EXPECT_GT(moved_total, 0);
}

// Deep folders are opened for the confined threads by a thread that is not
// confined. A deep part of a chain moved out of the root mid-clear still
// keeps what it holds: the clear goes on into it, and every delete there is
// refused.
TEST_F(Confined, ADeepFolderMovedOutMidClearKeepsWhatItHolds) {
  if (platform::posix::LandlockAbi() < 3) GTEST_SKIP() << "every open is cheap below ABI 3";
  constexpr int kDepth = 3 * static_cast<int>(platform::posix::kDeepOpenDepth);
  constexpr int kTrap = static_cast<int>(platform::posix::kDeepOpenDepth) + 10;
  constexpr int kMovedAt = 5;  // the chain's folder that goes out
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox box;
    const std::string root = box.temp();
    const std::string moved = box.Path("moved");
    test::BuildDeepTree(root, "d", kDepth, 3);
    const std::uint64_t before = BytesOf(FilesBelow(root));
    std::string moved_from = root;
    for (int i = 0; i < kMovedAt; ++i) moved_from += "/d";

    // The mover is started here, where nothing is confined; the clear's
    // thread that meets the trap waits for it.
    std::mutex lock;
    std::condition_variable changed;
    bool asked = false;
    bool done = false;
    std::map<std::string, std::uint64_t> held;
    std::thread mover([&] {
      std::unique_lock<std::mutex> guard(lock);
      changed.wait(guard, [&] { return asked; });
      if (rename(moved_from.c_str(), moved.c_str()) == 0) held = FilesBelow(moved);
      done = true;
      changed.notify_all();
    });

    class MovingDelete final : public DeleteAction {
     public:
      explicit MovingDelete(std::function<void()> move) : move_(std::move(move)) {}
      int DeleteFile(platform::FolderSession& session, const std::string& folder,
                     const platform::DirEntry& entry) override {
        const auto depth = std::count(folder.begin(), folder.end(), '/');
        if (depth == trap_depth && !moved_) {
          move_();
          moved_ = true;
        }
        const int error = real_.DeleteFile(session, folder, entry);
        if (moved_ && depth > trap_depth) {
          ++deeper_after_move;
          if (error != EACCES) ++not_refused;
        }
        return error;
      }
      int RemoveFolder(platform::FolderSession& session, const std::string& folder) override {
        return real_.RemoveFolder(session, folder);
      }
      std::ptrdiff_t trap_depth = 0;
      int deeper_after_move = 0;
      int not_refused = 0;

     private:
      std::function<void()> move_;
      DeleteForReal real_;
      bool moved_ = false;  // the chain is read by one thread
    } action([&] {
      std::unique_lock<std::mutex> guard(lock);
      asked = true;
      changed.notify_all();
      changed.wait(guard, [&] { return done; });
    });
    action.trap_depth = std::count(root.begin(), root.end(), '/') + kTrap;

    const ClearTotals totals =
        ClearFolderWithAction(root, platform::InUseSnapshot{}, action, threads);
    {
      // However the clear went, the mover ends.
      const std::lock_guard<std::mutex> guard(lock);
      asked = true;
      changed.notify_all();
    }
    mover.join();

    // The trap's level and those below it were still there when it moved.
    ASSERT_EQ(held.size(), static_cast<std::size_t>(kDepth - kTrap + 1)) << "the move was made";
    EXPECT_EQ(FilesBelow(moved), held);
    EXPECT_EQ(action.deeper_after_move, kDepth - kTrap) << "the clear went on below the trap";
    EXPECT_EQ(action.not_refused, 0);
    // Above it only the folders that led to what was refused stay.
    EXPECT_EQ(FilesBelow(root).size(), 0u);
    EXPECT_EQ(totals.reclaimed, static_cast<double>(before - BytesOf(held)));
  }
}

}  // namespace
}  // namespace sweepling
