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

// UTF-16 to the ANSI code page, without best fit; false when some character
// has no exact counterpart there or the text does not come back unchanged
// (`out` then holds the code page's default character, or nothing). Exact
// under the UTF-8 code page too.
bool Narrow(const wchar_t* text, std::size_t length, std::string& out);

// What stands for a character of a path that the ANSI code page cannot hold:
// '?', which no Windows file name can hold either, so that no such path ever
// names a real folder (the best-fit spelling "L" for an L with stroke would).
inline constexpr char kUnnamable = '?';

// A text taken from the system (an environment value, a registry value, a
// module's path): Narrow's result where it is exact, otherwise the text with
// each character that the code page cannot hold as kUnnamable.
std::string NarrowMarked(const wchar_t* text, std::size_t length);

// Whether `path` came from NarrowMarked with a character lost: it holds
// kUnnamable beyond a leading "\\?\".
bool HoldsUnnamable(const std::string& path);

}  // namespace sweepling::platform::win32
