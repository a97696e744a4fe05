#pragma once

// Descriptor helpers behind FolderSession, exposed so that tests can reach
// the openat fallback that kernels without openat2 take.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/posix/file_util.h"

namespace sweepling::platform::posix {

// What "the same mount" means for one walk: the root's device and mount id.
struct MountIdentity {
  std::uint64_t device = 0;
  std::uint64_t mount_id = 0;
  bool has_mount_id = false;
};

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

// Whether an unlink of an entry of `entry_owner` (immutable or append-only
// when `entry_fixed`) from that folder would succeed for a process of
// effective user `euid`: 0, or the errno it would give.
int PredictUnlink(const FolderFacts& folder, std::uint32_t entry_owner, bool entry_fixed,
                  uid_t euid);

// The method this kernel supports: kOpenat2 unless openat2 answers ENOSYS.
OpenMethod BestOpenMethod();

// The mount points that `mountinfo` (the text of /proc/self/mountinfo) lists
// strictly below `folder`, relative to it, sorted, escapes undone.
std::vector<std::string> MountPointsBelow(std::string_view mountinfo, std::string_view folder);

// How many folder descriptors one walk may keep open under a soft
// RLIMIT_NOFILE of `soft_limit`: the rest stays for the program.
std::size_t DescriptorBudget(std::uint64_t soft_limit);

}  // namespace sweepling::platform::posix
