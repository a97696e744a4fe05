#pragma once

// What the layers above need to know of the system's conventions, as
// constants: the platform's CMakeLists.txt sets them.

namespace sweepling::platform {

// Whether the system's names are UTF-8 (on Windows they come in the ANSI
// code page, where bytes from 0x80 are letters and signs).
inline constexpr bool kNamesAreUtf8 = SWEEPLING_NAMES_ARE_UTF8 != 0;

// Whether the command line follows Windows' conventions, where "/?" asks for
// help too.
inline constexpr bool kWindowsConventions = SWEEPLING_WINDOWS_CONVENTIONS != 0;

}  // namespace sweepling::platform
