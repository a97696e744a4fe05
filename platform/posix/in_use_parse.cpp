#include "platform/posix/in_use_parse.h"

#include <sys/sysmacros.h>

#include "platform/posix/proc_fields.h"

namespace sweepling::platform::proc {

namespace {

// Skips one field and the single blank after it.
bool SkipField(std::string_view& text) {
  const std::size_t blank = text.find(' ');
  if (blank == 0 || blank == std::string_view::npos) return false;
  text.remove_prefix(blank + 1);
  return true;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

}  // namespace

std::optional<MapsLine> ParseMapsLine(std::string_view line) {
  // start-end perms offset major:minor inode [padding path]
  if (!SkipField(line) || !SkipField(line) || !SkipField(line)) return std::nullopt;
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  MapsLine result;
  if (!TakeNumber(line, 16, major) || !TakeChar(line, ':') || !TakeNumber(line, 16, minor) ||
      !TakeChar(line, ' ') || !TakeNumber(line, 10, result.inode)) {
    return std::nullopt;
  }
  if (major > 0xFFFFFFFFu || minor > 0xFFFFFFFFu) return std::nullopt;
  if (!line.empty() && line.front() != ' ') return std::nullopt;
  SkipBlanks(line);
  result.device = makedev(static_cast<unsigned>(major), static_cast<unsigned>(minor));
  result.path = line;
  return result;
}

std::string_view ParseUnixSocketPath(std::string_view line) {
  // Num: RefCount Protocol Flags Type St Inode [path]; the path, when there
  // is one, is everything after the blank that follows the inode, blanks and
  // all.
  for (int field = 0; field < 6; ++field) {
    if (!SkipField(line)) return {};
    SkipBlanks(line);  // the inode column is padded
  }
  std::uint64_t inode = 0;
  if (!TakeNumber(line, 10, inode) || !TakeChar(line, ' ')) return {};
  if (line.empty() || line.front() == '@') return {};
  return line;
}

std::string_view ParseSwapFileName(std::string_view line) {
  // Filename Type Size Used Priority, separated by blanks or tabs; the name
  // has its own blanks and tabs escaped.
  const auto field_end = [](std::string_view text) {
    const std::size_t end = text.find_first_of(" \t");
    return end == std::string_view::npos ? text.size() : end;
  };
  const std::size_t name_end = field_end(line);
  if (name_end == 0 || line.front() != '/') return {};
  std::string_view rest = line.substr(name_end);
  const std::size_t type_begin = rest.find_first_not_of(" \t");
  if (type_begin == std::string_view::npos) return {};
  rest.remove_prefix(type_begin);
  if (rest.substr(0, field_end(rest)) != "file") return {};
  return line.substr(0, name_end);
}

std::uint32_t LockProcessId(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0;
  std::uint64_t pid = 0;
  const std::size_t first = at;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    pid = pid * 10 + static_cast<std::uint64_t>(text[at] - '0');
    if (pid > UINT32_MAX) return 0;
  }
  if (at == first || text.find_first_not_of(" \n", at) != std::string_view::npos) return 0;
  return static_cast<std::uint32_t>(pid);
}

std::uint64_t DeviceFromLoopInfo(std::uint64_t encoded) {
  const auto major = static_cast<unsigned>((encoded >> 8) & 0xFFFu);
  const auto minor = static_cast<unsigned>((encoded & 0xFFu) | ((encoded >> 12) & 0xFFF00u));
  return makedev(major, minor);
}

}  // namespace sweepling::platform::proc
