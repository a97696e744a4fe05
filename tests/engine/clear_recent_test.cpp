// The clear's "keep files changed in the last N hours": each case sets the
// clear's moment against the change time the walker reports for its file,
// so no test waits for a clock.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/clear.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using Strings = std::vector<std::string>;

constexpr std::int64_t kHour = 3'600'000'000'000;

class CountingProgress final : public ProgressSink {
 public:
  void Advance() override { ++advances; }
  void Reset() override {}
  int advances = 0;
};

std::int64_t RealNow() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The change time the walker reports for `name` in `root`.
std::int64_t ChangedOf(const std::string& root, const std::string& name) {
  platform::FolderSession session(root, platform::FolderSession::Mode::kRead);
  std::int64_t changed = 0;
  session.Enumerate(root, [&](const platform::DirEntry& e) {
    if (e.name == name) changed = e.changed;
  });
  return changed;
}

// Moves the modification time of `path` by `by`.
void ShiftModified(const std::string& path, hours by) {
  fs::last_write_time(path, fs::last_write_time(path) + by);
}

ClearOptions KeepFor(std::uint32_t hours_kept, std::int64_t now) {
  ClearOptions options;
  options.keep_recent = true;
  options.keep_hours = hours_kept;
  options.now = now;
  return options;
}

TEST(ClearKeepRecent, FilesOlderEqualNewerAndInTheFuture) {
  struct Case {
    const char* what;
    hours shift;             // applied to the file's modification time
    bool from_real_clock;    // "now" from the real clock instead of the file's change time
    std::int64_t now_after;  // "now" minus that time, in ns
    std::uint32_t hours_kept;
    bool kept;  // with the option ticked; unticked, every file goes
  };
  const Case cases[] = {
      {"older than the threshold by 1 ns", hours(1000), false, 24 * kHour + 1, 24, false},
      {"exactly at the threshold", hours(1000), false, 24 * kHour, 24, true},
      {"an hour old", hours(1000), false, kHour, 24, true},
      {"an hour old, 1 hour kept", hours(1000), false, kHour, 1, true},
      {"two hours old, 1 hour kept", hours(1000), false, 2 * kHour, 1, false},
      {"a year old, 8,760 hours kept", hours(1000), false, 8760 * kHour, 8760, true},
      {"an hour in the future", hours(1000), false, -kHour, 24, true},
      // Written long ago but its status changed just now (unpacked, copied,
      // renamed): the status-change time keeps it.
      {"old contents, status changed now", hours(-1000), true, kHour, 24, true},
      {"old contents, status changed two days ago", hours(-1000), true, 48 * kHour, 24, false},
  };
  for (const bool on : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (on ? ", option on" : ", option off"));
      test::Sandbox sandbox;
      const std::string root = sandbox.temp();
      test::BuildTree(root, {test::File("f", 10)});
      ShiftModified(root + "/f", c.shift);
      const std::int64_t changed = ChangedOf(root, "f");
      ASSERT_NE(changed, 0);
      const std::int64_t base = c.from_real_clock ? RealNow() : changed;
      ClearOptions options = KeepFor(c.hours_kept, base + c.now_after);
      options.keep_recent = on;

      CountingProgress progress;
      const double reclaimed = ClearFolder(root, progress, options);
      const bool kept = on && c.kept;
      EXPECT_EQ(test::ListTree(root), kept ? Strings{"f"} : Strings{});
      EXPECT_EQ(reclaimed, kept ? 0.0 : 10.0);
      EXPECT_EQ(progress.advances, 1) << "a kept file still advances the bar";
    }
  }
}

TEST(ClearKeepRecent, ARecentFileDeepInATreeKeepsItsFolders) {
  for (const unsigned threads : {1u, 4u}) {
    SCOPED_TRACE(std::to_string(threads) + " threads");
    test::Sandbox sandbox;
    const std::string root = sandbox.temp();
    test::BuildTree(
        root, {test::File("a/b/c/recent", 3), test::File("a/b/old", 5),
               test::File("a/other/old", 7), test::File("top", 11), test::Folder("empty/inner")});
    ShiftModified(root + "/a/b/c/recent", hours(1000));
    for (const char* old : {"a/b/old", "a/other/old", "top"}) {
      ShiftModified(root + "/" + old, hours(-1000));
    }

    // Two days on, only the file dated in the future is recent.
    CountingProgress progress;
    const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
    const double reclaimed =
        ClearFolder(root, progress, in_use, KeepFor(24, RealNow() + 48 * kHour), threads);
    EXPECT_EQ(test::ListTree(root), (Strings{"a/", "a/b/", "a/b/c/", "a/b/c/recent"}));
    EXPECT_EQ(reclaimed, 5.0 + 7 + 11);
    EXPECT_EQ(progress.advances, 4);
  }
}

#ifndef _WIN32
// Sets the modification time of `path` itself (a link's own, not its
// target's) to `at` ns since 1970.
void SetOwnModified(const std::string& path, std::int64_t at) {
  const timespec times[2] = {{0, UTIME_OMIT}, {at / 1'000'000'000, at % 1'000'000'000}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

TEST(ClearKeepRecentPosix, ALinkIsJudgedByItsOwnTimesNeverItsTargets) {
  test::Sandbox sandbox;
  const std::string root = sandbox.temp();
  test::BuildTree(
      root, {test::File("old target", 4), test::File("new target", 6),
             test::Symlink("new link", "old target"), test::Symlink("old link", "new target")});
  const std::int64_t now = RealNow() + 48 * kHour;  // every status change is two days old
  SetOwnModified(root + "/old target", now - 100 * kHour);
  SetOwnModified(root + "/new link", now - kHour);
  SetOwnModified(root + "/new target", now - kHour);
  SetOwnModified(root + "/old link", now - 100 * kHour);

  NullProgress progress;
  ClearFolder(root, progress, KeepFor(24, now));
  EXPECT_EQ(test::ListTree(root), (Strings{"new link", "new target"}));
}
#endif

}  // namespace
}  // namespace sweepling
