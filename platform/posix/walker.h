#pragma once

// Descriptor helpers behind FolderSession, exposed so that tests can reach
// the openat fallback that kernels without openat2 take.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "platform/fs.h"
#include "platform/posix/file_util.h"

namespace sweepling::platform::posix {

// What "the same mount" means for one walk: the root's device and mount id.
struct MountIdentity {
  std::uint64_t device = 0;
  std::uint64_t mount_id = 0;
  bool has_mount_id = false;
};

// Never wait for a file system to answer about an entry (a FUSE or network
// mount whose server is gone would block for ever), never trigger an
// automount.
constexpr unsigned kLookupFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;

// The device statx reports, as makedev encodes it.
std::uint64_t DeviceOf(const struct statx& sx);

// The device and inode of what `fd` holds; FileId{} when it cannot be asked.
FileId IdOf(int fd);

// Whether `name` is one entry name: not empty, no "/", not "." or "..".
bool IsOneComponent(const char* name);

// The newest of the modification and status-change times (DirEntry::changed).
std::int64_t ChangedOf(const struct statx& sx);

// A mount point shows as the root of a mount, as another mount id (a bind
// mount of the same file system, which the device alone misses) or as
// another device.
bool OnOtherMount(const struct statx& sx, const MountIdentity& mount);

// How a folder below another is opened.
enum class OpenMethod {
  kOpenat2,      // openat2 with RESOLVE_BENEATH | NO_SYMLINKS | NO_MAGICLINKS | NO_XDEV
  kOpenatCheck,  // statx, openat(O_NOFOLLOW), then fstat compared with the statx
};

// Opens the folder `name` (one component: no "/", not "." or "..") inside
// `parent` as O_RDONLY (or O_PATH when `path_only`) | O_DIRECTORY |
// O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK. Never follows a symbolic link and never
// enters another mount than `mount`'s. Returns the descriptor, or -1 with
// errno set (ELOOP or ENOTDIR for a link or file, EXDEV for a mount point).
int OpenFolderBelow(int parent, const char* name, bool path_only, const MountIdentity& mount,
                    OpenMethod method);

// What decides whether entries can be unlinked from one folder, read
// without changing anything.
struct FolderFacts {
  std::uint32_t owner = 0;
  bool sticky = false;
  bool fixed = false;    // immutable or append-only
  int access_error = 0;  // why write and search permission is missing, 0 when it is not
};

// The facts of the folder `dir_fd`. `owner_rights_given`: the folder gets
// owner rights before anything in it is unlinked when it is the user's own
// (as a clear gives them), so their lack is no refusal.
FolderFacts ReadFolderFacts(int dir_fd, bool owner_rights_given, uid_t euid);

// The same from `dir`, a statx of the folder `dir_fd` with its mode and
// owner that the caller took already: only the access is asked.
FolderFacts ReadFolderFacts(int dir_fd, const struct statx& dir, bool owner_rights_given,
                            uid_t euid);

// Whether an unlink of an entry of `entry_owner` (immutable or append-only
// when `entry_fixed`) from that folder would succeed for a process of
// effective user `euid`: 0, or the errno it would give.
int PredictUnlink(const FolderFacts& folder, std::uint32_t entry_owner, bool entry_fixed,
                  uid_t euid);

// The method this kernel supports: kOpenat2 unless openat2 answers ENOSYS.
OpenMethod BestOpenMethod();

// How many folder descriptors one walk may keep open under a soft
// RLIMIT_NOFILE of `soft_limit`: the rest stays for the program.
std::size_t DescriptorBudget(std::uint64_t soft_limit);

}  // namespace sweepling::platform::posix
