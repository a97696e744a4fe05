// The activity log's file operations on Windows: byte ranges locked with
// LockFileEx, deletion through the locked handle.
#include "platform/file_io.h"

#include <time.h>

#include <string>

#include "platform/locked_file.h"
#include "platform/win32/handle.h"

namespace sweepling::platform {

namespace {

using win32::UniqueHandle;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool IsRegularFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         GetFileType(h) == FILE_TYPE_DISK;
}

// Waits for and takes the whole-file lock.
bool LockWhole(HANDLE h) {
  OVERLAPPED at{};
  return LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &at) != 0;
}

bool DeletePending(HANDLE h) {
  FILE_STANDARD_INFO info{};
  return GetFileInformationByHandleEx(h, FileStandardInfo, &info, sizeof info) &&
         info.DeletePending;
}

// Opens `path` and takes the lock. A file that RemoveLockedFile marked for
// deletion while we waited is an orphan nobody will read: open again.
UniqueHandle OpenLocked(const std::string& path, DWORD access, DWORD disposition) {
  for (int attempt = 0; attempt < kLockedOpenAttempts; ++attempt) {
    UniqueHandle h(CreateFileA(path.c_str(), access, kShareAll, nullptr, disposition,
                               FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h || !IsRegularFile(h.get()) || !LockWhole(h.get())) return {};
    if (!DeletePending(h.get())) return h;
    if (disposition != OPEN_ALWAYS) return {};
    Sleep(1);  // the remover's handle must close before the name is free
  }
  return {};
}

}  // namespace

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

LockedAppendFile::LockedAppendFile(const std::string& path) {
  UniqueHandle h = OpenLocked(path, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS);
  if (h) handle_ = reinterpret_cast<std::intptr_t>(h.release());
}

LockedAppendFile::~LockedAppendFile() {
  if (IsOpen()) CloseHandle(AsHandle(handle_));  // releases the lock
}

bool LockedAppendFile::IsOpen() const { return handle_ != -1 && handle_ != 0; }

bool LockedAppendFile::ReadTail(std::size_t count, std::string& tail, std::uint64_t& offset) const {
  tail.clear();
  offset = 0;
  LARGE_INTEGER size{};
  if (!IsOpen() || !GetFileSizeEx(AsHandle(handle_), &size)) return false;
  return ReadTailOf(
      static_cast<std::uint64_t>(size.QuadPart), count, tail, offset,
      [this](char* data, std::size_t length, std::uint64_t position) -> long long {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        // A positioned read past the end fails (ERROR_HANDLE_EOF): a file
        // that ends early counts as a read error here.
        DWORD n = 0;
        if (!ReadFile(AsHandle(handle_), data, static_cast<DWORD>(length), &n, &at) || n == 0) {
          return -1;
        }
        return n;
      });
}

bool LockedAppendFile::Truncate(std::uint64_t size) {
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  return IsOpen() && SetFilePointerEx(AsHandle(handle_), at, nullptr, FILE_BEGIN) &&
         SetEndOfFile(AsHandle(handle_));
}

bool LockedAppendFile::Append(std::string_view data) {
  if (!IsOpen() || data.size() > MAXDWORD) return false;
  // The lock is held: nobody can write between the seek and the write, so
  // the file still ends at `before` when part of a line has to go again.
  const LARGE_INTEGER none{};
  LARGE_INTEGER before{};
  if (!SetFilePointerEx(AsHandle(handle_), none, &before, FILE_END)) return false;
  DWORD n = 0;
  const BOOL wrote =
      WriteFile(AsHandle(handle_), data.data(), static_cast<DWORD>(data.size()), &n, nullptr);
  if (wrote && n == data.size()) return true;
  if (n > 0) {
    SetFilePointerEx(AsHandle(handle_), before, nullptr, FILE_BEGIN);
    SetEndOfFile(AsHandle(handle_));
  }
  return false;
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

bool RemoveLockedFile(const std::string& path) {
  // The lock waits for an append in progress; an appender that waits on us
  // finds the file marked for deletion and starts a new one.
  const UniqueHandle h = OpenLocked(path, GENERIC_READ | DELETE, OPEN_EXISTING);
  if (!h) return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
  FILE_DISPOSITION_INFO disposition{TRUE};
  return SetFileInformationByHandle(h.get(), FileDispositionInfo, &disposition,
                                    sizeof disposition) != 0;
}

}  // namespace sweepling::platform
