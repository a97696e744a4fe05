// The built program's log-on clear beside other writers: another process
// deleting the same files, and several clears of one folder at once.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "log/log_file.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling {
namespace {

using Strings = std::vector<std::string>;

// The names in `folder`, in the order the file system lists them.
Strings ListedNames(const std::string& folder) {
  Strings names;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* e = readdir(dir)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

// The bytes a log line says a clear reclaimed ("Reclaimed 1,234 bytes",
// "Reclaimed 0 Bytes (Files In Use)").
std::uint64_t ReclaimedIn(std::string_view details) {
  std::uint64_t bytes = 0;
  for (const char c : details) {
    if (c >= '0' && c <= '9') bytes = bytes * 10 + static_cast<std::uint64_t>(c - '0');
  }
  return bytes;
}

// Another process empties a folder while the clear deletes the same files
// (from the other end of the listing, once the clear has begun): what either
// deleted is gone, so the folders above go too.
TEST(ConcurrentClear, AFolderAnotherProcessEmptiesMeanwhileIsRemoved) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  const std::string folder = box.temp() + "/a/b/c";
  std::vector<test::TreeEntry> tree;
  for (int i = 0; i < 20000; ++i) tree.push_back(test::File("a/b/c/" + std::to_string(i), 1));
  test::BuildTree(box.temp(), tree);
  // Read before the clear starts: nothing of the test is open under the
  // folder when the clear looks for files in use.
  const Strings names = ListedNames(folder);
  ASSERT_EQ(names.size(), 20000u);

  std::thread other([&] {
    // Waits for the clear's first delete, then deletes from the end.
    struct stat st {};
    for (int i = 0; i < 30000 && ::lstat((folder + "/" + names.front()).c_str(), &st) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto it = names.rbegin(); it != names.rend(); ++it) ::unlink((folder + "/" + *it).c_str());
  });
  const test::ProgramRun run = test::RunProgram(exe, {"/Clean"});
  other.join();
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(test::ListTree(box.temp()), Strings{});
}

// Four clears of one folder at once leave it empty, and between them they
// log every byte that was there exactly once.
TEST(ConcurrentClear, FourClearsAtOnceLeaveNothingAndShareTheTotal) {
  test::Sandbox box;
  const std::string exe = test::InstallProgram(box, SWEEPLING_EXECUTABLE);
  // The first run stores the settings ("Log Results" among them) alone.
  ASSERT_EQ(test::RunProgram(exe, {"/Clean"}).status, 0);
  std::vector<test::TreeEntry> tree;
  std::uint64_t bytes = 0;
  for (int d = 0; d < 200; ++d) {
    for (int f = 0; f < 50; ++f) {
      const std::uint64_t size = 1 + static_cast<std::uint64_t>((d * 50 + f) % 97);
      tree.push_back(test::File("d" + std::to_string(d) + "/f" + std::to_string(f), size));
      bytes += size;
    }
  }
  test::BuildTree(box.temp(), tree);

  std::vector<test::ProgramRun> runs(4);
  std::vector<std::thread> clears;
  for (test::ProgramRun& run : runs) {
    clears.emplace_back([&exe, &run] { run = test::RunProgram(exe, {"/Clean"}); });
  }
  for (std::thread& clear : clears) clear.join();
  for (const test::ProgramRun& run : runs) {
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.errors;
  }
  EXPECT_EQ(test::ListTree(box.temp()), Strings{});

  const LogLines lines = LogLines::Read(box.Path("sweepling.log"));
  ASSERT_EQ(lines.size(), 1u + runs.size());
  std::uint64_t logged = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) logged += ReclaimedIn(lines.Details(i));
  EXPECT_EQ(logged, bytes);
}

}  // namespace
}  // namespace sweepling
