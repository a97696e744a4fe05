// An X server's display lock (/tmp/.X0-lock), which any user can write in
// /tmp: a process id is read only from blanks, digits and a line end, and
// what X writes ("%10d\n") reads back as the very number.
#include <cstdio>
#include <string>

#include "fuzz/fuzz_check.h"
#include "platform/posix/in_use_parse.h"

using namespace sweepling::platform;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = sweepling::fuzz::Text(data, size);
  if (const std::uint32_t pid = proc::LockProcessId(text); pid != 0) {
    FUZZ_CHECK(text.find_first_not_of(" \n0123456789") == std::string_view::npos);
    const std::size_t digits = text.find_first_of("0123456789");
    const std::size_t end = text.find_first_not_of("0123456789", digits);
    FUZZ_CHECK(text.find_first_not_of(' ') == digits);
    FUZZ_CHECK(std::stoull(std::string(text.substr(digits, end - digits))) == pid);
  }
  std::uint32_t number = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i) number = number << 8 | data[i];
  number &= 0x7FFFFFFF;  // X prints a pid_t, which is positive
  char written[16];
  std::snprintf(written, sizeof written, "%10u\n", number);
  FUZZ_CHECK(proc::LockProcessId(written) == number);
  return 0;
}
