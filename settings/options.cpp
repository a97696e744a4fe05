#include "settings/options.h"

#include <algorithm>

#include "platform/registry.h"
#include "platform/startup.h"
#include "platform/system.h"
#include "settings/global.h"

namespace sweepling {

namespace {

// Whether the existing `key` holds the value `name`, of whatever type.
bool HasValue(const char* key, const char* name) {
  try {
    const auto opened = platform::RegKey::Open(key, false);
    return opened && opened->Read(name).has_value();
  } catch (...) {
    return false;
  }
}

}  // namespace

void InitFirstRun(const std::string& exe_path) {
  // The first run is done when its values are there, not when the program's
  // key is: a start killed between creating the key and writing a value
  // leaves the key without it, and the next start writes what is missing.
  // A value that is there stays as it is, whatever it holds. "Log Results"
  // goes first: writing it creates the program's key.
  if (!HasValue(kKeyOptions, kValueLogResults)) RegPutInteger(kKeyOptions, kValueLogResults, 1);
  if (!HasValue(kKeyProgramInfo, kValuePath)) RegPutString(kKeyProgramInfo, kValuePath, exe_path);
  if (!HasValue(kKeyProgramInfo, kValueVersion))
    RegPutString(kKeyProgramInfo, kValueVersion, GetFileVersionText(exe_path));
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
  return !stored.switched_off && IsOwnStartupCommand(stored.command, exe_path);
}

bool StoredLogResults() { return RegGetInteger(kKeyOptions, kValueLogResults, 0) == 1; }

bool StoredKeepRecent() { return RegGetInteger(kKeyOptions, kValueKeepRecent, 0) == 1; }

namespace {

// A stored "Keep Hours" outside the box's range reads as the default.
std::uint32_t KeepHoursOrDefault(std::int32_t hours) {
  if (hours < static_cast<std::int32_t>(kMinKeepHours) ||
      hours > static_cast<std::int32_t>(kMaxKeepHours)) {
    return kDefaultKeepHours;
  }
  return static_cast<std::uint32_t>(hours);
}

}  // namespace

std::uint32_t StoredKeepHours() {
  return KeepHoursOrDefault(
      RegGetInteger(kKeyOptions, kValueKeepHours, static_cast<std::int32_t>(kDefaultKeepHours)));
}

KeepRecentSetting PeekKeepRecent() {
  KeepRecentSetting setting;
  setting.keep_recent = RegPeekInteger(kKeyOptions, kValueKeepRecent, 0) == 1;
  setting.keep_hours = KeepHoursOrDefault(
      RegPeekInteger(kKeyOptions, kValueKeepHours, static_cast<std::int32_t>(kDefaultKeepHours)));
  return setting;
}

StartOptions LoadStartOptions(const std::string& exe_path) {
  InitFirstRun(exe_path);
  StartOptions options;
  options.run_at_startup = CheckStartupEntry(exe_path);
  options.log_results = StoredLogResults();
  options.keep_recent = StoredKeepRecent();
  options.keep_hours = StoredKeepHours();
  return options;
}

void StoreCloseOptions(const std::string& exe_path, bool run_at_startup, bool log_results,
                       bool unticked_by_user) {
  RegPutString(kKeyProgramInfo, kValueVersion, GetFileVersionText(exe_path));
  try {
    if (run_at_startup) {
      // A path that lost a character to the code page names no program:
      // it cannot be stored either.
      if (platform::LostInCodePage(exe_path) ||
          !platform::WriteStartupCommand(StartupCommand(exe_path)))
        NoteStoreFailure(platform::StartupEntryLocation());
    } else {
      // A switched-off entry is left as the user's settings made it, and an
      // entry of another copy as that copy wrote it, unless the user took
      // the box's tick away.
      const platform::StartupEntry stored = platform::ReadStartupEntry();
      if (!stored.switched_off && !stored.command.empty() &&
          (unticked_by_user || IsOwnStartupCommand(stored.command, exe_path))) {
        platform::RemoveStartupCommand();
      }
    }
  } catch (...) {
  }
  RegPutInteger(kKeyOptions, kValueLogResults, log_results ? 1 : 0);
}

void StoreKeepRecent(bool keep_recent, std::uint32_t keep_hours) {
  RegPutInteger(kKeyOptions, kValueKeepRecent, keep_recent ? 1 : 0);
  const std::uint32_t hours = std::clamp(keep_hours, kMinKeepHours, kMaxKeepHours);
  RegPutInteger(kKeyOptions, kValueKeepHours, static_cast<std::int32_t>(hours));
}

ViewerSize StoredLogViewerSize() {
  ViewerSize size{RegGetInteger(kKeyOptions, kValueLogWidth, 0),
                  RegGetInteger(kKeyOptions, kValueLogHeight, 0)};
  if (size.width <= 0 || size.height <= 0) return {};
  return size;
}

void StoreLogViewerSize(ViewerSize size) {
  if (size.width <= 0 || size.height <= 0) return;
  RegPutInteger(kKeyOptions, kValueLogWidth, size.width);
  RegPutInteger(kKeyOptions, kValueLogHeight, size.height);
}

}  // namespace sweepling
