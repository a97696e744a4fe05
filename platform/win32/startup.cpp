// Windows' per-user start-up list: one value under the Run key.
#include "platform/startup.h"

#include <algorithm>
#include <cstring>

#include "platform/registry.h"

namespace sweepling::platform {

namespace {

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kValueName = "Sweepling";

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

bool WriteStartupCommand(const std::string& command) {
  std::optional<RegKey> key = RegKey::Open(kRunKey, true);
  return key && key->WriteString(kValueName, command);
}

bool RemoveStartupCommand() {
  std::optional<RegKey> key = RegKey::Open(kRunKey, false);
  return key && key->DeleteValue(kValueName);
}

std::string StartupEntryLocation() {
  return std::string("HKEY_CURRENT_USER\\") + kRunKey + ", value \"" + kValueName + "\"";
}

}  // namespace sweepling::platform
