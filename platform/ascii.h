#pragma once

// Locale-free helpers for ASCII text, shared by every layer: comparisons of
// switches, names, commands and keys never depend on the user's locale.

#include <algorithm>
#include <string>
#include <string_view>

namespace sweepling::platform {

// The letters A to Z lower-cased; every other byte as it is.
inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letters a to z upper-cased; every other byte as it is.
inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

// Whether `a` and `b` are equal with ASCII letter case ignored.
inline bool EqualAsciiIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

// `s` without the characters of `chars` at its start, at its end, or both;
// the result is always a part of `s`.
inline std::string_view TrimLeft(std::string_view s, std::string_view chars) {
  const std::size_t first = s.find_first_not_of(chars);
  return s.substr(first == std::string_view::npos ? s.size() : first);
}
inline std::string_view TrimRight(std::string_view s, std::string_view chars) {
  const std::size_t last = s.find_last_not_of(chars);
  return s.substr(0, last == std::string_view::npos ? 0 : last + 1);
}
inline std::string_view Trim(std::string_view s, std::string_view chars) {
  return TrimRight(TrimLeft(s, chars), chars);
}

}  // namespace sweepling::platform
