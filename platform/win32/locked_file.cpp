// The activity log's lock on Windows: byte ranges locked with LockFileEx,
// deletion through the locked handle.
#include "platform/locked_file.h"

#include "platform/win32/handle.h"

namespace sweepling::platform {

namespace {

using win32::IsRegularFile;
using win32::kShareAll;
using win32::UniqueHandle;

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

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
