#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Readers for the text lines of /proc that the in-use snapshot relies on.
// They never throw; a line that does not have the expected shape gives
// nothing.
namespace sweepling::platform::proc {

struct MapsLine {
  std::uint64_t device = 0;  // makedev(major, minor), the encoding statx uses
  std::uint64_t inode = 0;
  std::string_view path;  // empty for anonymous mappings; may be "[heap]" and the like
};

// One line of /proc/PID/maps (without its newline). Nothing for a malformed
// line.
std::optional<MapsLine> ParseMapsLine(std::string_view line);

// The bound path of one line of /proc/net/unix (without its newline): empty
// for the header, unbound and abstract sockets, and malformed lines. The path
// is as bound, so it may be relative.
std::string_view ParseUnixSocketPath(std::string_view line);

// Whether `path` names something strictly below `folder` by its spelling:
// "/a/b/c" is below "/a/b" and "/a/b/", "/a/bc" is not.
bool IsBelow(std::string_view path, std::string_view folder);

}  // namespace sweepling::platform::proc
