/*
 * Gathers the user's language names from the environment: first the LANGUAGE entries in order,
 * then the first non-empty one of LC_ALL, LC_MESSAGES and LANG.
 */
#include "platform/language.h"

#include <cstdlib>
#include <string_view>

namespace sweepling::platform {

std::vector<std::string> UserLanguageNames() {
  std::vector<std::string> names;
  const auto value = [](const char* name) {
    const char* v = std::getenv(name);
    return std::string_view(v != nullptr ? v : "");
  };
  for (std::string_view list = value("LANGUAGE"); !list.empty();) {
    const std::size_t colon = list.find(':');
    // Without a colon this takes the whole rest; "de::en" gives "de", "" and "en".
    names.emplace_back(list.substr(0, colon));
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (!value(name).empty()) {
      names.emplace_back(value(name));
      break;
    }
  }
  return names;
}

}  // namespace sweepling::platform
