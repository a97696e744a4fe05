#include "engine/environment.h"

#include "platform/ascii.h"
#include "platform/system.h"
#include "platform/temp_root.h"

namespace sweepling {

std::string GetEnvVar(std::string_view name, const std::vector<std::string>& block) {
  // With the "=" included, "Temp" becomes "TEMP=" and cannot match "TEMPDIR=/x".
  const std::string wanted = platform::UpperAscii(name) + "=";
  for (const std::string& text : block) {
    if (text.size() >= wanted.size() &&
        platform::UpperAscii(std::string_view(text).substr(0, wanted.size())) == wanted) {
      return text.substr(wanted.size());
    }
  }
  return {};
}

std::string GetEnvVar(std::string_view name) {
  return GetEnvVar(name, platform::EnvironmentBlock());
}

std::string TempFolder() {
  const std::vector<std::string> block = platform::EnvironmentBlock();
  std::string root = GetEnvVar("Temp", block);
  // A variable set to nothing counts as unset here.
  if (!root.empty()) return root;
  const platform::TempFallback fallback = platform::TempRootFallback();
  for (const std::string& name : fallback.variables) {
    root = GetEnvVar(name, block);
    if (!root.empty()) return root;
  }
  return fallback.folder;
}

}  // namespace sweepling
