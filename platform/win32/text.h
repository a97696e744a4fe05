#pragma once

// Text between the ANSI code page, in which Sweepling holds paths and texts
// on Windows, and the UTF-16 of the wide Win32 calls.

#include <cstddef>
#include <string>

namespace sweepling::platform::win32 {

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
