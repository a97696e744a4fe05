#include "platform/version.h"

#include <sys/stat.h>

#include "build_config.h"

namespace sweepling::platform {

std::string FileVersionText(const std::string& file_name) {
  // Linux executables carry no version resource: the build's version stands
  // for the running executable, found by identity so that a symbolic link or
  // a relative path to it counts too.
  struct stat file {
  }, self{};
  if (file_name.empty() || ::stat(file_name.c_str(), &file) != 0 ||
      ::stat("/proc/self/exe", &self) != 0)
    return {};
  if (file.st_dev != self.st_dev || file.st_ino != self.st_ino) return {};
  return SWEEPLING_VERSION_TEXT;
}

}  // namespace sweepling::platform
