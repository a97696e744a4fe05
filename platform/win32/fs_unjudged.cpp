// A walk of a folder the root guard has not judged, for the tests and the
// benchmarks alone: built into sweepling_unjudged, which the program does
// not link.
#include <windows.h>

#include <memory>
#include <string>

#include "platform/fs.h"
#include "platform/win32/temp_root_native.h"

namespace sweepling::platform {

namespace {

// The root alone is opened by its path: a root that is itself a link is
// resolved here, once.
std::unique_ptr<TempRoot::Native> OpenUnjudged(const std::string& root) {
  win32::UniqueHandle h(CreateFileA(
      root.c_str(), FILE_LIST_DIRECTORY | FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (!h || !GetFileInformationByHandle(h.get(), &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
    return nullptr;
  }
  return std::make_unique<TempRoot::Native>(TempRoot::Native{std::move(h)});
}

}  // namespace

FolderSession::FolderSession(const std::string& root, Mode mode, const InUseSnapshot* in_use)
    : FolderSession(root, OpenUnjudged(root), mode, in_use) {}

}  // namespace sweepling::platform
