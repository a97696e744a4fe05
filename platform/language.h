#pragma once

// The languages the user reads, as the system names them.

#include <string>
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

}  // namespace sweepling::platform
