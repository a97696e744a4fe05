#pragma once

#include <fcntl.h>
#include <linux/loop.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace sweepling::test {

// One free loop device, opened; detached again when the object goes.
// problem() tells why there is none (no loop support, not root).
class LoopDevice {
 public:
  LoopDevice() {
    const int control = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control < 0) {
      problem_ = std::string("/dev/loop-control: ") + std::strerror(errno);
      return;
    }
    const int number = ::ioctl(control, LOOP_CTL_GET_FREE);
    const int error = errno;
    ::close(control);
    if (number < 0) {
      problem_ = std::string("no free loop device: ") + std::strerror(error);
      return;
    }
    name_ = "loop" + std::to_string(number);
    fd_ = ::open(("/dev/" + name_).c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) problem_ = "/dev/" + name_ + ": " + std::strerror(errno);
  }
  ~LoopDevice() { Detach(); }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;

  const std::string& problem() const { return problem_; }

  // Attaches `file`, as losetup does. Plain system calls only, so that a
  // forked child (in a mount namespace of its own) may call it.
  bool Attach(const char* file) const {
    if (fd_ < 0) return false;
    const int backing = ::open(file, O_RDWR | O_CLOEXEC);
    if (backing < 0) return false;
    const bool attached = ::ioctl(fd_, LOOP_SET_FD, backing) == 0;
    ::close(backing);
    return attached;
  }

  // Detaches the file, as losetup -d does, and waits (a few seconds at most)
  // until the kernel has let it go.
  void Detach() {
    if (fd_ < 0) return;
    ::ioctl(fd_, LOOP_CLR_FD, 0);
    ::close(fd_);
    fd_ = -1;
    const std::string backing = "/sys/block/" + name_ + "/loop/backing_file";
    for (int i = 0; i < 500 && ::access(backing.c_str(), F_OK) == 0; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  std::string name_;
  std::string problem_;
  int fd_ = -1;
};

}  // namespace sweepling::test
