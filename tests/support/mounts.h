#pragma once

// Mounts made by a test in the test process's own mount namespace, undone
// however the test ends: a mount left behind inside a sandbox would be
// crossed by the sandbox's removal, which would then empty the mounted
// folder (the real /etc, for a test that binds it).
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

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

// A tmpfs of `bytes` mounted on `folder` while it lives; mounted() is false
// where mounting is not allowed (no root, no mount namespace rights).
class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& folder, std::size_t bytes) : folder_(folder) {
    ::mkdir(folder.c_str(), 0755);
    mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                       ("size=" + std::to_string(bytes)).c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string folder_;
  bool mounted_ = false;
};

}  // namespace sweepling::test
