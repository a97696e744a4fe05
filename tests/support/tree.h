#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sweepling::test {

// One entry of a fixture tree, by its path relative to the tree's folder
// ("/" between components; parents are created as needed).
struct TreeEntry {
  enum class Kind { kFile, kFolder, kSymlink, kFifo };
  Kind kind = Kind::kFile;
  std::string path;
  std::uint64_t size = 0;  // files: length in bytes (written, not sparse)
  std::string target;      // symbolic links: the text they hold
  int mode = -1;           // permission bits set last (folders deepest first); -1 keeps the default
};

TreeEntry File(std::string path, std::uint64_t size = 0, int mode = -1);
TreeEntry Folder(std::string path, int mode = -1);
TreeEntry Symlink(std::string path, std::string target);
TreeEntry Fifo(std::string path);

// Creates `entries` inside the existing folder `root`. Throws on failure.
void BuildTree(const std::string& root, const std::vector<TreeEntry>& entries);

// Builds `depth` nested folders named `name` inside `root`, each opened
// relative to its parent, so the deepest path may exceed PATH_MAX; every
// folder holds one file "f" of `file_size` bytes. Returns the relative path
// of the deepest folder. POSIX only.
std::string BuildDeepTree(const std::string& root, const std::string& name, int depth,
                          std::uint64_t file_size);

// The whole content of the file at `path`; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Makes `bytes` the whole content of the file at `path`, creating missing
// parent folders.
void WriteFileBytes(const std::string& path, const std::string& bytes);

// Makes the file at `path` (created if missing) `size` bytes long without
// writing them: a sparse file, which takes no room on the disk where the
// file system has them. Throws, with the system's reason, when it cannot.
void MakeSparseFile(const std::string& path, std::uint64_t size);

// What `root` holds, as sorted relative paths; folders end with "/". Links
// are listed, never followed.
std::vector<std::string> ListTree(const std::string& root);

}  // namespace sweepling::test
