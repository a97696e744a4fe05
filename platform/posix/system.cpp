#include "platform/system.h"

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>

extern char** environ;

namespace sweepling::platform {

namespace {

// realpath(3) into a string; empty when the path cannot be resolved.
std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  return resolved ? std::string(resolved.get()) : std::string();
}

std::string HomeFolder() {
  if (const char* home = getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    return pw->pw_dir;
  }
  return {};
}

}  // namespace

std::vector<std::string> EnvironmentBlock() {
  std::vector<std::string> block;
  for (char** text = environ; text != nullptr && *text != nullptr; ++text) block.emplace_back(*text);
  return block;
}

TempFallback TempRootFallback() { return {{"TMPDIR"}, "/tmp"}; }

std::string TempRootProblem(const std::string& root) {
  if (root.empty()) return "No temporary folder is set.";
  const std::string quoted = "\"" + root + "\"";
  if (root.front() != '/') return quoted + " is not an absolute path.";
  const std::string resolved = Resolved(root);
  struct stat st {};
  if (resolved.empty() || stat(resolved.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    return quoted + " is not an existing folder.";
  }
  if (resolved == "/") return quoted + " is the root of the file system.";
  const std::string home = HomeFolder();
  if (!home.empty() && Resolved(home) == resolved) return quoted + " is your home folder.";
  return {};
}

std::string SystemErrorText(int code) {
  char buffer[256];
  // The GNU strerror_r, which may return a static text in place of `buffer`.
  return strerror_r(code, buffer, sizeof buffer);
}

std::string ExecutablePath() {
  std::string path(PATH_MAX, '\0');
  for (;;) {
    const ssize_t n = readlink("/proc/self/exe", path.data(), path.size());
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace sweepling::platform
