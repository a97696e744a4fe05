#include "platform/posix/ascii_collation.h"

#include <array>
#include <cstddef>
#include <cstring>

namespace sweepling::platform::posix {

namespace {

// ICU's root collation of the ASCII characters at secondary strength, as
// places in its order: the spaces first (TAB, LF, VT, FF, CR, then SP), then
// punctuation and symbols, the digits and the letters. The other controls
// and DEL are ignorable (0).
// clang-format off
constexpr std::array<std::uint8_t, 128> kWeights = {
    //00  01  02  03  04  05  06  07  08  09  0A  0B  0C  0D  0E  0F
       0,  0,  0,  0,  0,  0,  0,  0,  0,  1,  2,  3,  4,  5,  0,  0,
    //10  11  12  13  14  15  16  17  18  19  1A  1B  1C  1D  1E  1F
       0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,  0,
    //SP   !   "   #   $   %   &   '   (   )   *   +   ,   -   .   /
       6, 12, 16, 28, 38, 29, 27, 15, 17, 18, 24, 32,  9,  8, 14, 25,
    // 0   1   2   3   4   5   6   7   8   9   :   ;   <   =   >   ?
      39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 11, 10, 33, 34, 35, 13,
    // @   A   B   C   D   E   F   G   H   I   J   K   L   M   N   O
      23, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    // P   Q   R   S   T   U   V   W   X   Y   Z   [   \   ]   ^   _
      64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 19, 26, 20, 31,  7,
    // `   a   b   c   d   e   f   g   h   i   j   k   l   m   n   o
      30, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63,
    // p   q   r   s   t   u   v   w   x   y   z   {   |   }   ~  7F
      64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 21, 36, 22, 37,  0,
};
// clang-format on

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A region as locale names give one: two capital letters ("BR") or three
// digits ("419").
bool IsRegion(std::string_view text) {
  if (text.size() == 2) return IsUpper(text[0]) && IsUpper(text[1]);
  return text.size() == 3 && IsDigit(text[0]) && IsDigit(text[1]) && IsDigit(text[2]);
}

}  // namespace

bool IsAscii(std::string_view text) {
  const char* at = text.data();
  std::size_t left = text.size();
  for (; left >= 8; at += 8, left -= 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, 8);
    if ((word & 0x8080808080808080ull) != 0) return false;
  }
  for (; left > 0; ++at, --left) {
    if ((static_cast<unsigned char>(*at) & 0x80) != 0) return false;
  }
  return true;
}

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
  const std::size_t n = a.size() < b.size() ? a.size() : b.size();
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a.data() + i, 8);
    std::memcpy(&y, b.data() + i, 8);
    if (x != y) break;
  }
  while (i < n && a[i] == b[i]) ++i;
  return i;
}

std::uint8_t AsciiWeight(unsigned char c) { return kWeights[c]; }

int CompareAscii(std::string_view a, std::string_view b) {
  // Identical leading bytes weigh the same on both sides: no character
  // combines with its neighbours.
  std::size_t i = CommonPrefix(a, b);
  std::size_t j = i;
  for (;; ++i, ++j) {
    while (i < a.size() && kWeights[static_cast<unsigned char>(a[i])] == 0) ++i;
    while (j < b.size() && kWeights[static_cast<unsigned char>(b[j])] == 0) ++j;
    const bool a_done = i == a.size();
    const bool b_done = j == b.size();
    if (a_done || b_done) return a_done == b_done ? 0 : a_done ? -1 : 1;
    const int wa = kWeights[static_cast<unsigned char>(a[i])];
    const int wb = kWeights[static_cast<unsigned char>(b[j])];
    if (wa != wb) return wa < wb ? -1 : 1;
  }
}

bool AsciiOrderHolds(std::string_view locale) {
  if (locale.empty()) return true;
  std::size_t length = 0;
  while (length < locale.size() && IsLower(locale[length])) ++length;
  const std::string_view language = locale.substr(0, length);
  bool listed = false;
  for (const std::string_view known : kAsciiOrderLanguages) listed = listed || known == language;
  if (!listed) return false;
  if (length == locale.size()) return true;
  return locale[length] == '_' && IsRegion(locale.substr(length + 1));
}

}  // namespace sweepling::platform::posix
