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

// The file name of one line of /proc/swaps (without its newline), escaped as
// in mountinfo (Unescape, mount_table.h), when the line names a swap file;
// empty for the header, a swap partition and malformed lines.
std::string_view ParseSwapFileName(std::string_view line);

// The process id an X server's display lock (/tmp/.X0-lock) holds, as X
// writes it ("%10d\n": blanks, digits, a line end); 0 for anything else.
std::uint32_t LockProcessId(std::string_view text);

// The device that LOOP_GET_STATUS64 reports (the kernel's 32-bit "new"
// encoding) as makedev gives it.
std::uint64_t DeviceFromLoopInfo(std::uint64_t encoded);

}  // namespace sweepling::platform::proc
