#pragma once

#include <string>
#include <string_view>

namespace sweepling {

// Upper-cases the ASCII letters a to z and leaves every other byte alone, so
// that comparisons of switches, names and commands never depend on a locale.
inline std::string UpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace sweepling
