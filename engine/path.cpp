#include "engine/path.h"

#include "platform/fs.h"

namespace sweepling {

std::string JoinPath(std::string_view folder, std::string_view name) {
  std::string path;
  path.reserve(folder.size() + 1 + name.size());
  path.append(folder).push_back(platform::PathSeparator());
  path.append(name);
  return path;
}

}  // namespace sweepling
