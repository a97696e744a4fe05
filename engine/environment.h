#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweepling {

// The value of the first NAME=value text whose name matches `name` with ASCII
// letter case ignored; empty when there is none.
std::string GetEnvVar(std::string_view name, const std::vector<std::string>& block);

// The same, over the process environment.
std::string GetEnvVar(std::string_view name);

// The folder Sweepling shows and clears: "Temp", else the platform's
// fallback. Returned exactly as found; whether it may be cleared is
// platform::TempRootProblem's to say.
std::string TempFolder();

}  // namespace sweepling
