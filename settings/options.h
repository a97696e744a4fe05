#pragma once

// The three moments at which the shell touches the settings: the first run
// and the start-up check while the start sequence runs, and the store when
// the main window closes. They know nothing of widgets: the shell hands in
// the executable's path and the check boxes' states, and applies what comes
// back to its boxes. The silent clear runs the start moments only, so it
// never stores anything.

#include <string>

namespace sweepling {

// What the start moments leave in the option boxes.
struct StartOptions {
  bool run_at_startup = false;  // ChkStartup
  bool log_results = false;     // ChkLog
};

// First run: when Sweepling's key is missing, creates it with "Path",
// "Version" and "Log Results" = 1. Does nothing when the key is there.
void InitFirstRun(const std::string& exe_path);

// True when the start-up entry is this executable's own (ASCII letter case
// ignored, quoted or in the older bare form) and switched on. Any other
// non-empty entry that is switched on names another copy or another program:
// it is removed and false is returned. A switched-off entry is kept.
bool CheckStartupEntry(const std::string& exe_path);

// True when the stored "Log Results" is exactly 1.
bool StoredLogResults();

// The start sequence's part in order: InitFirstRun, CheckStartupEntry,
// StoredLogResults.
StartOptions LoadStartOptions(const std::string& exe_path);

// Close: stores the version, writes the start-up entry, switched on, when
// `run_at_startup` (otherwise removes it, unless it is switched off) and
// stores "Log Results" as 1 or 0.
void StoreCloseOptions(const std::string& exe_path, bool run_at_startup, bool log_results);

}  // namespace sweepling
