/*
 * Runs callers' opens on one long-lived thread; requests and answers pass through shared fields
 * under one lock and condition variable.
 */
#include "platform/posix/deep_opener.h"

#include <cerrno>

namespace sweepling::platform::posix {

DeepOpener::DeepOpener() : thread_([this] { Serve(); }) {}

DeepOpener::~DeepOpener() {
  {
    const std::lock_guard<std::mutex> guard(lock_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

int DeepOpener::Open(const std::function<int()>& open) {
  const std::lock_guard<std::mutex> turn(turn_);
  std::unique_lock<std::mutex> guard(lock_);
  // A pointer will do: the caller's function outlives the wait below.
  open_ = &open;
  asked_ = true;
  answered_ = false;
  changed_.notify_all();
  changed_.wait(guard, [this] { return answered_; });
  // errno is per thread, so the opener's value is carried over to the caller's.
  errno = error_;
  return fd_;
}

void DeepOpener::Serve() {
  std::unique_lock<std::mutex> guard(lock_);
  for (;;) {
    changed_.wait(guard, [this] { return asked_ || ending_; });
    if (!asked_) return;  // ending, with nothing asked
    asked_ = false;
    errno = 0;
    fd_ = (*open_)();
    error_ = fd_ < 0 ? errno : 0;
    answered_ = true;
    changed_.notify_all();
  }
}

}  // namespace sweepling::platform::posix
