/*
 * Wraps the POSIX file calls the platform layer needs, with descriptor ownership, retries and
 * errno handling in one place. The longest path through it is ReplaceFileAtomically: it follows
 * links to the real target, clears old leftovers beside it, has WriteTemporary write and sync a
 * new file there, renames that over the target and syncs the folder. The order matters: the
 * contents must be synced before the rename, or a crash could leave the new name on a half-written
 * file.
 */
#include "platform/posix/file_util.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <memory>
#include <vector>

namespace sweepling::platform::posix {

namespace {

// A temporary file beside `path` holding `contents`, synced; its name, or
// empty on failure (nothing left behind).
std::string WriteTemporary(const std::string& path, std::string_view contents, mode_t mode) {
  std::string name = path + ".XXXXXX";
  UniqueFd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) return {};
  // mkostemp creates the file for its owner alone, so `mode` is set here; fchmod, unlike open, is
  // not cut down by the umask.
  const bool ok =
      ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), contents) && ::fsync(fd.get()) == 0;
  // Close comes first in the test so that the descriptor is closed whether or not the writing
  // worked, and a late write error still counts.
  if (!fd.Close() || !ok) {
    const int error = errno;  // why it failed, for the caller, not the clean-up's
    ::unlink(name.c_str());
    errno = error;
    return {};
  }
  return name;
}

}  // namespace

void UniqueFd::Reset() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool UniqueFd::Close() {
  // The number is given up before close, so the destructor cannot close it a second time, even
  // after a failed close.
  const int fd = std::exchange(fd_, -1);
  return fd < 0 || ::close(fd) == 0;
}

bool ReadToEnd(int fd, std::string& out) {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return true;
    out.append(buffer, static_cast<std::size_t>(n));
  }
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string ParentFolder(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder) {
  UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

bool MakeFolders(const std::string& path, mode_t mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const std::string parent = ParentFolder(path);
  // The recursion ends at "/" or ".", each its own parent, if no existing folder stops it sooner.
  if (parent != path && !MakeFolders(parent, mode)) return false;
  if (::mkdir(path.c_str(), mode) == 0) return true;
  if (errno != EEXIST) return false;
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  errno = ENOTDIR;
  return false;
}

std::string DescriptorLink(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string path(256, '\0');
  for (;;) {
    const ssize_t n = readlink(link.c_str(), path.data(), path.size());
    if (n < 0) return {};
    // readlink cuts a long text without saying so, so a result that fills the buffer may be
    // incomplete: 256 bytes returned means another try with 512.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::string ResolveLinks(const std::string& path) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {  // the kernel's own limit on a chain
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    // Links in /proc can report a size of 0, hence the 256. The extra byte shows a cut: a target
    // of the expected length leaves it free.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
    const ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size())
      return {};  // changed under us: give up
    target.resize(static_cast<std::size_t>(n));
    // A relative target counts from the link's own folder: /a/b pointing to c/d gives /a/c/d.
    current = target.front() == '/' ? target : ParentFolder(current) + "/" + target;
  }
  return {};
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = ParentFolder(path);
  // For /a/conf the prefix is "conf.", so conf.aB3xY9 matches with 5 + 6 characters. Without a
  // slash, npos + 1 is 0 and the whole path is the name.
  const std::string prefix = path.substr(path.rfind('/') + 1) + ".";
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  const time_t stale_before = ::time(nullptr) - 60;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // mkstemp's six letters and digits after the name and a dot.
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) continue;
    const std::string_view suffix = name.substr(prefix.size());
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
      continue;
    }
    struct stat st {};
    if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    // A recent file may belong to a write still under way in another process, so it stays.
    if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime >= stale_before) continue;
    ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
}

bool ReplaceFileAtomically(const std::string& path, std::string_view contents, mode_t mode) {
  // Through a symbolic link (a dotfile manager's), the link's target is what
  // is replaced, in its own folder, so that the link stays and keeps naming it.
  const std::string target = ResolveLinks(path);
  if (target.empty()) {
    errno = ELOOP;
    return false;
  }
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    errno = EINVAL;  // never over a FIFO or device
    return false;
  }
  RemoveStaleTemporaries(target);
  const std::string temporary = WriteTemporary(target, contents, mode);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    errno = error;
    return false;
  }
  // False here comes after the rename: the new contents are already in place, but may not outlast
  // a crash.
  return SyncFolder(ParentFolder(target));
}

std::string PasswordHome(uid_t user) {
  // getpwuid_r: the plain call's one static record is shared with every
  // other thread that asks (the start's scan runs beside the toolkit's).
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd record{};
  passwd* found = nullptr;
  for (;;) {
    const int error = ::getpwuid_r(user, &record, buffer.data(), buffer.size(), &found);
    // ERANGE asks for a larger buffer. From 16384 bytes, six doublings reach the limit of 1 MiB,
    // where the last try is made.
    if (error != ERANGE || buffer.size() >= (1u << 20)) break;
    buffer.resize(buffer.size() * 2);
  }
  if (found == nullptr || found->pw_dir == nullptr) return {};
  return found->pw_dir;
}

std::string HomeFolder(uid_t user) {
  if (const char* home = ::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
  return PasswordHome(user);
}

}  // namespace sweepling::platform::posix
