#include "platform/log_store.h"

#include <windows.h>

#include <ctime>

#include "platform/win32/handle.h"

namespace sweepling::platform {

namespace {

using win32::UniqueHandle;

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// Byte-range locks are mandatory on Windows: a lock on the data would make
// readers fail. One byte far beyond any real log stands for the whole file.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

bool LockWhole(HANDLE h) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

// Windows keeps the log beside the executable, as it always has.
std::string LogFallbackFolder() { return {}; }

bool CanCreateFilesIn(const std::string& folder) {
  // Asking the system's access check for a folder is a long way round; a
  // file that vanishes on close answers the same question.
  const std::string probe =
      folder + "\\.sweepling-probe-" + std::to_string(GetCurrentProcessId());
  const UniqueHandle h(CreateFileA(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
  return static_cast<bool>(h);
}

bool EnsurePrivateFolder(const std::string& folder) {
  if (folder.empty()) return false;
  if (IsFolder(folder)) return true;
  const std::size_t sep = folder.find_last_of("\\/");
  if (sep != std::string::npos && sep > 0 && folder[sep - 1] != ':' &&
      !EnsurePrivateFolder(folder.substr(0, sep))) {
    return false;
  }
  return CreateDirectoryA(folder.c_str(), nullptr) != 0 || IsFolder(folder);
}

bool IsExistingFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

LockedAppendFile::LockedAppendFile(const std::string& path) {
  // Readers and other appenders may open it at the same time; deleting waits
  // for us (RemoveLockedFile retries).
  const HANDLE h = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return;
  if (GetFileType(h) != FILE_TYPE_DISK || !LockWhole(h)) {
    CloseHandle(h);
    return;
  }
  handle_ = reinterpret_cast<std::intptr_t>(h);
}

LockedAppendFile::~LockedAppendFile() {
  if (IsOpen()) CloseHandle(Handle(handle_));  // releases the lock
}

bool LockedAppendFile::IsOpen() const {
  return handle_ != -1 && handle_ != 0;
}

bool LockedAppendFile::ReadTail(std::size_t count, std::string& tail, std::uint64_t& offset) const {
  tail.clear();
  offset = 0;
  LARGE_INTEGER size{};
  if (!IsOpen() || !GetFileSizeEx(Handle(handle_), &size)) return false;
  const auto total = static_cast<std::uint64_t>(size.QuadPart);
  offset = total > count ? total - count : 0;
  tail.resize(static_cast<std::size_t>(total - offset));
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(offset);
  DWORD got = 0;
  if (!SetFilePointerEx(Handle(handle_), at, nullptr, FILE_BEGIN) ||
      (!tail.empty() &&
       !ReadFile(Handle(handle_), tail.data(), static_cast<DWORD>(tail.size()), &got, nullptr))) {
    tail.clear();
    return false;
  }
  tail.resize(got);
  return true;
}

bool LockedAppendFile::Truncate(std::uint64_t size) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(size);
  return IsOpen() && SetFilePointerEx(Handle(handle_), at, nullptr, FILE_BEGIN) &&
         SetEndOfFile(Handle(handle_));
}

bool LockedAppendFile::Append(std::string_view data) {
  // Every appender holds the lock, so end-then-write cannot interleave.
  LARGE_INTEGER none{};
  DWORD written = 0;
  return IsOpen() && SetFilePointerEx(Handle(handle_), none, nullptr, FILE_END) &&
         WriteFile(Handle(handle_), data.data(), static_cast<DWORD>(data.size()), &written,
                   nullptr) &&
         written == data.size();
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  content.clear();
  // Shared with appenders too, so that a clear logged while the viewer reads
  // does not lose its line; a program holding the file exclusively makes the
  // open fail, and the log reads as empty.
  const UniqueHandle h(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!h || GetFileType(h.get()) != FILE_TYPE_DISK) return false;
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h.get(), buffer, sizeof buffer, &got, nullptr)) {
      content.clear();
      return false;
    }
    if (got == 0) return true;
    content.append(buffer, got);
  }
}

bool RemoveLockedFile(const std::string& path) {
  // An appender holds the file without delete sharing for a moment only.
  for (int attempt = 0; attempt < 100; ++attempt) {
    if (DeleteFileA(path.c_str())) return true;
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return false;
    Sleep(10);
  }
  return false;
}

}  // namespace sweepling::platform
