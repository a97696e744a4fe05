#pragma once

// Opens deep folders for the confined threads of a walk.
//
// Landlock checks every open of a confined thread: where the truncate right
// is among those it handles (ABI 3 on), it looks up whether the new
// descriptor may later truncate its file, also for a folder, which cannot be
// truncated, by walking the folder's path up to the rule at the root. Each
// open so costs time in proportion to the folder's depth below the root, and
// a chain of folders costs the square of its depth. A thread the confinement
// does not bind opens the deep folders instead and hands the descriptors
// over. That gives nothing away: a folder's descriptor only reads, and every
// unlink, removal or creation through it is still the confined thread's own
// and checked against the folder's place at that moment, so a folder moved
// out of the root stays out of reach.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace sweepling::platform::posix {

// Folders at least this many levels below the root are opened through the
// opener: beyond it the kernel's walk up the path costs more than handing
// the open to another thread and back.
inline constexpr std::uint32_t kDeepOpenDepth = 128;

class DeepOpener {
 public:
  // Starts the opener's thread, which takes on the confinement of the thread
  // that starts it: start it before that one confines itself.
  DeepOpener();
  ~DeepOpener();
  DeepOpener(const DeepOpener&) = delete;
  DeepOpener& operator=(const DeepOpener&) = delete;

  // Runs `open`, which opens one folder for reading and does nothing else,
  // on the opener's thread while the calling thread waits, and gives back
  // what it returned with its errno.
  int Open(const std::function<int()>& open);

 private:
  void Serve();

  std::mutex turn_;  // one request at a time
  std::mutex lock_;  // guards what follows
  std::condition_variable changed_;
  bool asked_ = false;
  bool answered_ = false;
  bool ending_ = false;
  const std::function<int()>* open_ = nullptr;
  int fd_ = -1;
  int error_ = 0;
  std::thread thread_;  // last: it starts once everything above is set
};

}  // namespace sweepling::platform::posix
