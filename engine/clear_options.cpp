#include "engine/clear_options.h"

#include <algorithm>
#include <cstdint>

namespace sweepling {

bool ClearOptions::KeepsRecent(std::int64_t changed) const {
  if (!keep_recent) return false;
  constexpr std::int64_t kHour = 3'600'000'000'000;
  // More than a million hours (114 years) are taken as a million, which
  // keeps the arithmetic in range.
  const std::int64_t hours = std::min<std::int64_t>(keep_hours, 1'000'000);
  return changed >= now - hours * kHour;
}

bool ClearOptions::IsOwnFile(const platform::FileId& id) const {
  return std::find(own_files.begin(), own_files.end(), id) != own_files.end();
}

}  // namespace sweepling
