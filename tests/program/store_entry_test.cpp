// Settings that the log-on clear cannot store, through the built program:
// one line on standard error names the file and the system's reason, and
// the clear runs and ends as it would have.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/mounts.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

namespace fs = std::filesystem;

// The result is compared for equality with the whole of `run.errors`, so a second line, a repeat
// or another wording fails the test too.
std::string Said(const test::Sandbox& box, const std::string& reason) {
  return "sweepling: The settings could not be stored in \"" +
         box.Path("home/.config/sweepling/registry.reg") + "\": " + reason + ".\n";
}

TEST(StoreFailureEntry, OnAFullDiskTheFirstRunSaysSoAndTheClearStillRuns) {
  test::Sandbox box;
  // Only the settings folder lies on the small disk. Being declared after `box`, the disk is
  // destroyed before it.
  test::SmallTmpfs disk(box.Path("home/.config"), 16 * 1024);
  if (!disk.mounted())
    GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << std::strerror(errno);
  {
    const int fd = ::open(box.Path("home/.config/filler").c_str(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'f');
    // Writes until the disk refuses more: at most four blocks of 4096 bytes fit in 16 KiB. The
    // filler stays, so the program finds no room for its settings.
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
  }
  test::BuildTree(box.temp(), {test::File("a.tmp", 3000), test::Folder("sub/empty")});
  const test::ProgramRun run =
      test::RunProgram(test::InstallProgram(box, SWEEPLING_EXECUTABLE), {"/Clean"});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, Said(box, "No space left on device"));
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
}

// An ordinary user whose configuration folder is not theirs to write.
TEST(StoreFailureEntry, AnUnwritableSettingsFolderIsSaidAndTheClearStillRuns) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  fs::create_directories(box.Path("home/.config"));
  // The iterator yields what lies below "home" but not "home" itself, which therefore gets its own
  // chown.
  for (const auto& entry : fs::recursive_directory_iterator(box.Path("home"))) {
    ASSERT_EQ(lchown(entry.path().c_str(), test::kNobody, test::kNobody), 0);
  }
  ASSERT_EQ(chown(box.Path("home").c_str(), test::kNobody, test::kNobody), 0);
  // Must follow the loop, which has just given this folder to nobody. Owned by root with mode
  // 0755, it lets nobody look inside but create nothing.
  ASSERT_EQ(chown(box.Path("home/.config").c_str(), 0, 0), 0);
  ASSERT_EQ(chmod(box.Path("home/.config").c_str(), 0755), 0);
  // Deleting an entry takes write permission on its folder, so the clear can only succeed if
  // nobody owns this one.
  ASSERT_EQ(chown(box.temp().c_str(), test::kNobody, test::kNobody), 0);
  test::BuildTree(box.temp(), {test::File("a.tmp", 3000)});
  ASSERT_EQ(lchown((box.temp() + "/a.tmp").c_str(), test::kNobody, test::kNobody), 0);

  // Root would pass the permission checks, so the failure shows only under another uid.
  const test::ProgramRun run = test::RunProgram(exe, {"/Clean"}, {.uid = test::kNobody});
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.errors, Said(box, "Permission denied"));
  EXPECT_EQ(test::ListTree(box.temp()), std::vector<std::string>{});
}

}  // namespace
}  // namespace sweepling
