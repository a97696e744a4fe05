/*
 * Builds, reads back and lists file trees on the real file system for tests. Descriptions made by
 * the small entry functions go to BuildTree, which creates the entries in the order given and sets
 * their modes in a second pass. File contents for BuildTree and WriteFileBytes go through one
 * shared writer, which leaves the cause of a failure in errno for the message. The builders and
 * writers throw std::runtime_error when they fail, while the reading and listing functions return
 * what they could get.
 */
#include "support/tree.h"

#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace sweepling::test {

namespace fs = std::filesystem;

namespace {

// Writes `bytes` to a new file at `path` and closes it; false, with errno
// saying why, when any of it did not reach the file (a full disk is seen
// only when the buffer goes out, at the close).
bool WriteWhole(const fs::path& path, std::uint64_t size, const std::string& bytes) {
  // Cleared first, so that Reason() does not blame this write for an error left by an earlier
  // call.
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  // With no bytes given the file is filled with `size` letters x; otherwise `size` is ignored.
  // Empty bytes with size 0 skip the loop and leave an empty file.
  if (bytes.empty()) {
    const std::string chunk(64 * 1024, 'x');
    // Written in chunks so that a large file needs little memory: 100000 bytes go out as 65536 and
    // then 34464. A failed stream ends the loop early.
    for (std::uint64_t left = size; left > 0 && out;) {
      const std::uint64_t n = std::min<std::uint64_t>(left, chunk.size());
      out.write(chunk.data(), static_cast<std::streamsize>(n));
      left -= n;
    }
  } else {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  out.close();
  return !out.fail();
}

// " (the system's reason)" for the errno a failed write left, when it left one.
std::string Reason() { return errno != 0 ? std::string(" (") + std::strerror(errno) + ")" : ""; }

}  // namespace

// A mode of -1 leaves the entry with the permissions it was created with; BuildTree applies modes
// from 0 up.
TreeEntry File(std::string path, std::uint64_t size, int mode) {
  return {TreeEntry::Kind::kFile, std::move(path), size, {}, mode};
}
TreeEntry Folder(std::string path, int mode) {
  return {TreeEntry::Kind::kFolder, std::move(path), 0, {}, mode};
}
TreeEntry Symlink(std::string path, std::string target) {
  return {TreeEntry::Kind::kSymlink, std::move(path), 0, std::move(target), -1};
}
TreeEntry Fifo(std::string path) { return {TreeEntry::Kind::kFifo, std::move(path), 0, {}, -1}; }

void BuildTree(const std::string& root, const std::vector<TreeEntry>& entries) {
  // Throws, so the first entry that fails ends the build; the entries made before it stay on disk.
  const auto fail = [](const std::string& what, const fs::path& path) {
    throw std::runtime_error("BuildTree: cannot " + what + " " + path.string() + Reason());
  };
  for (const TreeEntry& e : entries) {
    const fs::path full = fs::path(root) / e.path;
    std::error_code ec;
    // Parent folders need no entries of their own. An error here is not reported at once: making
    // the entry itself then fails and names the path.
    fs::create_directories(full.parent_path(), ec);
    switch (e.kind) {
      case TreeEntry::Kind::kFolder:
        // A folder that already exists is no error, so it may be listed after entries that lie
        // inside it.
        fs::create_directories(full, ec);
        if (ec) fail("create folder", full);
        break;
      case TreeEntry::Kind::kFile:
        if (!WriteWhole(full, e.size, {})) fail("write file", full);
        break;
      case TreeEntry::Kind::kSymlink:
        // The target is stored as given and need not exist, which allows dangling links.
        fs::create_symlink(e.target, full, ec);
        if (ec) fail("create link", full);
        break;
      case TreeEntry::Kind::kFifo:
#ifdef _WIN32
        fail("create a FIFO on this platform:", full);
#else
        if (mkfifo(full.c_str(), 0644) != 0) fail("create FIFO", full);
#endif
        break;
    }
  }
  // Modes last, deepest first, so that a locked folder does not stop the
  // entries inside it from being made.
  std::vector<const TreeEntry*> moded;
  for (const TreeEntry& e : entries) {
    // Links are left out because setting permissions on one would follow it and change its target.
    if (e.mode >= 0 && e.kind != TreeEntry::Kind::kSymlink) moded.push_back(&e);
  }
  std::stable_sort(moded.begin(), moded.end(), [](const TreeEntry* a, const TreeEntry* b) {
    // Depth is the number of slashes: "a/b/c" (2) gets its mode before "a/b" (1) and "a" (0).
    // Entries of equal depth keep their listed order.
    return std::count(a->path.begin(), a->path.end(), '/') >
           std::count(b->path.begin(), b->path.end(), '/');
  });
  for (const TreeEntry* e : moded) {
    std::error_code ec;
    fs::permissions(fs::path(root) / e->path, static_cast<fs::perms>(e->mode), ec);
    if (ec) fail("set the mode of", e->path);
  }
}

// Makes `depth` nested folders, all called `name`, each holding a file "f" of `file_size` bytes,
// and returns the deepest one's path relative to `root`: name "d" and depth 3 give "d/d/d". Each
// step works relative to the open parent folder, so the whole path is not handed to the kernel and
// may grow beyond its path length limit.
std::string BuildDeepTree(const std::string& root, const std::string& name, int depth,
                          std::uint64_t file_size) {
#ifdef _WIN32
  (void)root, (void)name, (void)depth, (void)file_size;
  throw std::runtime_error("BuildDeepTree: POSIX only");
#else
  std::string relative;
  int parent = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parent < 0) throw std::runtime_error("BuildDeepTree: cannot open " + root);
  const std::string data(file_size, 'd');
  for (int level = 0; level < depth; ++level) {
    // A folder already there counts as a failure, so `root` must not yet hold `name`.
    const bool made = mkdirat(parent, name.c_str(), 0755) == 0;
    const int child = made ? openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    // Closed before the check, so that the descriptor is released on failure too and the number of
    // open ones does not grow with the depth.
    close(parent);
    if (child < 0)
      throw std::runtime_error("BuildDeepTree: cannot go deeper at level " + std::to_string(level));
    parent = child;
    relative += (level == 0 ? "" : "/") + name;
    const int file = openat(parent, "f", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure as well.
    const bool written =
        file >= 0 && write(file, data.data(), data.size()) == static_cast<ssize_t>(data.size());
    if (file >= 0) close(file);
    if (!written) {
      close(parent);
      throw std::runtime_error("BuildDeepTree: cannot write a file at level " +
                               std::to_string(level));
    }
  }
  close(parent);
  return relative;
#endif
}

// Paths are relative to `root` with forward slashes, and real folders end in "/"; a link to a
// folder gets no slash and is not entered. A root that cannot be opened gives an empty list, and
// an error on the way ends the walk with what was found so far.
std::vector<std::string> ListTree(const std::string& root) {
  std::vector<std::string> out;
  std::error_code ec;
  const fs::path base(root);
  for (auto it = fs::recursive_directory_iterator(
           base, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string rel = it->path().lexically_relative(base).generic_string();
    if (it->is_directory(ec) && !it->is_symlink(ec)) rel += "/";
    out.push_back(std::move(rel));
  }
  // Directory order is unspecified; sorting lets tests compare whole lists.
  std::sort(out.begin(), out.end());
  return out;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened reads as an empty string, just like an empty file.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  // A bare file name has no parent to create. A failure here shows up as the failed write below.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (!WriteWhole(path, bytes.size(), bytes))
    throw std::runtime_error("WriteFileBytes: cannot write " + path + Reason());
}

void MakeSparseFile(const std::string& path, std::uint64_t size) {
#ifdef _WIN32
  // Not std::filesystem::resize_file: MinGW's refuses a size beyond the
  // drive's free space ("File too large") even for a file that takes none.
  const HANDLE file = ::CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  bool sized = file != INVALID_HANDLE_VALUE;
  // The error code is taken right after the call that failed, before closing the handle can
  // replace it.
  DWORD error = sized ? 0 : ::GetLastError();
  if (sized) {
    DWORD returned = 0;
    ::DeviceIoControl(file, FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0, &returned, nullptr);
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(size);
    // Moving the pointer past the end does not lengthen the file by itself; SetEndOfFile does, at
    // the pointer's position.
    sized = ::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file);
    if (!sized) error = ::GetLastError();
    ::CloseHandle(file);
  }
  if (!sized) {
    char text[512] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text, sizeof text, nullptr);
    // System messages end in a line break, which would split the exception's text.
    std::string reason = text;
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    throw std::runtime_error("MakeSparseFile: cannot make " + path + " " + std::to_string(size) +
                             " bytes long (" + reason + ")");
  }
#else
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  // ftruncate sets the length without writing data, so the added range is a hole that reads as
  // zeros. The file is opened without O_TRUNC, so existing bytes below `size` are kept.
  const bool sized = fd >= 0 && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  // Saved before close, which may overwrite errno.
  const int error = errno;
  if (fd >= 0) ::close(fd);
  if (!sized) {
    throw std::runtime_error("MakeSparseFile: cannot make " + path + " " + std::to_string(size) +
                             " bytes long (" + std::strerror(error) + ")");
  }
#endif
}

}  // namespace sweepling::test
