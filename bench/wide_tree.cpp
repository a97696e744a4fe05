/*
 * Fills a directory with a fixed two-level tree of small files, numbering folders and files so
 * that each build yields the same names and sizes.
 */
#include "wide_tree.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace sweepling::bench {

void BuildWideTree(const std::string& root) {
  namespace fs = std::filesystem;
  constexpr int kFolders = 1000;
  constexpr int kFilesPerFolder = 100;
  for (int folder = 0; folder < kFolders; ++folder) {
    std::string path = root + "/d" + std::to_string(folder / 10);
    // Once per ten folders: folder 237 becomes d23/e7, and d23 was made at 230.
    if (folder % 10 == 0) fs::create_directories(path);
    path += "/e" + std::to_string(folder % 10);
    fs::create_directory(path);
    // Sizes cycle with the number: f0 gets 1 byte, f15 all 16, f16 1 again.
    for (int file = 0; file < kFilesPerFolder; ++file) {
      const std::string name = path + "/f" + std::to_string(file);
      const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0) continue;
      (void)!::write(fd, "0123456789abcdef", static_cast<std::size_t>(file % 16) + 1);
      ::close(fd);
    }
  }
}

}  // namespace sweepling::bench
