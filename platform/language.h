#pragma once

// The languages the user reads, as the system names them, and the texts of
// a translation in the form the system's calls take.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform {

// The languages the user asks programs to speak, best first, as the system
// names them, codeset and all: first each entry of LANGUAGE's list
// (colon-separated), which gettext's programs honour on every system; then
// on Linux the first set of LC_ALL, LC_MESSAGES and LANG ("de_DE.UTF-8"),
// on Windows the user's display languages as the system lists them
// ("de-DE", then the fallbacks the user chose). app::WantedLanguages makes
// catalog names of them.
std::vector<std::string> UserLanguageNames();

// `text` (UTF-8, as the catalogs hold it) in the encoding the system's
// narrow calls take, or nothing when that cannot hold it exactly: on
// Windows outside the UTF-8 code page, a Japanese text under Windows
// Latin 1. The same bytes on Linux.
std::optional<std::string> InSystemEncoding(std::string_view text);

}  // namespace sweepling::platform
