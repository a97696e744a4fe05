// The walker's descriptor helpers: opening one folder below another without
// following a link or leaving the mount, and judging what an unlink there
// would do.
#include "platform/posix/walker.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

namespace sweepling::platform {

namespace posix {

namespace {

constexpr int kFolderFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

}  // namespace

std::uint64_t DeviceOf(const struct statx& sx) {
  return makedev(sx.stx_dev_major, sx.stx_dev_minor);
}

FileId IdOf(int fd) {
  struct statx sx {};
  if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &sx) != 0) return {};
  return FileId{DeviceOf(sx), sx.stx_ino};
}

bool IsOneComponent(const char* name) {
  return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0;
}

std::int64_t ChangedOf(const struct statx& sx) {
  const auto nanoseconds = [](const struct statx_timestamp& t) -> std::int64_t {
    constexpr std::int64_t kBillion = 1'000'000'000;
    // Beyond the year 2262 nanoseconds no longer fit: later than any clear.
    if (t.tv_sec >= INT64_MAX / kBillion) return kChangedUnknown;
    if (t.tv_sec <= INT64_MIN / kBillion) return INT64_MIN + 1;
    return static_cast<std::int64_t>(t.tv_sec) * kBillion + t.tv_nsec;
  };
  std::int64_t newest = INT64_MIN;
  if ((sx.stx_mask & STATX_MTIME) != 0) newest = nanoseconds(sx.stx_mtime);
  if ((sx.stx_mask & STATX_CTIME) != 0) newest = std::max(newest, nanoseconds(sx.stx_ctime));
  return newest == INT64_MIN ? kChangedUnknown : newest;
}

bool OnOtherMount(const struct statx& sx, const MountIdentity& mount) {
  if ((sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
      (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
    return true;
  }
  if (mount.has_mount_id && (sx.stx_mask & STATX_MNT_ID) != 0 && sx.stx_mnt_id != mount.mount_id) {
    return true;
  }
  return DeviceOf(sx) != mount.device;
}

int OpenFolderBelow(int parent, const char* name, bool path_only, const MountIdentity& mount,
                    OpenMethod method) {
  if (!IsOneComponent(name)) {
    errno = EINVAL;
    return -1;
  }
  // openat2 refuses O_NONBLOCK beside O_PATH, where it means nothing anyway.
  const int flags = path_only ? (kFolderFlags & ~O_NONBLOCK) | O_PATH : kFolderFlags | O_RDONLY;
  if (method == OpenMethod::kOpenat2) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    return static_cast<int>(syscall(SYS_openat2, parent, name, &how, sizeof how));
  }

  // Without openat2: look first, open without following, then make sure the
  // folder opened is the one looked at, on the walk's own mount.
  struct statx before {};
  if (statx(parent, name, kLookupFlags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &before) != 0) {
    return -1;
  }
  if (S_ISLNK(before.stx_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (!S_ISDIR(before.stx_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  if (OnOtherMount(before, mount)) {
    errno = EXDEV;
    return -1;
  }
  UniqueFd fd(openat(parent, name, flags));
  if (!fd.valid()) return -1;
  struct statx after {};
  if (statx(fd.get(), "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO | STATX_MNT_ID,
            &after) != 0) {
    return -1;
  }
  if (after.stx_ino != before.stx_ino || DeviceOf(after) != DeviceOf(before) ||
      OnOtherMount(after, mount)) {
    errno = EXDEV;
    return -1;
  }
  return fd.Release();
}

FolderFacts ReadFolderFacts(int dir_fd, bool owner_rights_given, uid_t euid) {
  struct statx dir {};
  if (statx(dir_fd, "", AT_EMPTY_PATH, STATX_MODE | STATX_UID, &dir) != 0) {
    FolderFacts facts;
    facts.access_error = errno;
    return facts;
  }
  return ReadFolderFacts(dir_fd, dir, owner_rights_given, euid);
}

FolderFacts ReadFolderFacts(int dir_fd, const struct statx& dir, bool owner_rights_given,
                            uid_t euid) {
  FolderFacts facts;
  facts.owner = dir.stx_uid;
  facts.sticky = (dir.stx_mode & S_ISVTX) != 0;
  facts.fixed = (dir.stx_attributes & dir.stx_attributes_mask &
                 (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
  // Write and search permission as the kernel judges it (ACLs,
  // capabilities, a read-only mount), asked of the descriptor itself so that
  // nothing is looked up again; where the kernel does not take an empty path
  // here (before Linux 5.8), through the descriptor's own name.
  int access = faccessat(dir_fd, "", W_OK | X_OK, AT_EACCESS | AT_EMPTY_PATH);
  if (access != 0 && (errno == EINVAL || errno == ENOSYS)) {
    const std::string self = "/proc/self/fd/" + std::to_string(dir_fd);
    access = faccessat(AT_FDCWD, self.c_str(), W_OK | X_OK, AT_EACCESS);
  }
  if (access != 0) {
    facts.access_error = errno;
    if (facts.access_error == EACCES && owner_rights_given && dir.stx_uid == euid) {
      facts.access_error = 0;
    }
  }
  return facts;
}

int PredictUnlink(const FolderFacts& folder, std::uint32_t entry_owner, bool entry_fixed,
                  uid_t euid) {
  // Immutable or append-only: not even root may unlink the entry or take
  // anything out of such a folder.
  if (entry_fixed || folder.fixed) return EPERM;
  if (folder.access_error != 0) return folder.access_error;
  // A sticky folder lets only the entry's or the folder's owner unlink.
  if (folder.sticky && euid != 0 && entry_owner != euid && folder.owner != euid) return EPERM;
  return 0;
}

OpenMethod BestOpenMethod() {
  static const OpenMethod method = [] {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    const long fd = syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how);
    if (fd >= 0) {
      close(static_cast<int>(fd));
      return OpenMethod::kOpenat2;
    }
    return errno == ENOSYS ? OpenMethod::kOpenatCheck : OpenMethod::kOpenat2;
  }();
  return method;
}

std::size_t DescriptorBudget(std::uint64_t soft_limit) {
  // A quarter (at least 8) stays for the rest of the program: the log, the
  // settings, the window system, the in-use snapshot.
  const std::uint64_t reserve = std::max<std::uint64_t>(8, soft_limit / 4);
  const std::uint64_t budget = soft_limit > reserve + 2 ? soft_limit - reserve : 2;
  return static_cast<std::size_t>(std::min<std::uint64_t>(budget, 4096));
}

}  // namespace posix

}  // namespace sweepling::platform
