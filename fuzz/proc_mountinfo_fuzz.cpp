// /proc/PID/mountinfo, whose paths any user can choose (a FUSE mount, a
// folder of odd names bound somewhere): a line that parses gives fields
// that lie inside it, hold no blank and are where the kernel puts them;
// a line made as the kernel writes one, with its paths escaped, gives back
// the numbers and, unescaped, the very paths; Unescape undoes the kernel's
// escapes of any bytes; IsBelow holds only for what lies below by spelling.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/sysmacros.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/mount_table.h"

using namespace sweepling::platform;

namespace {

// As the kernel writes a path into mountinfo and swaps: blank, tab, newline
// and backslash as three octal digits.
std::string Escaped(std::string_view raw) {
  static constexpr char kDigits[] = "01234567";
  std::string out;
  for (const char c : raw) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\\') {
      const auto b = static_cast<unsigned char>(c);
      out += '\\';
      out += kDigits[b >> 6];
      out += kDigits[(b >> 3) & 7];
      out += kDigits[b & 7];
    } else {
      out += c;
    }
  }
  return out;
}

bool Inside(std::string_view part, std::string_view whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw = sweepling::fuzz::Text(data, size);
  if (const auto line = proc::ParseMountInfoLine(raw)) {
    FUZZ_CHECK(Inside(line->root, raw) && Inside(line->mount_point, raw));
    FUZZ_CHECK(!line->root.empty() && line->root.find(' ') == std::string_view::npos);
    FUZZ_CHECK(line->mount_point.starts_with('/') &&
               line->mount_point.find(' ') == std::string_view::npos);
  }

  FuzzedDataProvider input(data, size);
  const auto id = input.ConsumeIntegral<std::uint64_t>();
  const auto parent = input.ConsumeIntegral<std::uint64_t>();
  const auto major = input.ConsumeIntegral<std::uint32_t>();
  const auto minor = input.ConsumeIntegral<std::uint32_t>();
  std::string root = input.ConsumeRandomLengthString(200);
  const std::string point = "/" + input.ConsumeRandomLengthString(200);
  const std::string rest = input.ConsumeRandomLengthString(200);
  if (root.empty()) root = "/";
  const std::string made = std::to_string(id) + " " + std::to_string(parent) + " " +
                           std::to_string(major) + ":" + std::to_string(minor) + " " +
                           Escaped(root) + " " + Escaped(point) + " rw,relatime shared:1 - " +
                           Escaped(rest) + " none rw";
  const auto line = proc::ParseMountInfoLine(made);
  FUZZ_CHECK(line.has_value());
  FUZZ_CHECK(line->mount_id == id);
  FUZZ_CHECK(line->device == makedev(major, minor));
  FUZZ_CHECK(proc::Unescape(line->root) == root);
  FUZZ_CHECK(proc::Unescape(line->mount_point) == point);

  const std::string any = input.ConsumeRemainingBytesAsString();
  FUZZ_CHECK(proc::Unescape(Escaped(any)) == any);
  FUZZ_CHECK(proc::Unescape(any).size() <= any.size());

  // Below by spelling: a longer path that goes on with a separator.
  if (proc::IsBelow(point, root)) {
    std::string_view folder = root;
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    FUZZ_CHECK(point.starts_with(folder) && point.size() > folder.size() + 1 &&
               point[folder.size()] == '/');
  }
  FUZZ_CHECK(!proc::IsBelow(point, point));
  if (point.size() > 1 && !point.ends_with('/')) FUZZ_CHECK(proc::IsBelow(point + "/x", point));
  return 0;
}
