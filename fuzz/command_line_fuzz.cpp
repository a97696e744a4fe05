// The command line, which whoever starts the program writes (a log-on entry,
// a script, a shortcut): the command depends on the arguments alone, never
// on the program's own name; the letter case of "/Clean" does not matter;
// "--dry-run" anywhere after "/Clean" never clears; "/?" is help only under
// Windows' conventions, and there only where the rest would be help too; an
// argument that starts with "-" and is no switch is a usage error wherever
// it stands, and the silent clear runs only with nothing after "/Clean" but
// "/Clean" again.
#include <string>
#include <vector>

#include "app/command_line.h"
#include "fuzz/fuzz_check.h"
#include "platform/ascii.h"

using namespace sweepling;
using app::Command;

namespace {

Command Parse(const std::vector<std::string>& args, bool windows) {
  std::vector<const char*> argv;
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  return app::ParseCommandLine(static_cast<int>(args.size()), argv.data(), windows);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args = fuzz::SplitAtNul(fuzz::Text(data, size));
  for (const bool windows : {false, true}) {
    const Command command = Parse(args, windows);
    std::vector<std::string> renamed = args;
    renamed.front() = "/usr/bin/another name";
    FUZZ_CHECK(Parse(renamed, windows) == command);
    if (args.size() < 2) {
      FUZZ_CHECK(command == Command::kWindow);
      continue;
    }
    if (platform::UpperAscii(args[1]) == "/CLEAN") {
      std::vector<std::string> cased = args;
      cased[1] = "/cLeAn";
      FUZZ_CHECK(Parse(cased, windows) == command);
      bool dry_run = false;
      for (std::size_t i = 2; i < args.size(); ++i) dry_run = dry_run || args[i] == "--dry-run";
      if (dry_run) FUZZ_CHECK(command != Command::kSilentClear);
    }
    if (!windows && command == Command::kHelp) FUZZ_CHECK(args[1] != "/?");
    for (std::size_t i = 1; i < args.size(); ++i) {
      const std::string& arg = args[i];
      const bool known = platform::UpperAscii(arg) == "/CLEAN" || arg == "--dry-run" ||
                         arg == "--help" || arg == "-h" || arg == "--version";
      if (!arg.empty() && arg[0] == '-' && !known) FUZZ_CHECK(command == Command::kUsageError);
      if (command == Command::kSilentClear) FUZZ_CHECK(platform::UpperAscii(arg) == "/CLEAN");
    }
    if (windows && args[1] == "/?") {
      std::vector<std::string> help = args;
      help[1] = "--help";
      FUZZ_CHECK(command == Parse(help, true));
    }
  }
  return 0;
}
