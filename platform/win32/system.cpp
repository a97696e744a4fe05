#include "platform/system.h"

#include <windows.h>

#include <cstring>
#include <memory>

#include "platform/win32/handle.h"

namespace sweepling::platform {

namespace {

struct EnvironmentFreer {
  void operator()(char* block) const { FreeEnvironmentStringsA(block); }
};

}  // namespace

std::vector<std::string> EnvironmentBlock() {
  std::vector<std::string> block;
  const std::unique_ptr<char, EnvironmentFreer> strings(GetEnvironmentStringsA());
  if (!strings) return block;
  for (const char* text = strings.get(); *text != '\0'; text += std::strlen(text) + 1) {
    block.emplace_back(text);
  }
  return block;
}

// Windows always sets TEMP for a user; there is nothing to fall back on.
TempFallback TempRootFallback() { return {}; }

std::string ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD n = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

}  // namespace sweepling::platform
