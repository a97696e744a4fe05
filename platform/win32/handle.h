#pragma once

// The owned kernel handle, and what is asked of a file's handle, that the
// platform layer's Win32 sources share.
#include <windows.h>

// <windows.h> maps DeleteFile to DeleteFileA, which would rename
// FolderSession::DeleteFile in every file that sees both.
#undef DeleteFile

namespace sweepling::platform::win32 {

// Owns one kernel handle; closes it once. Both null and INVALID_HANDLE_VALUE
// count as "no handle", since Win32 calls use either for failure.
class UniqueHandle {
 public:
  UniqueHandle() = default;
  explicit UniqueHandle(HANDLE h) : h_(h) {}
  ~UniqueHandle() { Close(); }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  UniqueHandle(UniqueHandle&& other) noexcept : h_(other.h_) { other.h_ = nullptr; }
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) {
      Close();
      h_ = other.h_;
      other.h_ = nullptr;
    }
    return *this;
  }

  HANDLE get() const { return h_; }
  // Gives up ownership: the caller closes the handle.
  HANDLE release() {
    HANDLE h = h_;
    h_ = nullptr;
    return h;
  }
  explicit operator bool() const { return h_ != nullptr && h_ != INVALID_HANDLE_VALUE; }

 private:
  void Close() {
    if (*this) CloseHandle(h_);
    h_ = nullptr;
  }
  HANDLE h_ = nullptr;
};

// Sharing that lets other readers, writers and a delete in.
inline constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Whether `h` is a regular file on a disk: no folder, pipe or device.
inline bool IsRegularFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info{};
  return GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
         GetFileType(h) == FILE_TYPE_DISK;
}

}  // namespace sweepling::platform::win32
