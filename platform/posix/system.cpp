#include "platform/system.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/posix/file_util.h"

extern char** environ;

namespace sweepling::platform {

namespace {

// realpath(3) into a string; empty when the path cannot be resolved.
std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  return resolved ? std::string(resolved.get()) : std::string();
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
  const std::string home = posix::HomeFolder(getuid());
  if (!home.empty() && Resolved(home) == resolved) return quoted + " is your home folder.";
  return {};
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
