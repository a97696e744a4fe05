// A walk of a folder the root guard has not judged, for the tests and the
// benchmarks alone: built into sweepling_unjudged, which the program does
// not link.
#include <fcntl.h>

#include <memory>
#include <string>

#include "platform/fs.h"
#include "platform/posix/temp_root_native.h"

namespace sweepling::platform {

namespace {

std::unique_ptr<TempRoot::Native> OpenUnjudged(const std::string& root) {
  posix::UniqueFd fd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) return nullptr;
  return std::make_unique<TempRoot::Native>(TempRoot::Native{std::move(fd)});
}

}  // namespace

FolderSession::FolderSession(const std::string& root, Mode mode, const InUseSnapshot* in_use)
    : FolderSession(root, OpenUnjudged(root), mode, in_use) {}

}  // namespace sweepling::platform
