#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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

  bool Contains(const FileId& id) const {
    const std::size_t bit = FilterBit(id);
    return (filter_[bit / 64] & (std::uint64_t{1} << (bit % 64))) != 0 && ids_.count(id) != 0;
  }
  std::size_t size() const { return ids_.size(); }
  // `holder`: the id of one process that holds it (the first one met), 0
  // when none is known.
  void Add(const FileId& id, std::uint32_t holder = 0) {
    ids_.emplace(id, holder);
    const std::size_t bit = FilterBit(id);
    filter_[bit / 64] |= std::uint64_t{1} << (bit % 64);
  }
  // The process recorded for `id`; 0 when none is (or `id` is not held).
  std::uint32_t HolderOf(const FileId& id) const {
    const auto found = ids_.find(id);
    return found == ids_.end() ? 0 : found->second;
  }

  // Adds what `other` holds; an id both hold keeps the holder recorded here.
  void Merge(const InUseSnapshot& other) {
    for (const auto& [id, holder] : other.ids_) Add(id, holder);
    pinned_.insert(other.pinned_.begin(), other.pinned_.end());
  }

  bool IsPinnedFolder(const FileId& id) const { return pinned_.count(id) != 0; }
  std::size_t pinned_folders() const { return pinned_.size(); }
  void AddPinnedFolder(const FileId& id) { pinned_.insert(id); }

 private:
  // One of 4,096 bits for an id, from its hash's top bits.
  static std::size_t FilterBit(const FileId& id) {
    const std::uint64_t hash = FileIdHash{}(id);
    return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> 52);
  }

  std::unordered_map<FileId, std::uint32_t, FileIdHash> ids_;
  // The bits of every id held: a clear asks about every entry, and almost
  // all of them, held by nobody, are told so here without a look into the
  // table.
  std::array<std::uint64_t, 64> filter_{};
  std::unordered_set<FileId, FileIdHash> pinned_;
};

// The name of the process `pid` as the system shows it (its command name on
// Linux, its program's file name on Windows); empty when it cannot be told
// (it ended, or it may not be asked).
std::string ProcessName(std::uint32_t pid);

// One process that holds the file at `path` open, asked of the system after
// a delete of it met `error`: on Windows the Restart Manager's answer for a
// sharing or lock violation. 0 when the system cannot tell, for any other
// error, and on Linux, whose snapshot already names the holders. One
// question costs a session of its own: for the preview's kept files only.
std::uint32_t AskFileHolder(const std::string& path, int error);

}  // namespace sweepling::platform
