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

// A file attached to a loop device, as losetup attaches it; detached again
// when the object goes. problem() tells why no device can be had (no loop
// support, not root).
class LoopDevice {
 public:
  LoopDevice() {
    control_ = ::open("/dev/loop-control", O_RDWR | O_CLOEXEC);
    if (control_ < 0) problem_ = std::string("/dev/loop-control: ") + std::strerror(errno);
  }
  ~LoopDevice() {
    Detach();
    if (control_ >= 0) ::close(control_);
  }
  LoopDevice(const LoopDevice&) = delete;
  LoopDevice& operator=(const LoopDevice&) = delete;

  const std::string& problem() const { return problem_; }

  // Attaches `file` to a free device. Tests running at the same time may
  // be handed the same free device; the one that loses asks again.
  bool Attach(const std::string& file) {
    if (control_ < 0 || fd_ >= 0) return false;
    const int backing = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
    if (backing < 0) return false;
    for (int attempt = 0; attempt < 20 && fd_ < 0; ++attempt) {
      const int number = ::ioctl(control_, LOOP_CTL_GET_FREE);
      if (number < 0) break;
      name_ = "loop" + std::to_string(number);
      const int fd = ::open(("/dev/" + name_).c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0) break;
      if (::ioctl(fd, LOOP_SET_FD, backing) == 0) {
        fd_ = fd;
      } else {
        const bool busy = errno == EBUSY;
        ::close(fd);
        if (!busy) break;
      }
    }
    ::close(backing);
    return fd_ >= 0;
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
  int control_ = -1;
  int fd_ = -1;
};

}  // namespace sweepling::test
