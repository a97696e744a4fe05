#include "platform/file_io.h"

#include <errno.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "platform/locked_file.h"
#include "platform/posix/file_util.h"

namespace sweepling::platform {

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Closing a descriptor releases any flock taken through it.
using posix::UniqueFd;

int FlockRetrying(int fd, int operation) {
  int rc;
  do {
    rc = flock(fd, operation);
  } while (rc != 0 && errno == EINTR);
  return rc;
}

// Opens `path` (non-blocking, so that a FIFO put in the file's place cannot
// hang us; regular files ignore the flag) and takes `lock` on it; -1 on
// failure or when it is no regular file. Between the open and the lock
// another process may have removed the file (RemoveLockedFile): what we then
// hold is an orphan nobody will read, so the open is repeated.
int OpenLocked(const std::string& path, int flags, int lock) {
  for (int attempt = 0; attempt < kLockedOpenAttempts; ++attempt) {
    UniqueFd fd(open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666));
    if (fd.get() < 0) return -1;
    struct stat held {};
    if (fstat(fd.get(), &held) != 0 || !S_ISREG(held.st_mode) ||
        FlockRetrying(fd.get(), lock) != 0) {
      return -1;
    }
    struct stat named {};
    if (stat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      return fd.Release();
    }
    if ((flags & O_CREAT) == 0) return -1;
  }
  return -1;
}

}  // namespace

std::string LogFallbackFolder() {
  // Relative values are invalid by the XDG base-directory rules and ignored.
  if (const char* state = getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return std::string(state) + "/sweepling";
  }
  const std::string home = posix::HomeFolder(geteuid());
  if (home.empty()) return {};
  return home + "/.local/state/sweepling";
}

bool CanCreateFilesIn(const std::string& folder) {
  return faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool IsSystemProgramFolder(const std::string& folder) {
  std::string path = folder;
  if (char* resolved = realpath(folder.c_str(), nullptr); resolved != nullptr) {
    path = resolved;
    free(resolved);
  }
  for (const char* tree : {"/usr", "/bin", "/sbin", "/lib"}) {
    const std::size_t length = std::strlen(tree);
    if (path.compare(0, length, tree) != 0) continue;
    // "/lib" also names /lib32, /lib64 and /libx32; the others are whole names.
    if (path.size() == length || path[length] == '/' || std::strcmp(tree, "/lib") == 0) return true;
  }
  return false;
}

bool EnsurePrivateFolder(const std::string& folder) { return posix::MakeFolders(folder, 0700); }

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first {};
  struct stat second {};
  return stat(a.c_str(), &first) == 0 && stat(b.c_str(), &second) == 0 &&
         first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::vector<FileId> IdentitiesOf(const std::string& path) {
  std::vector<FileId> ids;
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return ids;
  ids.push_back(FileId{st.st_dev, st.st_ino});
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) == 0)
    ids.push_back(FileId{st.st_dev, st.st_ino});
  return ids;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

LockedAppendFile::LockedAppendFile(const std::string& path)
    : handle_(OpenLocked(path, O_RDWR | O_APPEND | O_CREAT, LOCK_EX)) {}

LockedAppendFile::~LockedAppendFile() {
  if (IsOpen()) close(Fd(handle_));  // releases the lock
}

bool LockedAppendFile::IsOpen() const { return handle_ >= 0; }

bool LockedAppendFile::ReadTail(std::size_t count, std::string& tail, std::uint64_t& offset) const {
  tail.clear();
  offset = 0;
  struct stat st {};
  if (!IsOpen() || fstat(Fd(handle_), &st) != 0) return false;
  return ReadTailOf(static_cast<std::uint64_t>(st.st_size), count, tail, offset,
                    [this](char* data, std::size_t length, std::uint64_t position) -> long long {
                      ssize_t n;
                      do {
                        n = pread(Fd(handle_), data, length, static_cast<off_t>(position));
                      } while (n < 0 && errno == EINTR);
                      return n;
                    });
}

bool LockedAppendFile::Truncate(std::uint64_t size) {
  return IsOpen() && ftruncate(Fd(handle_), static_cast<off_t>(size)) == 0;
}

bool LockedAppendFile::Append(std::string_view data) {
  struct stat before {};
  if (!IsOpen() || fstat(Fd(handle_), &before) != 0) return false;
  std::size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = write(Fd(handle_), data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done == data.size()) return true;
  // The lock keeps every other appender out, so the file still ends where
  // this write began.
  if (done > 0) (void)!ftruncate(Fd(handle_), before.st_size);
  return false;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) return false;
  struct stat st {};
  bool ok = fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode);
  // Room for the whole file at once: a large log is then held once, not
  // grown (and copied) in steps.
  if (ok && st.st_size > 0) content.reserve(static_cast<std::size_t>(st.st_size) + 1);
  ok = ok && posix::ReadToEnd(fd.get(), content);
  if (!ok) content.clear();
  return ok;
}

bool RemoveLockedFile(const std::string& path) {
  // The lock waits for an append in progress; the appender that waits on us
  // finds the name gone and starts a new file.
  const UniqueFd lock(OpenLocked(path, O_RDONLY, LOCK_EX));
  if (!lock.valid()) {
    // Not a log this process can lock (a FIFO, a folder, a file it may not
    // read): it stays, and only a name that is already gone counts as done.
    struct stat st {};
    return lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  }
  return unlink(path.c_str()) == 0 || errno == ENOENT;
}

}  // namespace sweepling::platform
