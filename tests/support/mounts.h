#pragma once

// Mounts made by a test in the test process's own mount namespace, undone
// however the test ends: a mount left behind inside a sandbox would be
// crossed by the sandbox's removal, which would then empty the mounted
// folder (the real /etc, for a test that binds it).
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <string>

namespace sweepling::test {

// Moves the test process into a mount namespace of its own, so that no
// mount made by the test outlives it, even if it dies. 0 or an errno.
inline int PrivateMountNamespace() {
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    return errno;
  }
  return 0;
}

// `source` bound onto `target` while this lives; error() is 0 or the errno
// of the failed mount.
class BindMount {
 public:
  BindMount(const std::string& source, const std::string& target) : target_(target) {
    if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) error_ = errno;
  }
  ~BindMount() {
    if (error_ == 0) ::umount2(target_.c_str(), MNT_DETACH);
  }
  BindMount(const BindMount&) = delete;
  BindMount& operator=(const BindMount&) = delete;
  int error() const { return error_; }

 private:
  std::string target_;
  int error_ = 0;
};

}  // namespace sweepling::test
