#include "platform/system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/win32/handle.h"

namespace sweepling::platform {

namespace {

using win32::UniqueHandle;

struct EnvironmentFreer {
  void operator()(char* block) const { FreeEnvironmentStringsA(block); }
};

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "X:\..." or a UNC path "\\server\share...": the forms that name one place
// whatever the current drive and folder are.
bool IsAbsolute(const std::string& path) {
  if (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && path[2] == '\\') return true;
  return path.size() > 2 && path[0] == '\\' && path[1] == '\\' && path[2] != '\\';
}

// Opens a folder to look at it, following links once, as every program would.
UniqueHandle OpenForAttributes(const std::string& path) {
  return UniqueHandle(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// The folder's final path in DOS form, "\\?\" removed: "C:\Users\me\Temp" or
// "\\server\share\Temp"; empty when the system cannot say.
std::string FinalPath(HANDLE h) {
  std::string path(MAX_PATH, '\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleA(h, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      if (path.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + path.substr(8);
      if (path.rfind("\\\\?\\", 0) == 0) return path.substr(4);
      return path;
    }
    path.resize(n + 1);
  }
  return {};
}

// "C:\", "C:", "\\server\share" and "\\server\share\".
bool IsDriveRoot(const std::string& path) {
  if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') {
    return path.size() == 2 || (path.size() == 3 && path[2] == '\\');
  }
  if (path.rfind("\\\\", 0) != 0) return false;
  std::size_t parts = 0;
  std::size_t i = 2;
  while (i < path.size()) {
    const std::size_t end = std::min(path.find('\\', i), path.size());
    if (end > i) ++parts;
    i = end + 1;
  }
  return parts <= 2;
}

bool SameObject(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!GetFileInformationByHandle(a, &ia) || !GetFileInformationByHandle(b, &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

std::string EnvironmentValue(const char* name) {
  std::string value(256, '\0');
  for (int attempt = 0; attempt < 3; ++attempt) {
    const DWORD n = GetEnvironmentVariableA(name, value.data(), static_cast<DWORD>(value.size()));
    if (n == 0) return {};
    if (n < value.size()) {
      value.resize(n);
      return value;
    }
    value.resize(n);
  }
  return {};
}

}  // namespace

std::vector<std::string> EnvironmentBlock() {
  std::vector<std::string> block;
  const std::unique_ptr<char, EnvironmentFreer> strings(GetEnvironmentStringsA());
  if (!strings) return block;
  for (const char* text = strings.get(); *text != '\0'; text += std::strlen(text) + 1) {
    block.emplace_back(text);
  }
  return block;
}

// Windows always sets TEMP for a user; there is nothing to fall back on.
TempFallback TempRootFallback() { return {}; }

std::string TempRootProblem(const std::string& root) {
  if (root.empty()) return "No temporary folder is set.";
  const std::string quoted = "\"" + root + "\"";
  if (!IsAbsolute(root)) return quoted + " is not an absolute path.";
  const UniqueHandle folder = OpenForAttributes(root);
  BY_HANDLE_FILE_INFORMATION info{};
  if (!folder || !GetFileInformationByHandle(folder.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return quoted + " is not an existing folder.";
  }
  // Where it really leads: a link to a drive's root is a drive's root.
  std::string final_path = FinalPath(folder.get());
  if (final_path.empty()) {
    char full[MAX_PATH] = {};
    if (GetFullPathNameA(root.c_str(), MAX_PATH, full, nullptr) != 0) final_path = full;
  }
  if (final_path.empty() || IsDriveRoot(final_path)) return quoted + " is the root of a drive.";
  const std::string profile = EnvironmentValue("USERPROFILE");
  if (!profile.empty()) {
    const UniqueHandle home = OpenForAttributes(profile);
    if (home && SameObject(folder.get(), home.get())) return quoted + " is your profile folder.";
  }
  return {};
}

std::string SystemErrorText(int code) {
  char buffer[512];
  DWORD length =
      FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(code), 0, buffer, sizeof buffer, nullptr);
  while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                        buffer[length - 1] == ' ' || buffer[length - 1] == '.')) {
    --length;
  }
  if (length == 0) return "error " + std::to_string(code);
  return std::string(buffer, length);
}

std::string ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace sweepling::platform
