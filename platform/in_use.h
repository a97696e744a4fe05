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

 private:
  std::unordered_set<FileId, FileIdHash> ids_;
};

}  // namespace sweepling::platform
