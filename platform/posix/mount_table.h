#pragma once

// The mount table as /proc/PID/mountinfo gives it: one reader for the walker
// (the mount points below its root), the in-use snapshot (where the root
// lies in its file system, what other namespaces mount) and the root guard
// (the other paths of a folder).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform::proc {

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

// Turns the kernel's three-digit octal escapes ("\040" for a blank) back
// into bytes; anything else is copied as it is.
std::string Unescape(std::string_view text);

// Whether `path` names something strictly below `folder` by its spelling:
// "/a/b/c" is below "/a/b" and "/a/b/", "/a/bc" is not, nor is "/a/b//"
// (only separators follow).
bool IsBelow(std::string_view path, std::string_view folder);

// One mount, its paths with the escapes undone.
struct Mount {
  std::uint64_t mount_id = 0;
  std::uint64_t device = 0;
  std::string root;
  std::string point;
};

class MountTable {
 public:
  // The mounts `text` (a whole mountinfo) lists, in its order; malformed
  // lines are left out.
  static MountTable Parse(std::string_view text);
  // The mounts this process sees (/proc/self/mountinfo); none when the table
  // cannot be read.
  static MountTable ReadOwn();

  const std::vector<Mount>& mounts() const { return mounts_; }

  // The mount points strictly below `folder`, relative to it, sorted, each
  // once.
  std::vector<std::string> PointsBelow(std::string_view folder) const;

 private:
  void Add(std::string_view line);

  std::vector<Mount> mounts_;
};

}  // namespace sweepling::platform::proc
