#include "settings/options.h"

#include "platform/startup.h"
#include "settings/global.h"

namespace sweepling {

void InitFirstRun(const std::string& exe_path) {
  if (RegKeyPresent(kKeySweepling, false)) return;
  RegKeyPresent(kKeySweepling, true);
  RegPutString(kKeyProgramInfo, kValuePath, exe_path);
  RegPutString(kKeyProgramInfo, kValueVersion, GetFileVersionText(exe_path));
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
}

bool CheckStartupEntry(const std::string& exe_path) {
  platform::StartupEntry stored;
  try {
    stored = platform::ReadStartupEntry();
  } catch (...) {
    return false;
  }
  // Switched off in the desktop's settings: it runs nothing, so the box
  // starts unticked, and it is the user's, so it stays.
  if (stored.switched_off) return false;
  if (IsOwnStartupCommand(stored.command, exe_path)) return true;
  if (!stored.command.empty()) {
    try {
      platform::RemoveStartupCommand();
    } catch (...) {
    }
  }
  return false;
}

bool StoredLogResults() { return RegGetInteger(kKeyOptions, kValueLogResults, 0) == 1; }

StartOptions LoadStartOptions(const std::string& exe_path) {
  InitFirstRun(exe_path);
  StartOptions options;
  options.run_at_startup = CheckStartupEntry(exe_path);
  options.log_results = StoredLogResults();
  return options;
}

void StoreCloseOptions(const std::string& exe_path, bool run_at_startup, bool log_results) {
  RegPutString(kKeyProgramInfo, kValueVersion, GetFileVersionText(exe_path));
  try {
    if (run_at_startup) {
      platform::WriteStartupCommand(StartupCommand(exe_path));
    } else if (!platform::ReadStartupEntry().switched_off) {
      // A switched-off entry is left as the user's settings made it.
      platform::RemoveStartupCommand();
    }
  } catch (...) {
  }
  RegPutInteger(kKeyOptions, kValueLogResults, log_results ? 1 : 0);
}

}  // namespace sweepling
