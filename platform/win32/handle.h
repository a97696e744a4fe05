#pragma once

// Small Win32 helpers shared by the platform layer's sources.
#include <windows.h>

// <windows.h> maps DeleteFile to DeleteFileA, which would rename
// FolderSession::DeleteFile in every file that sees both.
#undef DeleteFile

#include <string>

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

// ANSI code page text to UTF-16; false when `text` is not valid in it.
bool Widen(const std::string& text, std::wstring& out);

// UTF-16 to the ANSI code page; false when some character has no exact
// counterpart there (the text then holds the code page's default character,
// or nothing). Exact under the UTF-8 code page too.
bool Narrow(const wchar_t* text, std::size_t length, std::string& out);

}  // namespace sweepling::platform::win32
