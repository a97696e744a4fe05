// /proc/PID/maps, whose paths name files any user can create (a name with
// blanks, or one that itself reads like a mapping): a line that parses gives
// a path that is the line's end; a line made as the kernel writes one gives
// back its device, inode and path exactly.
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/sysmacros.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/in_use_parse.h"

using namespace sweepling::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw = sweepling::fuzz::Text(data, size);
  if (const auto line = proc::ParseMapsLine(raw)) {
    FUZZ_CHECK(raw.ends_with(line->path));
    FUZZ_CHECK(!line->path.starts_with(' '));
  }

  FuzzedDataProvider input(data, size);
  const auto start = input.ConsumeIntegral<std::uint64_t>();
  const auto offset = input.ConsumeIntegral<std::uint64_t>();
  const auto major = input.ConsumeIntegral<std::uint32_t>();
  const auto minor = input.ConsumeIntegral<std::uint32_t>();
  const auto inode = input.ConsumeIntegral<std::uint64_t>();
  // The kernel writes a newline in a path as "\012"; a path is absolute,
  // or a name such as [heap], or absent.
  std::string path = input.ConsumeRemainingBytesAsString();
  for (char& c : path) {
    if (c == '\n') c = '?';
  }
  if (!path.empty() && path.front() != '[') path.insert(0, "/");
  char head[160];
  std::snprintf(head, sizeof head,
                "%08" PRIx64 "-%08" PRIx64 " r-xp %08" PRIx64 " %02x:%02x %" PRIu64, start,
                start + 4096, offset, major, minor, inode);
  std::string made = head;
  if (!path.empty()) made += std::string(26, ' ') + path;
  const auto line = proc::ParseMapsLine(made);
  FUZZ_CHECK(line.has_value());
  FUZZ_CHECK(line->device == makedev(major, minor));
  FUZZ_CHECK(line->inode == inode);
  FUZZ_CHECK(line->path == path);
  return 0;
}
