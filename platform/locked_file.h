#pragma once

// What LockedAppendFile and RemoveLockedFile (file_io.h) do alike on every
// platform; each platform's file_io.cpp supplies the system calls.

#include <cstddef>
#include <cstdint>
#include <string>

namespace sweepling::platform {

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
