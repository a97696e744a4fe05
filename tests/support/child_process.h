#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace sweepling::test {

// The unprivileged user the tests run as where they need one: nobody.
inline constexpr uid_t kNobody = 65534;

// Another process that holds something for as long as the object lives: it
// runs `setup` right after fork, reports whether that worked, and then waits
// until the destructor lets it go. `setup` runs in a copy of the test
// process, so it may only make plain system calls (no allocation, no gtest).
//
// The child inherits every descriptor of the test, including the pipes of
// children started earlier; destroy children in reverse order of creation
// (ordinary scoping does) so that none keeps another one waiting.
class HoldingChild {
 public:
  explicit HoldingChild(const std::function<bool()>& setup) {
    int ready[2];
    int release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
      ::close(ready[0]);
      ::close(ready[1]);
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(release[1]);
      const char answer = setup() ? '1' : '0';
      (void)!::write(ready[1], &answer, 1);
      for (;;) {
        char byte;
        const ssize_t got = ::read(release[0], &byte, 1);
        if (got == 0 || (got < 0 && errno != EINTR)) break;
      }
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    release_ = release[1];
    if (pid_ > 0) {
      char answer = '0';
      ssize_t got;
      do {
        got = ::read(ready[0], &answer, 1);
      } while (got < 0 && errno == EINTR);
      ready_ = got == 1 && answer == '1';
    }
    ::close(ready[0]);
  }

  ~HoldingChild() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) {
      int status;
      while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
  }

  HoldingChild(const HoldingChild&) = delete;
  HoldingChild& operator=(const HoldingChild&) = delete;

  // True once the child is running and its setup succeeded.
  bool ready() const { return ready_; }
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool ready_ = false;
};

// Ways for a child to hold `path`, fit for HoldingChild's setup. Each keeps
// what it opened for the rest of the child's life.
inline bool HoldOpen(const char* path) { return ::open(path, O_RDONLY) >= 0; }

inline bool HoldOpenForWriting(const char* path) { return ::open(path, O_WRONLY | O_APPEND) >= 0; }

// Maps the file and closes its descriptor: only the mapping holds it.
inline bool HoldMappingOnly(const char* path) {
  const int fd = ::open(path, O_RDONLY);
  if (fd < 0) return false;
  void* map = ::mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0);
  ::close(fd);
  return map != MAP_FAILED;
}

inline bool HoldAsWorkingFolder(const char* path) { return ::chdir(path) == 0; }

inline bool HoldAsRootFolder(const char* path) { return ::chroot(path) == 0; }

// Binds a UNIX socket at `path`; listens on it, or closes it at once, which
// leaves a socket file that nobody is bound to.
inline bool BindUnixSocket(const char* path, bool listen_on_it) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (std::strlen(path) >= sizeof(address.sun_path)) return false;
  std::strcpy(address.sun_path, path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return false;
  }
  if (listen_on_it) return ::listen(fd, 1) == 0;
  return ::close(fd) == 0;
}

// Enters a mount namespace of its own, as a container or a service with a
// private temporary folder does, and binds `source` onto `target` there, so
// that `source` is a mount's source in that namespace only. Mount events do
// not propagate back. An ordinary user needs a user namespace first, as a
// rootless container does; `user_namespace` asks for one.
inline bool BindInOwnNamespace(const char* source, const char* target, bool user_namespace) {
  const int flags = CLONE_NEWNS | (user_namespace ? CLONE_NEWUSER : 0);
  return ::unshare(flags) == 0 &&
         ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(source, target, nullptr, MS_BIND, nullptr) == 0;
}

// Runs `body` in a child process as user and group kNobody and returns its
// exit status: 125 when the child could not become that user, 126 when it
// threw, -1 when it could not be started or did not exit. The child is made
// dumpable again, as a program the user started would be, so that its own
// /proc entries (and its children's) stay open to it, and it keeps no
// supplementary group of root's; AsNobody below does neither.
inline int RunAsNobody(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      ::_exit(125);
    ::prctl(PR_SET_DUMPABLE, 1);
    int code = 126;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs `work` in a child process (with the identity of an ordinary user,
// kNobody, when `as_nobody`) and returns what it returned, or
// "<child failed>". `work` runs in a copy of the test process: it may
// allocate, but not use gtest.
inline std::string InChild(const std::function<std::string()>& work, bool as_nobody = false) {
  int fds[2];
  if (::pipe(fds) != 0) return "<pipe failed>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (as_nobody && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    const std::string result = work();
    const bool written =
        ::write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(fds[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "<child failed>";
}

inline std::string AsNobody(const std::function<std::string()>& work) {
  return InChild(work, true);
}

}  // namespace sweepling::test
