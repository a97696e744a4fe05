#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform {

// Sorts ascending by the user's locale collation with letter case ignored;
// entries that collate equal are ordered by their bytes.
void SortCollated(std::vector<std::string>& list);
void SortCollated(std::vector<std::string_view>& list);

}  // namespace sweepling::platform
