#pragma once

// The activity log's file, appended to under a lock that every process
// writing it takes, and removed only between appends. What the platforms do
// alike is here; each platform's locked_file.cpp supplies the system calls.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sweepling::platform {

// The file at one path, opened (created when missing) for appending and held
// under an exclusive lock until destruction, so that two processes adding to
// it at once neither interleave nor lose each other's data. A file that a
// concurrent RemoveLockedFile unlinked before the lock was taken is reopened.
class LockedAppendFile {
 public:
  explicit LockedAppendFile(const std::string& path);
  ~LockedAppendFile();
  LockedAppendFile(const LockedAppendFile&) = delete;
  LockedAppendFile& operator=(const LockedAppendFile&) = delete;

  // False when the file could not be opened or locked; every call then fails.
  bool IsOpen() const;

  // The last `count` bytes of the file (fewer when it is shorter) and the
  // offset at which they start. False on a read error.
  bool ReadTail(std::size_t count, std::string& tail, std::uint64_t& offset) const;

  // Cuts the file off at `size` bytes.
  bool Truncate(std::uint64_t size);

  // Adds `data` at the end of the file, whole or not at all: when only part
  // of it can be written (a full disk), the file is cut back to its length
  // before, under the lock, so that no part of a line stays. False unless all
  // of it was written.
  bool Append(std::string_view data);

 private:
  std::intptr_t handle_ = -1;  // a descriptor or handle, as the platform has them
};

// Removes the file at `path`, after any LockedAppendFile on it has finished.
// True when it is gone.
bool RemoveLockedFile(const std::string& path);

// Between opening the log and locking it, another process may remove the
// file (RemoveLockedFile): what is then held is an orphan nobody will read,
// so the open is repeated, up to this many times in all.
inline constexpr int kLockedOpenAttempts = 16;

// Reads the last `count` bytes of a file of `size` bytes (fewer when it is
// shorter) into `tail`, and where they start into `offset`, through
// `read_at(data, length, position)`: the bytes it read, 0 at the end of the
// file, below 0 on an error. A file that ends early gives the bytes before
// its end. False on a read error, with what was read before it in `tail`.
template <class ReadAt>
bool ReadTailOf(std::uint64_t size, std::size_t count, std::string& tail, std::uint64_t& offset,
                ReadAt&& read_at) {
  offset = size > count ? size - count : 0;
  tail.resize(static_cast<std::size_t>(size - offset));
  std::size_t got = 0;
  while (got < tail.size()) {
    const long long n = read_at(tail.data() + got, tail.size() - got, offset + got);
    if (n <= 0) {
      tail.resize(got);
      return n == 0;
    }
    got += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace sweepling::platform
