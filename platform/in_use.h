#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>

#include "platform/fs.h"

namespace sweepling::platform {

// The files, folders and sockets that other programs hold, taken once before
// a clear. Where the platform itself refuses to delete what is in use
// (Windows), the snapshot is empty.
class InUseSnapshot {
 public:
  InUseSnapshot() = default;

  // Never fails: processes that cannot be read are skipped. Must be taken
  // before anything under `root` is opened.
  static InUseSnapshot Take(const std::string& root);

  bool Contains(const FileId& id) const { return ids_.count(id) != 0; }
  std::size_t size() const { return ids_.size(); }
  void Add(const FileId& id) { ids_.insert(id); }

  // Folders that a program holds as a mount of its own (another mount
  // namespace's bind mount): the walk treats them as mount points, neither
  // entered nor counted nor removed.
  bool IsPinnedFolder(const FileId& id) const { return pinned_folders_.count(id) != 0; }
  bool HasPinnedFolders() const { return !pinned_folders_.empty(); }
  void AddPinnedFolder(const FileId& id) { pinned_folders_.insert(id); }

 private:
  std::unordered_set<FileId, FileIdHash> ids_;
  std::unordered_set<FileId, FileIdHash> pinned_folders_;
};

}  // namespace sweepling::platform
