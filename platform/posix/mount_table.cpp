/*
 * Turns mountinfo text into a list of mounts and answers which mount points lie below a folder.
 * Parse and ReadOwn both feed single lines to Add, which drops malformed ones and stores the rest
 * with their escapes undone. PointsBelow then compares by spelling alone, without touching the
 * file system.
 */
#include "platform/posix/mount_table.h"

#include <fcntl.h>
#include <sys/sysmacros.h>

#include <algorithm>

#include "platform/posix/proc_fields.h"
#include "platform/posix/proc_file.h"

namespace sweepling::platform::proc {

// The root and mount point in the result are views into `line`, so they are valid only as long as
// its text is; Add copies them through Unescape.
std::optional<MountInfoLine> ParseMountInfoLine(std::string_view line) {
  // ID PARENT MAJOR:MINOR ROOT MOUNT-POINT OPTIONS [OPTIONAL...] - TYPE SOURCE OPTIONS
  MountInfoLine result;
  std::uint64_t parent = 0;
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  if (!TakeNumber(line, 10, result.mount_id) || !TakeChar(line, ' ') ||
      !TakeNumber(line, 10, parent) || !TakeChar(line, ' ') || !TakeNumber(line, 10, major) ||
      !TakeChar(line, ':') || !TakeNumber(line, 10, minor) || !TakeChar(line, ' ')) {
    return std::nullopt;
  }
  // Checked before the narrowing casts below, where 4294967296 would otherwise turn into 0.
  if (major > 0xFFFFFFFFu || minor > 0xFFFFFFFFu) return std::nullopt;
  // Cuts the next field and its blank off the front of `line`; an empty field or a missing blank
  // fails, so more text has to follow each field.
  const auto take_field = [&line](std::string_view& field) {
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos || blank == 0) return false;
    field = line.substr(0, blank);
    line.remove_prefix(blank + 1);
    return true;
  };
  // The root is a path for file systems with folders, a name such as
  // "net:[4026531840]" for a namespace file bound somewhere.
  if (!take_field(result.root) || !take_field(result.mount_point) || line.empty() ||
      result.mount_point.front() != '/') {
    return std::nullopt;
  }
  result.device = makedev(static_cast<unsigned>(major), static_cast<unsigned>(minor));
  return result;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A first digit of at most 3 keeps the value within one byte: "\377" is 255, while "\400" is
    // copied as it stands. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
    const bool octal = text[i] == '\\' && i + 3 < text.size() && text[i + 1] >= '0' &&
                       text[i + 1] <= '3' && text[i + 2] >= '0' && text[i + 2] <= '7' &&
                       text[i + 3] >= '0' && text[i + 3] <= '7';
    if (!octal) {
      out.push_back(text[i]);
      continue;
    }
    out.push_back(static_cast<char>((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 +
                                    (text[i + 3] - '0')));
    // Steps over the three digits; the loop's own increment steps over the backslash.
    i += 3;
  }
  return out;
}

// With trailing slashes removed, "/" becomes empty, and "/a" still counts as below it because its
// character at index 0 is the separator.
bool IsBelow(std::string_view path, std::string_view folder) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  // What follows the folder's separator must name something: "/a/b//" is
  // "/a/b" spelled otherwise, not a name below it.
  return path.size() > folder.size() + 1 && path.substr(0, folder.size()) == folder &&
         path[folder.size()] == '/' &&
         path.find_first_not_of('/', folder.size()) != std::string_view::npos;
}

void MountTable::Add(std::string_view line) {
  if (const std::optional<MountInfoLine> parsed = ParseMountInfoLine(line)) {
    mounts_.push_back(
        {parsed->mount_id, parsed->device, Unescape(parsed->root), Unescape(parsed->mount_point)});
  }
}

MountTable MountTable::Parse(std::string_view text) {
  MountTable table;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    table.Add(text.substr(at, end - at));
    // For a last line without a newline this lands one past the size, which ends the loop.
    at = end + 1;
  }
  return table;
}

MountTable MountTable::ReadOwn() {
  MountTable table;
  posix::ProcLineReader reader;
  reader.ForEachLine(AT_FDCWD, "/proc/self/mountinfo", [&table](std::string_view line) {
    table.Add(line);
    return true;
  });
  return table;
}

std::vector<std::string> MountTable::PointsBelow(std::string_view folder) const {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  std::vector<std::string> out;
  for (const Mount& mount : mounts_) {
    // IsBelow guarantees a separator right after the folder, so skipping one more character is in
    // range: "/mnt/disk" below "/mnt" gives "disk".
    if (IsBelow(mount.point, folder)) out.push_back(mount.point.substr(folder.size() + 1));
  }
  std::sort(out.begin(), out.end());
  // unique drops only adjacent duplicates, hence the sort first; several mounts stacked on one
  // point leave a single entry.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace sweepling::platform::proc
