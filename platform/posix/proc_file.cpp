#include "platform/posix/proc_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/posix/file_util.h"

namespace sweepling::platform::posix {

ProcLineReader::ProcLineReader(std::size_t capacity) : text_(capacity) {}

bool ProcLineReader::ForEachLine(int dir_fd, const char* name,
                                 const std::function<bool(std::string_view)>& visit,
                                 std::size_t first_read) {
  const UniqueFd file(::openat(dir_fd, name, O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return false;
  std::size_t kept = 0;
  bool dropping = false;
  std::size_t limit = first_read < text_.size() ? first_read : text_.size();
  for (;;) {
    const ssize_t got = ::read(file.get(), text_.data() + kept, limit - kept);
    limit = text_.size();
    if (got <= 0) break;  // the end, or the process ended while being read
    const std::size_t end = kept + static_cast<std::size_t>(got);
    std::size_t start = 0;
    for (;;) {
      const void* newline = std::memchr(text_.data() + start, '\n', end - start);
      if (newline == nullptr) break;
      const std::size_t stop =
          static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data());
      if (!dropping && !visit(std::string_view(text_.data() + start, stop - start))) return true;
      dropping = false;
      start = stop + 1;
    }
    kept = end - start;
    if (kept == text_.size()) {
      dropping = true;
      kept = 0;
    } else if (kept != 0 && start != 0) {
      std::memmove(text_.data(), text_.data() + start, kept);
    }
  }
  if (kept != 0 && !dropping) visit(std::string_view(text_.data(), kept));
  return true;
}

}  // namespace sweepling::platform::posix
