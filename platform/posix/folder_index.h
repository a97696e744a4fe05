#pragma once

// The folders one walker session has been asked about: a node per folder
// (its parent and its name, kept in an arena of names), the chain of the
// path resolved last, and a cache of their descriptors bounded by the walk's
// descriptor budget.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/fs.h"

namespace sweepling::platform::posix {

// The mount points below a walk's root, relative to it, as the mount table
// listed them when the walk began, and every folder on the way to one (the
// root is ""), so that an entry that is a mount point is known before
// anything asks the mounted file system about it.
struct MountsBelowRoot {
  std::unordered_set<std::string> points;
  std::unordered_set<std::string> ways;

  // From the mount table's points below the root (MountTable::PointsBelow).
  static MountsBelowRoot From(const std::vector<std::string>& points);
};

// Opens a folder of the index whose descriptor is not cached: the session's
// rules for reaching it (permissions lent or given, folders kept).
class FolderOpener {
 public:
  virtual ~FolderOpener() = default;
  // The folder `node` opened from its parent's descriptor `parent_fd`, or -1
  // with errno set.
  virtual int OpenChild(std::uint32_t node, int parent_fd) = 0;
  // The folder `node` opened as ".." of its sub-folder's descriptor
  // `child_fd`, or -1 with errno set.
  virtual int OpenUp(std::uint32_t node, int child_fd);
};

class FolderIndex {
 public:
  static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  static constexpr std::uint32_t kRoot = 0;
  // A walk and its workers share one descriptor budget.
  static constexpr std::size_t kMaxSessions = 9;

  struct Node {
    std::uint32_t parent = kNone;
    std::uint32_t depth = 0;
    std::string_view name;       // in the arena
    int fd = -1;                 // an O_RDONLY descriptor, when one is cached
    std::uint32_t slot = kNone;  // index in `cached_`
    std::uint64_t used = 0;
    bool on_mount_way = false;  // see MountsBelowRoot::ways
    // What the folder was when its descriptor was last closed for room, so
    // that it can be reopened from below and checked (ReopenFromChild).
    FileId id;
    bool id_known = false;
  };

  // `root` is the walk's root path, `root_fd` its descriptor (not owned);
  // `sessions` and `budget` are the walk's session count and descriptor
  // budget, which this index's share of the cache follows.
  FolderIndex(const std::string& root, int root_fd, const MountsBelowRoot& mounts,
              const std::atomic<std::size_t>& sessions, std::size_t budget, FolderOpener& opener);
  ~FolderIndex();
  FolderIndex(const FolderIndex&) = delete;
  FolderIndex& operator=(const FolderIndex&) = delete;

  const Node& node(std::uint32_t n) const { return nodes_[n]; }

  // The node of `folder` (the root, or a path below it); kNone for a path
  // that is not the root followed by names.
  std::uint32_t Resolve(std::string_view folder);

  // The node of the folder's parent, with the folder's own name in
  // `child_name`; kNone for the root and for paths not formed from it.
  std::uint32_t ParentOf(const std::string& folder, std::string_view& child_name);

  // The node of `child_name` in `parent`: made when `create`, else kNone
  // where there is none yet.
  std::uint32_t Child(std::uint32_t parent, std::string_view child_name, bool create);

  // True when `child_name` in the folder `parent` is a mount point the mount
  // table listed at the start of the walk.
  bool ListedMount(std::uint32_t parent, std::string_view child_name) const;

  // Forgets a folder that is gone, so that a new one of the same name is
  // opened afresh.
  void Forget(std::uint32_t n);

  // The descriptor of node `n`: cached, from a sub-folder still open
  // (ReopenFromChild), or else opened from its nearest cached ancestor
  // through the opener. -1 where a folder on the way cannot be opened.
  int FdOf(std::uint32_t n);

  // Closes the least recently used cached descriptor other than `busy`'s.
  // False when there is nothing to close.
  bool EvictOne(std::uint32_t busy);

 private:
  struct ChildKey {
    std::uint32_t parent;
    std::string_view name;
    friend bool operator==(const ChildKey&, const ChildKey&) = default;
  };
  struct ChildKeyHash {
    std::size_t operator()(const ChildKey& key) const noexcept {
      return std::hash<std::string_view>{}(key.name) ^ (key.parent * 0x9E3779B97F4A7C15ull);
    }
  };

  std::string_view Store(std::string_view text);
  void TruncateChain(std::size_t depth);
  std::size_t Capacity() const;
  void Uncache(std::uint32_t n);
  void Cache(std::uint32_t n, int fd);
  int ReopenFromChild(std::uint32_t n);

  const std::string& root_;
  int root_fd_;
  const MountsBelowRoot& mounts_;
  const std::atomic<std::size_t>& sessions_;
  std::size_t budget_;
  FolderOpener& opener_;

  std::vector<Node> nodes_;  // nodes_[kRoot] is the root
  std::unordered_map<ChildKey, std::uint32_t, ChildKeyHash> children_;
  std::unordered_map<std::uint32_t, std::string> mount_way_paths_;  // node -> relative path
  std::vector<std::unique_ptr<char[]>> arena_;
  std::size_t arena_size_ = 0;
  std::size_t arena_used_ = 0;
  std::vector<std::uint32_t> cached_;  // nodes holding a descriptor
  std::uint64_t clock_ = 0;

  // The last path resolved, so that a walk in list order shares its prefix.
  std::string chain_path_;  // relative to the root, components joined by '/'
  std::vector<std::size_t> chain_end_;
  std::vector<std::uint32_t> chain_node_;
};

}  // namespace sweepling::platform::posix
