#pragma once

// The three moments at which the shell touches the settings: the first run
// and the start-up check while the start sequence runs, and the store when
// the main window closes. They know nothing of widgets: the shell hands in
// the executable's path and the check boxes' states, and applies what comes
// back to its boxes. The silent clear runs the start moments only, so it
// never stores anything.

#include <cstdint>
#include <string>

namespace sweepling {

// The hours "Keep files changed in the last" offers, and its default.
inline constexpr std::uint32_t kMinKeepHours = 1;
inline constexpr std::uint32_t kMaxKeepHours = 8760;
inline constexpr std::uint32_t kDefaultKeepHours = 24;

// What the start moments leave in the option boxes.
struct StartOptions {
  bool run_at_startup = false;                   // ChkStartup
  bool log_results = false;                      // ChkLog
  bool keep_recent = false;                      // ChkKeepRecent
  std::uint32_t keep_hours = kDefaultKeepHours;  // SpnKeepHours
};

// First run: writes each of "Log Results" = 1, "Path" and "Version" that is
// missing, creating the keys on the way; a value that is there, whatever it
// holds, stays. So a first run cut short (the key made, a value not yet
// written) is finished by the next start.
void InitFirstRun(const std::string& exe_path);

// True when the start-up entry is this executable's own (ASCII letter case
// ignored, quoted or in the older bare form) and switched on. Nothing is
// removed: any other entry names another copy or another program, which
// wrote it, and it stays.
bool CheckStartupEntry(const std::string& exe_path);

// True when the stored "Log Results" is exactly 1.
bool StoredLogResults();

// True when the stored "Keep Recent" is exactly 1.
bool StoredKeepRecent();

// The stored "Keep Hours"; kDefaultKeepHours when it is absent, no double
// word, or outside kMinKeepHours to kMaxKeepHours.
std::uint32_t StoredKeepHours();

// "Keep Recent" and "Keep Hours" read as StoredKeepRecent and
// StoredKeepHours read them, but without creating any key or file on the
// way: for the switches that must leave the settings as they are.
struct KeepRecentSetting {
  bool keep_recent = false;
  std::uint32_t keep_hours = kDefaultKeepHours;
};
KeepRecentSetting PeekKeepRecent();

// The start sequence's part in order: InitFirstRun, CheckStartupEntry,
// StoredLogResults, StoredKeepRecent and StoredKeepHours.
StartOptions LoadStartOptions(const std::string& exe_path);

// Close: stores the version, writes the start-up entry, switched on, when
// `run_at_startup`, and stores "Log Results" as 1 or 0. Unticked, the entry
// is removed when it is this executable's own or `unticked_by_user` (the
// user unticked "Run At Startup" in this session), unless it is switched
// off; another copy's or program's entry stays as it was otherwise.
void StoreCloseOptions(const std::string& exe_path, bool run_at_startup, bool log_results,
                       bool unticked_by_user = false);

// Close, after StoreCloseOptions: stores "Keep Recent" as 1 or 0 and "Keep
// Hours" (brought into kMinKeepHours to kMaxKeepHours).
void StoreKeepRecent(bool keep_recent, std::uint32_t keep_hours);

// The log viewer's size as the user last left it, in pixels; zeros when
// none is stored (either value absent, no double word, or not above 0).
struct ViewerSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool operator==(const ViewerSize&) const = default;
};
ViewerSize StoredLogViewerSize();
// Stores `size` when both values are above 0.
void StoreLogViewerSize(ViewerSize size);

}  // namespace sweepling
