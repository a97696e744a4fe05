// The start-up command as both systems store it (the Run key's value on
// Windows, rejoined from the autostart entry on Linux) and the test of
// whether it is the program's own: a command made for a path is always the
// path's own, in any letter case and in the older form without quotes; a
// command is never the own of a path that differs from its program in more
// than letter case; and an argument list of the documented shape (no blank
// or quote after the program) splits back from its joined text unchanged.
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/ascii.h"
#include "platform/posix/autostart.h"
#include "settings/global.h"

using namespace sweepling;

namespace {

bool DocumentedShape(const std::vector<std::string>& args) {
  if (args.empty() || args.front().find('"') != std::string::npos) return false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i].empty() || args[i].find_first_of(" \t\"") != std::string::npos) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = fuzz::SplitAtNul(fuzz::Text(data, size));
  const std::string& path = parts.front();

  FUZZ_CHECK(IsOwnStartupCommand(StartupCommand(path), path));
  FUZZ_CHECK(IsOwnStartupCommand(platform::UpperAscii(StartupCommand(path)), path));
  FUZZ_CHECK(IsOwnStartupCommand(path + " /Clean", path));
  if (parts.size() > 1) {
    const std::string& other = parts[1];
    // (A path that holds a quote could spell another's quoted form.)
    if (path.find('"') == std::string::npos &&
        platform::UpperAscii(other) != platform::UpperAscii(path)) {
      FUZZ_CHECK(!IsOwnStartupCommand(StartupCommand(other), path));
    }
    IsOwnStartupCommand(other, path);
  }

  if (DocumentedShape(parts)) {
    FUZZ_CHECK(platform::posix::SplitStartupCommand(platform::posix::JoinStartupCommand(parts)) ==
               parts);
  }
  const std::string command(fuzz::Text(data, size));
  const std::vector<std::string> split = platform::posix::SplitStartupCommand(command);
  for (std::size_t i = 1; i < split.size(); ++i) FUZZ_CHECK(!split[i].empty());
  return 0;
}
