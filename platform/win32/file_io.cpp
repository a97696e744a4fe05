// The file operations on Windows that the log, the settings and the
// windows need besides the log's lock (locked_file.cpp).
#include "platform/file_io.h"

#include <time.h>

#include <string>

#include "platform/win32/handle.h"

namespace sweepling::platform {

using win32::IsRegularFile;
using win32::kShareAll;
using win32::UniqueHandle;

std::string LogFallbackFolder() {
  // The user's own folder for programs' local state; without elevation a
  // program installed in %ProgramFiles% may not add files beside itself.
  // Systems without the variable keep the log beside the executable.
  char value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA("LOCALAPPDATA", value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  return std::string(value, length) + "\\Sweepling";
}

bool CanCreateFilesIn(const std::string& folder) {
  // A file is created there and goes again when its handle closes (also
  // should this process die). Only that answers for everything that may
  // refuse a new file: the folder's access list (a user who may modify the
  // folder's files but holds no "delete child" right on it still may),
  // a read-only medium, and under Wine the Unix permissions, which it
  // checks when a file is created but not when the folder is opened.
  const std::string probe = folder + "\\~sweepling-" + std::to_string(GetCurrentProcessId()) + "-" +
                            std::to_string(GetTickCount64()) + ".tmp";
  const UniqueHandle h(CreateFileA(
      probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
      FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(h);
}

bool IsSystemProgramFolder(const std::string&) { return false; }

bool EnsurePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::size_t sep = folder.find_last_of('\\');
  if (sep != std::string::npos && sep > 0 && folder[sep - 1] != ':' && folder[sep - 1] != '\\' &&
      !EnsurePrivateFolder(folder.substr(0, sep))) {
    return false;
  }
  // New folders take the parent's inherited access list: under the user's
  // profile that is the user's alone.
  if (CreateDirectoryA(folder.c_str(), nullptr)) return true;
  const DWORD now = GetFileAttributesA(folder.c_str());
  return now != INVALID_FILE_ATTRIBUTES && (now & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsExistingFile(const std::string& path) {
  // Opened without FILE_FLAG_OPEN_REPARSE_POINT: a link to a file counts.
  const UniqueHandle h(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  return h && IsRegularFile(h.get());
}

bool IsSameFile(const std::string& a, const std::string& b) {
  const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    const UniqueHandle h(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    return h && GetFileInformationByHandle(h.get(), &info) != 0;
  };
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return identity(a, first) && identity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh &&
         first.nFileIndexLow == second.nFileIndexLow;
}

std::vector<FileId> IdentitiesOf(const std::string& path) {
  std::vector<FileId> ids;
  for (const DWORD link : {DWORD{FILE_FLAG_OPEN_REPARSE_POINT}, DWORD{0}}) {
    const UniqueHandle h(CreateFileA(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | link, nullptr));
    BY_HANDLE_FILE_INFORMATION info{};
    if (!h || GetFileInformationByHandle(h.get(), &info) == 0) continue;
    const FileId id{info.dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
    if (ids.empty() || !(ids.back() == id)) ids.push_back(id);
  }
  return ids;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  // Shared with readers, with our own appenders (which hold it for one line)
  // and with a delete; another program that holds it exclusively makes it
  // unreadable.
  const UniqueHandle h(CreateFileA(path.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h || !IsRegularFile(h.get())) return false;
  // Room for the whole file at once: a large log is then held once, not
  // grown (and copied) in steps.
  LARGE_INTEGER size{};
  if (GetFileSizeEx(h.get(), &size) && size.QuadPart > 0)
    content.reserve(static_cast<std::size_t>(size.QuadPart) + 1);
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.get(), buffer, sizeof buffer, &n, nullptr)) {
      content.clear();
      return false;
    }
    if (n == 0) return true;
    content.append(buffer, n);
  }
}

}  // namespace sweepling::platform
