#include "platform/posix/folder_index.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/posix/file_util.h"
#include "platform/posix/walker.h"

namespace sweepling::platform::posix {

namespace {

// A folder's parent, opened through "..": never a link, never waiting.
constexpr int kFolderFlagsUp = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;

}  // namespace

MountsBelowRoot MountsBelowRoot::From(const std::vector<std::string>& points) {
  MountsBelowRoot mounts;
  for (const std::string& point : points) {
    mounts.points.insert(point);
    mounts.ways.insert("");
    for (std::size_t slash = point.find('/'); slash != std::string::npos;
         slash = point.find('/', slash + 1)) {
      mounts.ways.insert(point.substr(0, slash));
    }
  }
  return mounts;
}

FolderIndex::FolderIndex(const std::string& root, int root_fd, const MountsBelowRoot& mounts,
                         const std::atomic<std::size_t>& sessions, std::size_t budget,
                         FolderOpener& opener)
    : root_(root),
      root_fd_(root_fd),
      mounts_(mounts),
      sessions_(sessions),
      budget_(budget),
      opener_(opener) {
  Node root_node;
  root_node.on_mount_way = mounts_.ways.count("") != 0;
  nodes_.push_back(root_node);
  if (root_node.on_mount_way) mount_way_paths_[kRoot] = "";
}

FolderIndex::~FolderIndex() {
  for (const std::uint32_t n : cached_) close(nodes_[n].fd);
}

// Names live in large blocks that never move, so that the index can hold
// views of them.
std::string_view FolderIndex::Store(std::string_view text) {
  constexpr std::size_t kBlock = 64 * 1024;
  if (text.size() > arena_size_ - arena_used_) {
    arena_size_ = std::max(kBlock, text.size());
    arena_.push_back(std::make_unique<char[]>(arena_size_));
    arena_used_ = 0;
  }
  char* at = arena_.back().get() + arena_used_;
  std::memcpy(at, text.data(), text.size());
  arena_used_ += text.size();
  return {at, text.size()};
}

std::uint32_t FolderIndex::Child(std::uint32_t parent, std::string_view child_name, bool create) {
  if (auto it = children_.find(ChildKey{parent, child_name}); it != children_.end()) {
    return it->second;
  }
  if (!create) return kNone;
  Node node;
  node.parent = parent;
  node.depth = nodes_[parent].depth + 1;
  node.name = Store(child_name);
  if (nodes_[parent].on_mount_way) {
    std::string rel = mount_way_paths_[parent];
    if (!rel.empty()) rel.push_back('/');
    rel.append(child_name);
    if (mounts_.ways.count(rel) != 0) {
      node.on_mount_way = true;
      mount_way_paths_[static_cast<std::uint32_t>(nodes_.size())] = std::move(rel);
    }
  }
  const auto id = static_cast<std::uint32_t>(nodes_.size());
  nodes_.push_back(node);
  children_.emplace(ChildKey{parent, nodes_.back().name}, id);
  return id;
}

bool FolderIndex::ListedMount(std::uint32_t parent, std::string_view child_name) const {
  if (!nodes_[parent].on_mount_way) return false;
  std::string rel = mount_way_paths_.at(parent);
  if (!rel.empty()) rel.push_back('/');
  rel.append(child_name);
  return mounts_.points.count(rel) != 0;
}

void FolderIndex::Forget(std::uint32_t n) {
  Uncache(n);
  children_.erase(ChildKey{nodes_[n].parent, nodes_[n].name});
  const std::size_t at = nodes_[n].depth - 1;  // where it would stand in the chain
  if (at < chain_node_.size() && chain_node_[at] == n) TruncateChain(at);
}

void FolderIndex::TruncateChain(std::size_t depth) {
  chain_node_.resize(depth);
  chain_end_.resize(depth);
  chain_path_.resize(depth == 0 ? 0 : chain_end_[depth - 1]);
}

std::uint32_t FolderIndex::Resolve(std::string_view folder) {
  if (folder.size() == root_.size() && folder == root_) return kRoot;
  if (folder.size() <= root_.size() + 1 || folder.compare(0, root_.size(), root_) != 0 ||
      folder[root_.size()] != '/') {
    return kNone;
  }
  const std::string_view rel = folder.substr(root_.size() + 1);
  // The same folder as last time, as for every file of a folder in turn.
  if (!chain_node_.empty() && rel.size() == chain_path_.size() && chain_end_.back() == rel.size() &&
      rel == chain_path_) {
    return chain_node_.back();
  }

  // How many components of the last path the new one shares. The paths of
  // a deep chain are long: they are compared a block at a time first.
  std::size_t common = 0;
  const std::size_t limit = std::min(rel.size(), chain_path_.size());
  constexpr std::size_t kBlock = 64;
  while (common + kBlock <= limit &&
         std::memcmp(rel.data() + common, chain_path_.data() + common, kBlock) == 0) {
    common += kBlock;
  }
  while (common < limit && rel[common] == chain_path_[common]) ++common;
  std::size_t keep = chain_node_.size();
  while (keep > 0) {
    const std::size_t end = chain_end_[keep - 1];
    if (end < common || (end == common && (end == rel.size() || rel[end] == '/'))) break;
    --keep;
  }
  TruncateChain(keep);

  std::size_t begin = keep == 0 ? 0 : chain_end_[keep - 1] + 1;
  while (begin < rel.size()) {
    std::size_t end = rel.find('/', begin);
    if (end == std::string_view::npos) end = rel.size();
    const std::string_view component = rel.substr(begin, end - begin);
    if (component.empty() || component == "." || component == "..") return kNone;
    const std::uint32_t parent = chain_node_.empty() ? kRoot : chain_node_.back();
    chain_node_.push_back(Child(parent, component, true));
    chain_end_.push_back(end);
    chain_path_.assign(rel.data(), end);
    begin = end + 1;
  }
  if (chain_node_.empty() || chain_end_.back() != rel.size()) return kNone;
  return chain_node_.back();
}

std::uint32_t FolderIndex::ParentOf(const std::string& folder, std::string_view& child_name) {
  const std::size_t slash = folder.rfind('/');
  if (folder == root_ || slash == std::string::npos || slash < root_.size() ||
      slash + 1 == folder.size()) {
    return kNone;
  }
  child_name = std::string_view(folder).substr(slash + 1);
  if (child_name == "." || child_name == "..") return kNone;
  return Resolve(std::string_view(folder).substr(0, slash));
}

std::size_t FolderIndex::Capacity() const {
  const std::size_t share = sessions_.load() > 1 ? budget_ / kMaxSessions : budget_;
  return std::max<std::size_t>(share, 2);
}

void FolderIndex::Uncache(std::uint32_t n) {
  Node& node = nodes_[n];
  if (node.fd < 0) return;
  close(node.fd);
  node.fd = -1;
  const std::uint32_t last = cached_.back();
  cached_[node.slot] = last;
  nodes_[last].slot = node.slot;
  cached_.pop_back();
  node.slot = kNone;
}

// The folders of the current chain at every `stride`-th depth go last, so
// that a walk back up a very deep chain reopens a few folders, not the whole
// way from the root.
bool FolderIndex::EvictOne(std::uint32_t busy) {
  std::size_t stride = 32;
  const std::size_t keep_room = Capacity() / 2;
  while (stride * std::max<std::size_t>(keep_room, 1) < chain_node_.size()) stride *= 2;
  std::uint32_t victim = kNone;
  bool victim_kept = true;
  for (const std::uint32_t n : cached_) {
    if (n == busy) continue;
    const Node& node = nodes_[n];
    const bool kept = node.depth % stride == 0 && node.depth <= chain_node_.size() &&
                      chain_node_[node.depth - 1] == n;
    if (victim == kNone || (victim_kept && !kept) ||
        (kept == victim_kept && node.used < nodes_[victim].used)) {
      victim = n;
      victim_kept = kept;
    }
  }
  if (victim == kNone) return false;
  nodes_[victim].id = IdOf(nodes_[victim].fd);
  nodes_[victim].id_known = !(nodes_[victim].id == FileId{});
  Uncache(victim);
  return true;
}

void FolderIndex::Cache(std::uint32_t n, int fd) {
  while (cached_.size() >= Capacity() && EvictOne(n)) {
  }
  Node& node = nodes_[n];
  node.fd = fd;
  node.slot = static_cast<std::uint32_t>(cached_.size());
  node.used = ++clock_;
  cached_.push_back(n);
}

int FolderOpener::OpenUp(std::uint32_t /*node*/, int child_fd) {
  return openat(child_fd, "..", kFolderFlagsUp);
}

// Folder `n`, whose descriptor was closed for room, reopened through ".." of
// a sub-folder of it that is still open, as a walk back up a deep chain
// needs it: one step, whatever the depth, and accepted only as the very
// folder it was (device and inode). -1 where no sub-folder is open, or the
// folder found is another.
int FolderIndex::ReopenFromChild(std::uint32_t n) {
  if (!nodes_[n].id_known) return -1;
  for (const std::uint32_t c : cached_) {
    if (nodes_[c].parent != n) continue;
    UniqueFd fd(opener_.OpenUp(n, nodes_[c].fd));
    if (!fd.valid() || !(IdOf(fd.get()) == nodes_[n].id)) return -1;
    return fd.Release();
  }
  return -1;
}

int FolderIndex::FdOf(std::uint32_t n) {
  if (n == kRoot) return root_fd_;
  if (nodes_[n].fd >= 0) {
    nodes_[n].used = ++clock_;
    return nodes_[n].fd;
  }
  if (const int up = ReopenFromChild(n); up >= 0) {
    Cache(n, up);
    return up;
  }
  std::vector<std::uint32_t> missing;
  std::uint32_t at = n;
  while (at != kRoot && nodes_[at].fd < 0) {
    missing.push_back(at);
    at = nodes_[at].parent;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    const std::uint32_t parent = nodes_[*it].parent;
    const int parent_fd = parent == kRoot ? root_fd_ : nodes_[parent].fd;
    if (parent_fd < 0) return -1;
    const int fd = opener_.OpenChild(*it, parent_fd);
    if (fd < 0) return -1;
    Cache(*it, fd);
  }
  return nodes_[n].fd;
}

}  // namespace sweepling::platform::posix
