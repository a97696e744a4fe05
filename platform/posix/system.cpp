#include "platform/system.h"

#include <limits.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

extern char** environ;

namespace sweepling::platform {

std::vector<std::string> EnvironmentBlock() {
  std::vector<std::string> block;
  for (char** text = environ; text != nullptr && *text != nullptr; ++text)
    block.emplace_back(*text);
  return block;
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
    // readlink cuts a long target without an error, so a result that fills the buffer may be
    // incomplete and is read again at double size.
    if (static_cast<std::size_t>(n) < path.size()) {
      path.resize(static_cast<std::size_t>(n));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

bool LostInCodePage(const std::string& /*path*/) { return false; }

unsigned UsableProcessors() {
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  // Fails with EINVAL where the kernel's mask is wider than cpu_set_t; the count is then 1.
  if (sched_getaffinity(0, sizeof cpus, &cpus) != 0) return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&cpus), 1));
}

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

}  // namespace sweepling::platform
