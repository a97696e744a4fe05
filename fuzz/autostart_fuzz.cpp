// The autostart entry (sweepling.desktop), which the desktop's start-up
// settings and the user may rewrite: any Exec line that decodes encodes
// back to a value that decodes to the same arguments and that an entry
// carries whole; every argument list, as the program writes one, comes back
// from its Exec value unchanged.
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/posix/autostart.h"

using namespace sweepling::platform::posix;

namespace {

// What the program writes for `args` reads back as `args`, through an entry.
void CheckRoundTrip(const std::vector<std::string>& args) {
  const std::string exec = EncodeExec(args);
  FUZZ_CHECK(exec.find('\n') == std::string::npos);
  const std::optional<std::vector<std::string>> decoded = DecodeExec(exec);
  FUZZ_CHECK(decoded && *decoded == args);
  const std::string entry = "[Desktop Entry]\nType=Application\nExec=" + exec + "\n";
  FUZZ_CHECK(ExecValue(entry) == exec);
  FUZZ_CHECK(!IsSwitchedOff(entry));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = sweepling::fuzz::Text(data, size);

  // The input as an entry's text.
  IsSwitchedOff(text);
  if (const std::optional<std::string> exec = ExecValue(text)) {
    FUZZ_CHECK(exec->find('\n') == std::string::npos);
    if (const std::optional<std::vector<std::string>> args = DecodeExec(*exec))
      CheckRoundTrip(*args);
  }

  // The input as an argument list, one argument between NUL bytes.
  CheckRoundTrip(sweepling::fuzz::SplitAtNul(text));
  return 0;
}
