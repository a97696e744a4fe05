#pragma once

// Taking the numbers and separators off the front of a line of a /proc
// table, for the parsers of those tables.

#include <cstdint>
#include <string_view>

namespace sweepling::platform::proc {

// Hand-rolled rather than strtoull or from_chars on purpose: these run for
// every mapping of every process, and must reject rather than wrap. False,
// and `text` as it was, when it does not start with a digit or the number
// does not fit.
inline bool TakeNumber(std::string_view& text, unsigned base, std::uint64_t& value) {
  std::size_t i = 0;
  value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else if (base == 16 && c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else {
      break;
    }
    if (value > (UINT64_MAX - digit) / base) return false;
    value = value * base + digit;
  }
  if (i == 0) return false;
  text.remove_prefix(i);
  return true;
}

inline bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace sweepling::platform::proc
