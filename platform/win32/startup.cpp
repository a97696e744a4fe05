// Windows' per-user start-up list: one value under the Run key.
#include "platform/startup.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"
#include "platform/translate.h"

namespace sweepling::platform {

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kValueName = "Sweepling";
// Where the Task Manager's "Disable" and "Enable" leave their mark on a Run
// entry: a binary value of the same name, whose first byte is 03 when it is
// switched off (02 when on), then the time of the change.
constexpr const char* kApprovedKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
constexpr char kSwitchedOff = '\x03';

bool IsSwitchedOff() {
  const std::optional<RegKey> key = RegKey::Open(kApprovedKey, false);
  if (!key) return false;
  const std::optional<RegValue> value = key->Read(kValueName);
  return value && value->type == RegType::Other && !value->bytes.empty() &&
         value->bytes.front() == kSwitchedOff;
}

// Drops the Task Manager's mark, so that what Sweepling writes runs. False
// when a mark is there and stays.
bool ClearApproval() {
  std::optional<RegKey> key = RegKey::Open(kApprovedKey, false);
  if (!key || !key->Read(kValueName)) return true;
  return key->DeleteValue(kValueName);
}

}  // namespace

std::string ReadStartupCommand() {
  const std::optional<RegKey> key = RegKey::Open(kRunKey, false);
  if (!key) return {};
  const std::optional<RegValue> value = key->Read(kValueName);
  if (!value || (value->type != RegType::String && value->type != RegType::ExpandString)) return {};
  // The text ends at its first NUL, whether or not the writer stored one.
  const std::string& bytes = value->bytes;
  return bytes.substr(0, std::min(bytes.size(), std::strlen(bytes.c_str())));
}

StartupEntry ReadStartupEntry() {
  StartupEntry entry;
  entry.command = ReadStartupCommand();
  entry.switched_off = !entry.command.empty() && IsSwitchedOff();
  return entry;
}

bool WriteStartupCommand(const std::string& command) {
  std::optional<RegKey> key = RegKey::Open(kRunKey, true);
  if (!key || !key->WriteString(kValueName, command)) return false;
  // An entry the Task Manager keeps switched off is no running entry.
  return ClearApproval();
}

bool RemoveStartupCommand() {
  std::optional<RegKey> key = RegKey::Open(kRunKey, false);
  if (!key || !key->DeleteValue(kValueName)) return false;
  ClearApproval();  // a mark left behind names no entry any more
  return true;
}

std::string StartupEntryLocation() {
  return Tr(SWEEPLING_TR("Startup entry", "%1, value \"%2\""),
            {std::string("HKEY_CURRENT_USER\\") + kRunKey, kValueName});
}

}  // namespace sweepling::platform
