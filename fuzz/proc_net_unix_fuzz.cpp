// /proc/net/unix, whose paths any user can bind a socket at: a line that
// gives a path gives the line's end; a line made as the kernel writes one
// gives back the bound path exactly (blanks and all), and nothing for an
// abstract socket or one bound nowhere.
#include <fuzzer/FuzzedDataProvider.h>

#include <cinttypes>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/in_use_parse.h"

using namespace sweepling::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw = sweepling::fuzz::Text(data, size);
  const std::string_view found = proc::ParseUnixSocketPath(raw);
  if (!found.empty()) {
    FUZZ_CHECK(raw.ends_with(found));
    FUZZ_CHECK(!found.starts_with('@'));
  }

  FuzzedDataProvider input(data, size);
  const auto slot = input.ConsumeIntegral<std::uint64_t>();
  const auto refs = input.ConsumeIntegral<std::uint32_t>();
  const auto flags = input.ConsumeIntegral<std::uint32_t>();
  const auto type = input.ConsumeIntegral<std::uint16_t>();
  const auto state = input.ConsumeIntegral<std::uint8_t>();
  const auto inode = input.ConsumeIntegral<std::uint64_t>();
  const bool abstract = input.ConsumeBool();
  // The kernel writes the path raw but for the newline (as "\n" is no part
  // of a line); an abstract name begins with "@".
  std::string path = input.ConsumeRemainingBytesAsString();
  for (char& c : path) {
    if (c == '\n') c = '?';
  }
  // A socket bound at the relative path "@x" reads as the abstract name "x":
  // the kernel writes both alike, and a relative path names no place the
  // snapshot could find anyway. The made paths are absolute.
  if (!path.empty()) path.insert(0, abstract ? "@" : "/");
  char head[160];
  std::snprintf(head, sizeof head, "%016" PRIx64 ": %08X %08X %08X %04X %02X %5" PRIu64, slot, refs,
                0u, flags, static_cast<unsigned>(type), static_cast<unsigned>(state), inode);
  const std::string made = std::string(head) + (path.empty() ? "" : " " + path);
  const std::string_view got = proc::ParseUnixSocketPath(made);
  FUZZ_CHECK(got == (abstract ? std::string_view() : std::string_view(path)));
  return 0;
}
