// The settings hive on Windows is the registry itself, HKEY_CURRENT_USER.
#include "platform/registry.h"

#include <windows.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/win32/text.h"

namespace sweepling::platform {

namespace {

HKEY AsKey(std::uintptr_t handle) { return reinterpret_cast<HKEY>(handle); }

thread_local int last_write_error = 0;

// Keeps a write's status as LastWriteError when it failed; true on success.
bool Written(LONG status) {
  if (status == ERROR_SUCCESS) return true;
  last_write_error = static_cast<int>(status);
  return false;
}

// The registry functions take a subkey relative to HKEY_CURRENT_USER, which must not start with a
// backslash: "\Software\X" becomes "Software\X". A path of backslashes alone becomes empty.
std::string Canonical(const std::string& path) {
  std::size_t start = 0;
  while (start < path.size() && path[start] == '\\') ++start;
  return path.substr(start);
}

}  // namespace

// The system keeps the hive and its own copy of it: there is nothing to share.
struct RegSession::Cache {};
RegSession::RegSession(std::string_view /*scope*/) {}
RegSession::~RegSession() = default;

RegKey::RegKey(std::string path, std::uintptr_t handle) : path_(std::move(path)), handle_(handle) {}

// The source is left with handle 0, which the methods and the destructor take as "no key", so the
// handle is closed only once.
RegKey::RegKey(RegKey&& other) noexcept
    : path_(std::move(other.path_)), handle_(std::exchange(other.handle_, 0)) {}

RegKey& RegKey::operator=(RegKey&& other) noexcept {
  if (this != &other) {
    // Closed before it is overwritten, or the old key would leak. Without the self test above, a
    // self-move would keep a handle that is already closed.
    if (handle_ != 0) RegCloseKey(AsKey(handle_));
    path_ = std::move(other.path_);
    handle_ = std::exchange(other.handle_, 0);
  }
  return *this;
}

RegKey::~RegKey() {
  if (handle_ != 0) RegCloseKey(AsKey(handle_));
}

std::optional<RegKey> RegKey::Open(const std::string& path, bool create) {
  const std::string canonical = Canonical(path);
  HKEY key = nullptr;
  // Read and write where the user may; read alone where the key is locked,
  // so that settings still load.
  for (const REGSAM access : {KEY_READ | KEY_WRITE, KEY_READ}) {
    const LONG status =
        create ? RegCreateKeyExA(HKEY_CURRENT_USER, canonical.c_str(), 0, nullptr,
                                 REG_OPTION_NON_VOLATILE, access, nullptr, &key, nullptr)
               : RegOpenKeyExA(HKEY_CURRENT_USER, canonical.c_str(), 0, access, &key);
    if (status == ERROR_SUCCESS) return RegKey(canonical, reinterpret_cast<std::uintptr_t>(key));
    if (create) Written(status);
    if (status != ERROR_ACCESS_DENIED) break;
  }
  return std::nullopt;
}

std::optional<RegValue> RegKey::Read(const std::string& name) const {
  if (handle_ == 0) return std::nullopt;
  std::wstring wide_name;
  if (!win32::Widen(name, wide_name)) return std::nullopt;
  std::vector<BYTE> data(256);
  DWORD type = 0;
  for (int attempt = 0; attempt < 4; ++attempt) {
    DWORD size = static_cast<DWORD>(data.size());
    // Wide, so that a text is narrowed without best fit: a Run value naming
    // C:\(L with stroke)x must not read as C:\Lx, another program.
    const LONG status =
        RegQueryValueExW(AsKey(handle_), wide_name.c_str(), nullptr, &type, data.data(), &size);
    if (status == ERROR_MORE_DATA) {
      data.resize(size);  // the value may grow between the calls: try again
      continue;
    }
    if (status != ERROR_SUCCESS) return std::nullopt;
    RegValue value;
    switch (type) {
      case REG_SZ:
        value.type = RegType::String;
        break;
      case REG_EXPAND_SZ:
        value.type = RegType::ExpandString;
        break;
      case REG_DWORD:
        value.type = RegType::Dword;
        break;
      default:
        value.type = RegType::Other;
        break;
    }
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
      std::wstring text(size / sizeof(wchar_t), L'\0');
      std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
      value.bytes = win32::NarrowMarked(text.data(), text.size());
    } else {
      value.bytes.assign(reinterpret_cast<const char*>(data.data()), size);
    }
    return value;
  }
  return std::nullopt;
}

bool RegKey::WriteString(const std::string& name, const std::string& text) {
  if (handle_ == 0) return Written(ERROR_INVALID_HANDLE);
  if (text.size() + 1 > MAXDWORD) return Written(ERROR_INVALID_PARAMETER);
  return Written(RegSetValueExA(AsKey(handle_), name.c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE*>(text.c_str()),
                                static_cast<DWORD>(text.size() + 1)));
}

bool RegKey::WriteDword(const std::string& name, std::uint32_t value) {
  if (handle_ == 0) return Written(ERROR_INVALID_HANDLE);
  const DWORD data = value;
  return Written(RegSetValueExA(AsKey(handle_), name.c_str(), 0, REG_DWORD,
                                reinterpret_cast<const BYTE*>(&data), sizeof data));
}

// False also when no such value exists, since the system reports that as an error.
bool RegKey::DeleteValue(const std::string& name) {
  if (handle_ == 0) return false;
  return RegDeleteValueA(AsKey(handle_), name.c_str()) == ERROR_SUCCESS;
}

int LastWriteError() { return last_write_error; }

std::string KeyLocation(const std::string& key) { return "HKEY_CURRENT_USER\\" + Canonical(key); }

std::vector<std::string> SettingsFiles() { return {}; }

}  // namespace sweepling::platform
