// The activity log's lock on Linux: flock on the file itself, and a removal
// that waits for the lock.
#include "platform/locked_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
