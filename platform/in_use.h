#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

#include "platform/fs.h"

namespace sweepling::platform {

// The files, folders and sockets that other programs hold, taken once before
// a clear. Where the platform itself refuses to delete what is in use
// (Windows), the snapshot is empty.
//
// Two kinds of entry: in-use entries stay, but a folder among them is still
// entered and what is in it may go (a program's working folder); pinned
// folders are relied on as a whole (the source of a mount in some mount
// namespace: a container's volume, a service's private temporary folder) and
// the clear treats them as mount points: it neither enters nor removes them.
class InUseSnapshot {
 public:
  InUseSnapshot() = default;

  // Never fails: processes that cannot be read are skipped. Must be taken
  // before anything under `root` is opened.
  static InUseSnapshot Take(const std::string& root);

  bool Contains(const FileId& id) const { return ids_.count(id) != 0; }
  std::size_t size() const { return ids_.size(); }
  void Add(const FileId& id) { ids_.insert(id); }

  bool IsPinnedFolder(const FileId& id) const { return pinned_.count(id) != 0; }
  std::size_t pinned_folders() const { return pinned_.size(); }
  void AddPinnedFolder(const FileId& id) { pinned_.insert(id); }

 private:
  std::unordered_set<FileId, FileIdHash> ids_;
  std::unordered_set<FileId, FileIdHash> pinned_;
};

}  // namespace sweepling::platform
