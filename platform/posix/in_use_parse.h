#pragma once

#include <cstdint>
#include <optional>
#include <string>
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

// The fields of one line of /proc/PID/mountinfo (without its newline) that
// tell which folder a mount shows. `root` and `mount_point` are as the kernel
// wrote them, with blanks, tabs, newlines and backslashes as octal escapes
// (Unescape turns them back). Nothing for a malformed line.
struct MountInfoLine {
  std::uint64_t mount_id = 0;
  std::uint64_t device = 0;      // makedev(major, minor) of the mounted file system
  std::string_view root;         // the mounted folder's path inside that file system
  std::string_view mount_point;  // where it is mounted, seen from the reading process's root
};
std::optional<MountInfoLine> ParseMountInfoLine(std::string_view line);

// The file name of one line of /proc/swaps (without its newline), escaped as
// in mountinfo, when the line names a swap file; empty for the header, a
// swap partition and malformed lines.
std::string_view ParseSwapFileName(std::string_view line);

// The process id an X server's display lock (/tmp/.X0-lock) holds, as X
// writes it ("%10d\n": blanks, digits, a line end); 0 for anything else.
std::uint32_t LockProcessId(std::string_view text);

// Turns the kernel's three-digit octal escapes ("\040" for a blank) back
// into bytes; anything else is copied as it is.
std::string Unescape(std::string_view text);

// The device that LOOP_GET_STATUS64 reports (the kernel's 32-bit "new"
// encoding) as makedev gives it.
std::uint64_t DeviceFromLoopInfo(std::uint64_t encoded);

// Whether `path` names something strictly below `folder` by its spelling:
// "/a/b/c" is below "/a/b" and "/a/b/", "/a/bc" is not, nor is "/a/b//"
// (only separators follow).
bool IsBelow(std::string_view path, std::string_view folder);

}  // namespace sweepling::platform::proc
