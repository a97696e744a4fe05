// /proc/swaps, whose swap files any user with the right can name: a name
// found is the line's first field and begins with "/"; a line made as the
// kernel writes one for a swap file gives back its escaped name, which
// unescapes to the very path; a partition gives nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/in_use_parse.h"
#include "platform/posix/mount_table.h"

using namespace sweepling::platform;

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view raw = sweepling::fuzz::Text(data, size);
  const std::string_view found = proc::ParseSwapFileName(raw);
  if (!found.empty()) {
    FUZZ_CHECK(raw.starts_with(found) && found.starts_with('/'));
    FUZZ_CHECK(found.find_first_of(" \t") == std::string_view::npos);
  }

  FuzzedDataProvider input(data, size);
  const bool partition = input.ConsumeBool();
  const auto kib = input.ConsumeIntegral<std::uint32_t>();
  const std::string path = "/" + input.ConsumeRemainingBytesAsString();
  // The name is padded to a column, then tabs separate the fields.
  std::string made = Escaped(path);
  if (made.size() < 40) made += std::string(40 - made.size(), ' ');
  made += partition ? "\tpartition\t" : "\tfile\t\t";
  made += std::to_string(kib) + "\t0\t-2";
  const std::string_view got = proc::ParseSwapFileName(made);
  if (partition) {
    FUZZ_CHECK(got.empty());
  } else {
    FUZZ_CHECK(got == Escaped(path));
    FUZZ_CHECK(proc::Unescape(got) == path);
  }
  return 0;
}
