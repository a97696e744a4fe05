/*
 * Decides which file-system rights count as changes for a given Landlock version, turns them into
 * a ruleset descriptor, and binds the calling thread to such a ruleset. The version comes from
 * LandlockAbi, which looks at a process-wide test override before the cached kernel answer. That
 * number goes into MakeLandlockRuleset, and the descriptor it returns goes into RestrictThread.
 * Where the headers lack the system call numbers, both fail with ENOSYS.
 */
#include "platform/posix/landlock.h"

#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

// The rights later kernels added, for headers older than them.
#ifndef LANDLOCK_ACCESS_FS_REFER
#define LANDLOCK_ACCESS_FS_REFER (1ULL << 13)
#endif
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace sweepling::platform::posix {

namespace {

std::atomic<int> abi_for_testing{-1};

int KernelAbi() {
#ifdef SYS_landlock_create_ruleset
  // With a null attribute, size 0 and the version flag, the call creates no ruleset and returns
  // the ABI number; a failure gives -1, which becomes 0 below.
  const long abi =
      syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  return abi > 0 ? static_cast<int>(abi) : 0;
#else
  return 0;
#endif
}

}  // namespace

int LandlockAbi() {
  const int forced = abi_for_testing.load(std::memory_order_relaxed);
  if (forced >= 0) return forced;
  // Filled by the first call that finds no override, and kept from then on.
  static const int abi = KernelAbi();
  return abi;
}

void SetLandlockAbiForTesting(int abi) { abi_for_testing.store(abi, std::memory_order_relaxed); }

std::uint64_t LandlockChangeRights(int abi) {
  if (abi < 1) return 0;
  std::uint64_t rights = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_REMOVE_DIR |
                         LANDLOCK_ACCESS_FS_REMOVE_FILE | LANDLOCK_ACCESS_FS_MAKE_CHAR |
                         LANDLOCK_ACCESS_FS_MAKE_DIR | LANDLOCK_ACCESS_FS_MAKE_REG |
                         LANDLOCK_ACCESS_FS_MAKE_SOCK | LANDLOCK_ACCESS_FS_MAKE_FIFO |
                         LANDLOCK_ACCESS_FS_MAKE_BLOCK | LANDLOCK_ACCESS_FS_MAKE_SYM;
  // ABI 1 knows no REFER, and refuses every move between folders anyway.
  if (abi >= 2) rights |= LANDLOCK_ACCESS_FS_REFER;
  // The kernel refuses a ruleset that names rights it does not know, so ABI 2 gets REFER but not
  // TRUNCATE.
  if (abi >= 3) rights |= LANDLOCK_ACCESS_FS_TRUNCATE;
  return rights;
}

int MakeLandlockRuleset(int abi, int folder_fd) {
#ifdef SYS_landlock_create_ruleset
  const std::uint64_t rights = LandlockChangeRights(abi);
  if (rights == 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  landlock_ruleset_attr attr{};
  attr.handled_access_fs = rights;
  const int ruleset =
      static_cast<int>(syscall(SYS_landlock_create_ruleset, &attr, sizeof attr, 0U));
  // Without a folder no rule is added, so the handled rights are denied everywhere.
  if (ruleset < 0 || folder_fd < 0) return ruleset;
  landlock_path_beneath_attr beneath{};
  beneath.allowed_access = rights;
  beneath.parent_fd = folder_fd;
  if (syscall(SYS_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &beneath, 0U) != 0) {
    // close may overwrite errno, so the error of the failed rule is carried across it.
    const int error = errno;
    close(ruleset);
    errno = error;
    return -1;
  }
  return ruleset;
#else
  (void)abi;
  (void)folder_fd;
  errno = ENOSYS;
  return -1;
#endif
}

bool RestrictThread(int ruleset_fd) {
#ifdef SYS_landlock_restrict_self
  // no_new_privs binds this thread (and what it starts) alone, as the
  // domain does.
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return syscall(SYS_landlock_restrict_self, ruleset_fd, 0U) == 0;
#else
  (void)ruleset_fd;
  errno = ENOSYS;
  return false;
#endif
}

}  // namespace sweepling::platform::posix
