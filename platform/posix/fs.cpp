// Placeholder until the descriptor-relative walker lands: opens nothing.
#include "platform/fs.h"

namespace sweepling::platform {

struct FolderSession::Impl {};

char PathSeparator() { return '/'; }

FolderSession::FolderSession(const std::string&, Mode, const InUseSnapshot*) {}
FolderSession::~FolderSession() = default;
bool FolderSession::IsOpen() const { return false; }
bool FolderSession::Enumerate(const std::string&, const std::function<void(const DirEntry&)>&) {
  return false;
}
bool FolderSession::DeleteFile(const std::string&, const DirEntry&) { return false; }
bool FolderSession::RemoveFolder(const std::string&) { return false; }

}  // namespace sweepling::platform
