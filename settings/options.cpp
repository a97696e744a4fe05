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

// A stored value as the table's rules read it: a flag is on (1) when it is
// exactly 1, a number outside its range reads as the default.
std::int32_t ValueRead(const OptionValue& value, std::int32_t stored) {
  if (value.type == OptionType::kFlag) return stored == 1 ? 1 : 0;
  if (stored < value.min || stored > value.max) return value.fallback;
  return stored;
}

Options ReadGroup(OptionGroup group, Options options, bool can_create) {
  // The group's values share one read of the settings store.
  const platform::RegSession reads(kKeySweepling);
  for (const OptionValue& value : kOptionValues) {
    if (value.group != group) continue;
    const std::int32_t stored = can_create
                                    ? RegGetInteger(kKeyOptions, value.name, value.fallback)
                                    : RegPeekInteger(kKeyOptions, value.name, value.fallback);
    value.set(options, ValueRead(value, stored));
  }
  return options;
}

}  // namespace

Options ReadOptions(OptionGroup group, Options options) { return ReadGroup(group, options, true); }

Options PeekOptions(OptionGroup group, Options options) { return ReadGroup(group, options, false); }

void WriteOptions(const Options& options, OptionGroup group) {
  for (const OptionValue& value : kOptionValues) {
    if (value.group != group) continue;
    const std::int32_t shown = value.get(options);
    const std::int32_t stored = value.type == OptionType::kFlag
                                    ? (shown != 0 ? 1 : 0)
                                    : std::clamp(shown, value.min, value.max);
    RegPutInteger(kKeyOptions, value.name, stored);
  }
}

void InitFirstRun(const std::string& exe_path) {
  // The first run is done when its values are there, not when the program's
  // key is: a start killed between creating the key and writing a value
  // leaves the key without it, and the next start writes what is missing.
  // A value that is there stays as it is, whatever it holds. The options go
  // first: writing "Log Results" creates the program's key.
  for (const OptionValue& value : kOptionValues) {
    if (value.first_run && !HasValue(kKeyOptions, value.name))
      RegPutInteger(kKeyOptions, value.name, *value.first_run);
  }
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

Options LoadStartOptions(const std::string& exe_path) {
  InitFirstRun(exe_path);
  Options options;
  options.run_at_startup = CheckStartupEntry(exe_path);
  return ReadOptions(OptionGroup::kMain, options);
}

void StoreCloseOptions(const std::string& exe_path, const Options& options, bool unticked_by_user) {
  RegPutString(kKeyProgramInfo, kValueVersion, GetFileVersionText(exe_path));
  try {
    if (options.run_at_startup) {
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
  WriteOptions(options, OptionGroup::kMain);
}

ViewerSize StoredLogViewerSize() {
  const ViewerSize size = ReadOptions(OptionGroup::kLogViewer).log_viewer;
  if (size.width <= 0 || size.height <= 0) return {};
  return size;
}

void StoreLogViewerSize(ViewerSize size) {
  if (size.width <= 0 || size.height <= 0) return;
  Options options;
  options.log_viewer = size;
  WriteOptions(options, OptionGroup::kLogViewer);
}

}  // namespace sweepling
