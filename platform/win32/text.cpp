#include <climits>

#include "platform/win32/handle.h"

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
  return lossy == FALSE;
}

}  // namespace sweepling::platform::win32
