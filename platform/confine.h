#pragma once

#include <string>

namespace sweepling::platform {

// One line saying whether this system confines a clear's deletions to the
// temporary folder, and by what (on Linux: Landlock and its ABI version),
// for `sweepling --version`. Tries the confinement on a thread of its own.
std::string ConfinementText();

}  // namespace sweepling::platform
