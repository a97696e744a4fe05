#pragma once

// Reading the text files of /proc and /sys. They are produced as they are
// read, may end at any moment (a process that exits), and some are large (a
// busy process's maps): they are read a line at a time through one buffer,
// never whole into memory, and a failed read is the end of the file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace sweepling::platform::posix {

class ProcLineReader {
 public:
  // `capacity`: the longest line read whole; longer ones are dropped.
  explicit ProcLineReader(std::size_t capacity = 64 * 1024);

  // Calls `visit` for every whole line (without its newline) of the file
  // `name`, opened relative to `dir_fd` (AT_FDCWD for an absolute name),
  // until it returns false; a last line without its newline counts too. The
  // first read asks for at most `first_read` bytes, so that a caller
  // deciding on the first line alone does not make the kernel produce a
  // whole mount table. False when the file cannot be opened.
  bool ForEachLine(int dir_fd, const char* name, const std::function<bool(std::string_view)>& visit,
                   std::size_t first_read = SIZE_MAX);

 private:
  std::vector<char> text_;
};

}  // namespace sweepling::platform::posix
