// A clear on Windows holds the folders it empties against moves: another
// program cannot move one out while the clear works in it, and a folder moved
// out before the clear reached it keeps everything it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/clear.h"
#include "platform/fs.h"
#include "platform/in_use.h"
#include "support/sandbox.h"
#include "win32_fixture.h"

namespace sweepling {
namespace {

using test::win32::Exists;
using test::win32::MakeFile;
using test::win32::MakeFolder;

// The files below `folder` with their sizes, by path relative to it.
std::map<std::string, std::uint64_t> FilesBelow(const std::string& folder,
                                                const std::string& prefix = "") {
  std::map<std::string, std::uint64_t> files;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
      files.merge(FilesBelow(folder + "\\" + name, prefix + name + "\\"));
    } else {
      files.emplace(prefix + name,
                    (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return files;
}

std::uint64_t BytesOf(const std::map<std::string, std::uint64_t>& files) {
  std::uint64_t bytes = 0;
  for (const auto& [name, size] : files) bytes += size;
  return bytes;
}

bool Move(const std::string& from, const std::string& to) {
  return MoveFileExA(from.c_str(), to.c_str(), 0) != 0;
}

// A clear's session holds the folder it lists, and every folder above it,
// against moves while it works there, and still deletes in it; a read-only
// walk (the statistics, the preview) holds nothing.
TEST(Win32HeldFolders, AFolderAClearWorksInCannotBeMovedOut) {
  test::Sandbox box;
  const std::string root = box.temp();
  MakeFolder(root + "\\a");
  MakeFolder(root + "\\a\\b");
  MakeFile(root + "\\a\\b\\f", 5);
  MakeFile(root + "\\a\\b\\g", 6);
  MakeFolder(box.path() + "\\outside");
  const std::string folder = root + "\\a\\b";
  {
    platform::FolderSession session(root, platform::FolderSession::Mode::kClear);
    ASSERT_TRUE(session.IsOpen());
    std::vector<platform::DirEntry> files;
    ASSERT_TRUE(session.Enumerate(folder, [&](const platform::DirEntry& entry) {
      if ((entry.attributes & platform::kAttrDirectory) == 0) files.push_back(entry);
    }));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_FALSE(Move(folder, box.path() + "\\outside\\b"));
    EXPECT_FALSE(Move(root + "\\a", box.path() + "\\outside\\a"));
    EXPECT_TRUE(session.DeleteFile(folder, files[0]));
    EXPECT_FALSE(Move(folder, box.path() + "\\outside\\b"));
    EXPECT_TRUE(session.DeleteFile(folder, files[1]));
  }
  EXPECT_TRUE(Exists(folder));
  {
    platform::FolderSession reading(root, platform::FolderSession::Mode::kRead);
    ASSERT_TRUE(reading.Enumerate(folder, [](const platform::DirEntry&) {}));
    EXPECT_TRUE(Move(folder, box.path() + "\\outside\\b"));
  }
  EXPECT_TRUE(Exists(box.path() + "\\outside\\b"));
}

// Another program moves folders out of the root over and over while clears
// run: what reached the outside folder stays there whole, and each clear's
// total is what it removed.
TEST(Win32HeldFolders, FoldersMovedOutOfTheRootMidClearKeepWhatTheyHold) {
  test::Sandbox box;
  const std::string root = box.temp();
  const std::string outside = box.path() + "\\outside";
  MakeFolder(outside);
  std::mt19937 random(29);
  std::size_t moved_total = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> movable;
    for (int i = 0; i < 4; ++i) {
      const std::string top = root + "\\d" + std::to_string(i);
      MakeFolder(top);
      for (int j = 0; j < 4; ++j) {
        const std::string sub = top + "\\s" + std::to_string(j);
        MakeFolder(sub);
        movable.push_back(sub);
        for (int k = 0; k < 25; ++k) {
          MakeFile(sub + "\\f" + std::to_string(k),
                   static_cast<std::uint64_t>(1 + (i * 16 + j * 4 + k) % 97));
        }
      }
    }
    const std::uint64_t before = BytesOf(FilesBelow(root)) + BytesOf(FilesBelow(outside));
    std::vector<std::pair<std::string, std::map<std::string, std::uint64_t>>> moved;
    std::atomic<bool> clearing{true};
    std::thread racer([&] {
      while (clearing.load()) {
        std::shuffle(movable.begin(), movable.end(), random);
        for (const std::string& sub : movable) {
          const std::string to =
              outside + "\\r" + std::to_string(round) + "-" + std::to_string(moved.size());
          if (Move(sub, to)) moved.emplace_back(to, FilesBelow(to));
        }
      }
    });
    NullProgress progress;
    const double reclaimed = ClearFolder(root, progress, platform::InUseSnapshot{}, 4);
    clearing.store(false);
    racer.join();

    for (const auto& [folder, held] : moved) EXPECT_EQ(FilesBelow(folder), held) << folder;
    moved_total += moved.size();
    const std::uint64_t after = BytesOf(FilesBelow(root)) + BytesOf(FilesBelow(outside));
    EXPECT_EQ(reclaimed, static_cast<double>(before - after));
    EXPECT_EQ(FilesBelow(root).size(), 0u);
    test::RemoveTree(root);
    MakeFolder(root);
  }
  // The racer must have met clears in progress for the test to say much.
  EXPECT_GT(moved_total, 0u);
}

}  // namespace
}  // namespace sweepling
