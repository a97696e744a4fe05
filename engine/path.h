#pragma once

#include <string>
#include <string_view>

namespace sweepling {

// The path of the entry `name` in `folder`: the two joined by the system's
// separator.
std::string JoinPath(std::string_view folder, std::string_view name);

}  // namespace sweepling
