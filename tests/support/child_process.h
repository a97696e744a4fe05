#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace sweepling::test {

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

 private:
  pid_t pid_ = -1;
  int release_ = -1;
  bool ready_ = false;
};

}  // namespace sweepling::test
