#pragma once

#include <string>

namespace sweepling::platform {

struct LocaleSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
  std::string date = "/";
  std::string time = ":";
  friend bool operator==(const LocaleSeparators&, const LocaleSeparators&) = default;
};

// The user's current separators; the defaults where the locale gives none
// (a locale whose decimal separator is "," and that has no thousands
// separator groups with ".", never with its own decimal separator).
LocaleSeparators ReadLocaleSeparators();

}  // namespace sweepling::platform
