#pragma once

// The user's collation (collation.cpp) for texts made of ASCII alone, decided
// without ICU: at secondary strength with punctuation and spaces weighing, the
// root collation gives every ASCII character one primary weight of its own
// (a letter's capital the same as the letter, most control characters none)
// and knows no contraction or expansion among them, so two such texts compare
// as their weights, one character at a time. A language whose tailoring
// changes nothing among ASCII characters keeps that order; others (Danish
// "aa", Czech "ch", Welsh "ll", ...) do not.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace sweepling::platform::posix {

// Whether every byte of `text` is ASCII (below 0x80).
bool IsAscii(std::string_view text);

// The number of leading bytes `a` and `b` share, compared eight at a time.
std::size_t CommonPrefix(std::string_view a, std::string_view b);

// The primary weight of the ASCII character `c` (below 0x80): 0 for one the
// collation ignores, else its place in the order, a letter's capital the same
// as the letter.
std::uint8_t AsciiWeight(unsigned char c);

// Negative, 0 or positive as the ASCII text `a` collates before, equal to or
// after the ASCII text `b`: ICU's answer for them at secondary strength with
// punctuation significant, without breaking ties.
int CompareAscii(std::string_view a, std::string_view b);

// Whether the collation of `locale` (as the environment names it, without
// encoding or modifier: "de_DE", "pt_BR"; empty for the root collation of C
// and POSIX) orders ASCII texts as CompareAscii does: the root's, and a
// language of a few known not to tailor ASCII, alone or with a region. Any
// other name (a variant such as en_US_POSIX, a script) is left to ICU.
bool AsciiOrderHolds(std::string_view locale);

// The languages AsciiOrderHolds accepts, each also with a region.
inline constexpr std::string_view kAsciiOrderLanguages[] = {"de", "en", "es", "fr",
                                                            "ja", "pt", "ru"};

}  // namespace sweepling::platform::posix
