#include "platform/win32/text.h"

#include <windows.h>

#include <climits>

namespace sweepling::platform::win32 {

bool Widen(const std::string& text, std::wstring& out) {
  out.clear();
  if (text.empty()) return true;
  if (text.size() > INT_MAX) return false;
  const int in = static_cast<int>(text.size());
  const int n = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), in, nullptr, 0);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), in, out.data(), n) == n;
}

bool Narrow(const wchar_t* text, std::size_t length, std::string& out) {
  out.clear();
  if (length == 0) return true;
  if (length > INT_MAX) return false;
  const int in = static_cast<int>(length);
  // Where the ANSI code page is UTF-8 (65001), WideCharToMultiByte refuses
  // the best-fit flag and the "used default char" answer; there a text is
  // exact unless it holds a lone surrogate, which WC_ERR_INVALID_CHARS
  // refuses outright.
  if (GetACP() == CP_UTF8) {
    const int n =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, in, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return false;
    out.resize(static_cast<std::size_t>(n));
    return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, in, out.data(), n, nullptr,
                               nullptr) == n;
  }
  BOOL lossy = FALSE;
  const int n =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, in, nullptr, 0, nullptr, &lossy);
  if (n <= 0) return false;
  out.resize(static_cast<std::size_t>(n));
  lossy = FALSE;
  if (WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text, in, out.data(), n, nullptr, &lossy) !=
      n) {
    return false;
  }
  if (lossy != FALSE) return false;
  // A text is exact only when it comes back unchanged.
  std::wstring back;
  return Widen(out, back) && back.size() == length && back.compare(0, length, text, length) == 0;
}

std::string NarrowMarked(const wchar_t* text, std::size_t length) {
  std::string out;
  if (Narrow(text, length, out)) return out;
  // Each character the code page cannot hold exactly becomes the mark; the
  // others are narrowed one by one.
  out.clear();
  for (std::size_t i = 0; i < length; ++i) {
    const bool pair = i + 1 < length && IS_HIGH_SURROGATE(text[i]) && IS_LOW_SURROGATE(text[i + 1]);
    std::string one;
    if (Narrow(text + i, pair ? 2 : 1, one)) {
      out += one;
    } else {
      out += kUnnamable;
    }
    if (pair) ++i;
  }
  return out;
}

bool HoldsUnnamable(const std::string& path) {
  // The \\?\ prefix, which opens a path without parsing, loses nothing.
  const std::size_t from = path.rfind("\\\\?\\", 0) == 0 ? 4 : 0;
  return path.find(kUnnamable, from) != std::string::npos;
}

}  // namespace sweepling::platform::win32
