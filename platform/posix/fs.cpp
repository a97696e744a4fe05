// The descriptor-relative walker. Every folder below the root is reached from
// the root's descriptor one component at a time, through openat2 (or openat
// with a check after it), so that no whole path is ever handed to the kernel:
// a folder swapped for a symbolic link cannot lead outside the root, mount
// points are never entered, and depth is not limited by PATH_MAX.
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/in_use.h"
#include "platform/posix/landlock.h"
#include "platform/posix/temp_root_native.h"
#include "platform/posix/walker.h"

#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

namespace sweepling::platform {

namespace posix {

namespace {

constexpr int kFolderFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
// Never wait for a file system to answer about an entry (a FUSE or network
// mount whose server is gone would block for ever), never trigger an
// automount.
constexpr unsigned kLookupFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC;

std::uint64_t DeviceOf(const struct statx& sx) {
  return makedev(sx.stx_dev_major, sx.stx_dev_minor);
}

bool IsOneComponent(const char* name) {
  return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0;
}

// The newest of the modification and status-change times (DirEntry::changed).
std::int64_t ChangedOf(const struct statx& sx) {
  const auto nanoseconds = [](const struct statx_timestamp& t) -> std::int64_t {
    constexpr std::int64_t kBillion = 1'000'000'000;
    // Beyond the year 2262 nanoseconds no longer fit: later than any clear.
    if (t.tv_sec >= INT64_MAX / kBillion) return kChangedUnknown;
    if (t.tv_sec <= INT64_MIN / kBillion) return INT64_MIN + 1;
    return static_cast<std::int64_t>(t.tv_sec) * kBillion + t.tv_nsec;
  };
  std::int64_t newest = INT64_MIN;
  if ((sx.stx_mask & STATX_MTIME) != 0) newest = nanoseconds(sx.stx_mtime);
  if ((sx.stx_mask & STATX_CTIME) != 0) newest = std::max(newest, nanoseconds(sx.stx_ctime));
  return newest == INT64_MIN ? kChangedUnknown : newest;
}

// A mount point shows as the root of a mount, as another mount id (a bind
// mount of the same file system, which the device alone misses) or as
// another device.
bool OnOtherMount(const struct statx& sx, const MountIdentity& mount) {
  if ((sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0 &&
      (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0) {
    return true;
  }
  if (mount.has_mount_id && (sx.stx_mask & STATX_MNT_ID) != 0 && sx.stx_mnt_id != mount.mount_id) {
    return true;
  }
  return DeviceOf(sx) != mount.device;
}

// Undoes the octal escapes (\040 for a blank, \011, \012, \134) of a
// mountinfo field.
std::string UnescapeMountField(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
        field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
      out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                      (field[i + 3] - '0')));
      i += 3;
    } else {
      out.push_back(field[i]);
    }
  }
  return out;
}

}  // namespace

int OpenFolderBelow(int parent, const char* name, bool path_only, const MountIdentity& mount,
                    OpenMethod method) {
  if (!IsOneComponent(name)) {
    errno = EINVAL;
    return -1;
  }
  // openat2 refuses O_NONBLOCK beside O_PATH, where it means nothing anyway.
  const int flags = path_only ? (kFolderFlags & ~O_NONBLOCK) | O_PATH : kFolderFlags | O_RDONLY;
  if (method == OpenMethod::kOpenat2) {
    open_how how{};
    how.flags = static_cast<std::uint64_t>(flags);
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | RESOLVE_NO_XDEV;
    return static_cast<int>(syscall(SYS_openat2, parent, name, &how, sizeof how));
  }

  // Without openat2: look first, open without following, then make sure the
  // folder opened is the one looked at, on the walk's own mount.
  struct statx before {};
  if (statx(parent, name, kLookupFlags, STATX_TYPE | STATX_INO | STATX_MNT_ID, &before) != 0) {
    return -1;
  }
  if (S_ISLNK(before.stx_mode)) {
    errno = ELOOP;
    return -1;
  }
  if (!S_ISDIR(before.stx_mode)) {
    errno = ENOTDIR;
    return -1;
  }
  if (OnOtherMount(before, mount)) {
    errno = EXDEV;
    return -1;
  }
  UniqueFd fd(openat(parent, name, flags));
  if (!fd.valid()) return -1;
  struct statx after {};
  if (statx(fd.get(), "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO | STATX_MNT_ID,
            &after) != 0) {
    return -1;
  }
  if (after.stx_ino != before.stx_ino || DeviceOf(after) != DeviceOf(before) ||
      OnOtherMount(after, mount)) {
    errno = EXDEV;
    return -1;
  }
  return fd.Release();
}

FolderFacts ReadFolderFacts(int dir_fd, bool owner_rights_given, uid_t euid) {
  FolderFacts facts;
  struct statx dir {};
  if (statx(dir_fd, "", AT_EMPTY_PATH, STATX_MODE | STATX_UID, &dir) != 0) {
    facts.access_error = errno;
    return facts;
  }
  facts.owner = dir.stx_uid;
  facts.sticky = (dir.stx_mode & S_ISVTX) != 0;
  facts.fixed = (dir.stx_attributes & dir.stx_attributes_mask &
                 (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
  // Write and search permission as the kernel judges it (ACLs,
  // capabilities, a read-only mount), asked of the descriptor itself so that
  // nothing is looked up again; where the kernel does not take an empty path
  // here (before Linux 5.8), through the descriptor's own name.
  int access = faccessat(dir_fd, "", W_OK | X_OK, AT_EACCESS | AT_EMPTY_PATH);
  if (access != 0 && (errno == EINVAL || errno == ENOSYS)) {
    const std::string self = "/proc/self/fd/" + std::to_string(dir_fd);
    access = faccessat(AT_FDCWD, self.c_str(), W_OK | X_OK, AT_EACCESS);
  }
  if (access != 0) {
    facts.access_error = errno;
    if (facts.access_error == EACCES && owner_rights_given && dir.stx_uid == euid) {
      facts.access_error = 0;
    }
  }
  return facts;
}

int PredictUnlink(const FolderFacts& folder, std::uint32_t entry_owner, bool entry_fixed,
                  uid_t euid) {
  // Immutable or append-only: not even root may unlink the entry or take
  // anything out of such a folder.
  if (entry_fixed || folder.fixed) return EPERM;
  if (folder.access_error != 0) return folder.access_error;
  // A sticky folder lets only the entry's or the folder's owner unlink.
  if (folder.sticky && euid != 0 && entry_owner != euid && folder.owner != euid) return EPERM;
  return 0;
}

OpenMethod BestOpenMethod() {
  static const OpenMethod method = [] {
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    const long fd = syscall(SYS_openat2, AT_FDCWD, "/", &how, sizeof how);
    if (fd >= 0) {
      close(static_cast<int>(fd));
      return OpenMethod::kOpenat2;
    }
    return errno == ENOSYS ? OpenMethod::kOpenatCheck : OpenMethod::kOpenat2;
  }();
  return method;
}

std::vector<std::string> MountPointsBelow(std::string_view mountinfo, std::string_view folder) {
  std::vector<std::string> out;
  std::string prefix(folder);
  while (prefix.size() > 1 && prefix.back() == '/') prefix.pop_back();
  if (prefix != "/") prefix.push_back('/');
  std::size_t at = 0;
  while (at < mountinfo.size()) {
    std::size_t end = mountinfo.find('\n', at);
    if (end == std::string_view::npos) end = mountinfo.size();
    const std::string_view line = mountinfo.substr(at, end - at);
    at = end + 1;
    // id parent major:minor root mount-point ...: the fifth field.
    std::size_t field = 0;
    for (int skip = 0; skip < 4 && field != std::string_view::npos; ++skip) {
      field = line.find(' ', field);
      if (field != std::string_view::npos) ++field;
    }
    if (field == std::string_view::npos) continue;
    std::size_t field_end = line.find(' ', field);
    if (field_end == std::string_view::npos) field_end = line.size();
    const std::string point = UnescapeMountField(line.substr(field, field_end - field));
    if (point.size() > prefix.size() && point.compare(0, prefix.size(), prefix) == 0) {
      out.push_back(point.substr(prefix.size()));
    }
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::size_t DescriptorBudget(std::uint64_t soft_limit) {
  // A quarter (at least 8) stays for the rest of the program: the log, the
  // settings, the window system, the in-use snapshot.
  const std::uint64_t reserve = std::max<std::uint64_t>(8, soft_limit / 4);
  const std::uint64_t budget = soft_limit > reserve + 2 ? soft_limit - reserve : 2;
  return static_cast<std::size_t>(std::min<std::uint64_t>(budget, 4096));
}

}  // namespace posix

using posix::MountIdentity;
using posix::OpenFolderBelow;
using posix::UniqueFd;

char PathSeparator() { return '/'; }

bool IsGoneError(int error) { return error == ENOENT; }

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// A folder's parent, opened through "..": never a link, never waiting.
constexpr int kFolderFlagsUp = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
constexpr std::size_t kMaxSessions = 9;  // a walk and its workers
constexpr int kDescriptorWaits = 2000;   // milliseconds, at most, for a descriptor

std::size_t SoftDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 4096;
  return static_cast<std::size_t>(limit.rlim_cur);
}

// Sets a folder's permission bits through a descriptor, which may be an
// O_PATH one.
bool SetMode(int fd, bool path_only, mode_t mode) {
  if (!path_only) return fchmod(fd, mode) == 0;
  if (syscall(SYS_fchmodat2, fd, "", mode, AT_EMPTY_PATH) == 0) return true;
  // Older kernels: the descriptor's own /proc entry names exactly the folder
  // it holds, so this cannot be redirected by a link.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  return chmod(self.c_str(), mode) == 0;
}

// Adds owner permission bits to a folder of the user's own for as long as it
// lives, and puts the folder's mode back exactly as it was afterwards.
class ModeGrant {
 public:
  ModeGrant(int fd, bool path_only, mode_t wanted, uid_t euid) : fd_(fd), path_only_(path_only) {
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_MODE | STATX_UID,
              &sx) != 0) {
      return;
    }
    if (!S_ISDIR(sx.stx_mode) || sx.stx_uid != euid || (sx.stx_mode & wanted) == wanted) return;
    saved_ = static_cast<mode_t>(sx.stx_mode & 07777);
    granted_ = SetMode(fd, path_only, saved_ | wanted);
  }
  ~ModeGrant() {
    if (granted_) SetMode(fd_, path_only_, saved_);
  }
  ModeGrant(const ModeGrant&) = delete;
  ModeGrant& operator=(const ModeGrant&) = delete;

 private:
  int fd_;
  bool path_only_;
  mode_t saved_ = 0;
  bool granted_ = false;
};

}  // namespace

// What every session of one walk shares: the root, the rules and what was
// learnt once about the mounts below it. Read-only once built, apart from the
// session count and the lock that keeps temporary permission grants apart.
struct FolderSession::Walk {
  std::string root;
  Mode mode = Mode::kRead;
  const InUseSnapshot* in_use = nullptr;
  UniqueFd root_fd;
  MountIdentity mount;
  posix::OpenMethod method = posix::OpenMethod::kOpenat2;
  uid_t euid = 0;
  std::size_t budget = 2;  // folder descriptors all sessions may keep open together
  // Mount points below the root (relative paths) and every folder on the way
  // to one (the root is ""), so that an entry that is a mount point is known
  // before anything asks the mounted file system about it.
  std::unordered_set<std::string> mount_points;
  std::unordered_set<std::string> mount_ways;
  std::atomic<std::size_t> sessions{0};
  std::mutex grant_lock;
  // The Landlock ruleset every thread of the walk that confines itself
  // takes on, made once, from the root's own descriptor.
  std::once_flag ruleset_once;
  UniqueFd ruleset;

  // Takes `fd`, the root's descriptor, as the walk's own.
  bool Adopt(UniqueFd fd) {
    root_fd = std::move(fd);
    if (!root_fd.valid()) return false;
    struct statx sx {};
    if (statx(root_fd.get(), "", AT_EMPTY_PATH, STATX_TYPE | STATX_MNT_ID, &sx) != 0) {
      root_fd.Reset();
      return false;
    }
    mount.device = posix::DeviceOf(sx);
    mount.has_mount_id = (sx.stx_mask & STATX_MNT_ID) != 0;
    mount.mount_id = sx.stx_mnt_id;
    method = posix::BestOpenMethod();
    euid = geteuid();
    budget = posix::DescriptorBudget(SoftDescriptorLimit());
    ReadMounts();
    return true;
  }

  // One read of the mount table per walk, matched against the path the
  // root's descriptor has (the root as opened, whatever link led to it).
  void ReadMounts() {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", root_fd.get());
    std::string real(4096, '\0');
    const ssize_t n = readlink(link, real.data(), real.size());
    if (n <= 0 || static_cast<std::size_t>(n) >= real.size()) return;
    real.resize(static_cast<std::size_t>(n));
    std::ifstream in("/proc/self/mountinfo");
    if (!in) return;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const std::string& point : posix::MountPointsBelow(text, real)) {
      mount_points.insert(point);
      mount_ways.insert("");
      for (std::size_t slash = point.find('/'); slash != std::string::npos;
           slash = point.find('/', slash + 1)) {
        mount_ways.insert(point.substr(0, slash));
      }
    }
  }

  // A folder that a mount elsewhere relies on (in_use.h) is kept like a
  // mount point: neither entered nor removed.
  bool HasPinned() const { return in_use != nullptr && in_use->pinned_folders() > 0; }
  bool Pinned(const FileId& id) const { return HasPinned() && in_use->IsPinnedFolder(id); }
};

struct FolderSession::Impl {
  // A folder this session has been asked about: the parent's node and the
  // name in it. Its descriptor, when one is cached, is an O_RDONLY one.
  struct Node {
    std::uint32_t parent = kNone;
    std::uint32_t depth = 0;
    std::string_view name;  // in `arena`
    int fd = -1;
    std::uint32_t slot = kNone;  // index in `cached`
    std::uint64_t used = 0;
    bool on_mount_way = false;  // see Walk::mount_ways
    // What the folder was when its descriptor was last closed for room, so
    // that it can be reopened from below and checked (ReopenFromChild).
    FileId id;
    bool id_known = false;
  };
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

  std::shared_ptr<Walk> walk;
  UniqueFd own_root;  // a session of its own reads the root through its own descriptor
  int root_fd = -1;

  std::vector<Node> nodes;  // nodes[0] is the root
  std::unordered_map<ChildKey, std::uint32_t, ChildKeyHash> children;
  std::unordered_map<std::uint32_t, std::string> mount_way_paths;  // node -> relative path
  std::vector<std::unique_ptr<char[]>> arena;
  std::size_t arena_size = 0;
  std::size_t arena_used = 0;
  std::vector<std::uint32_t> cached;  // nodes holding a descriptor
  std::uint64_t clock = 0;

  // The last path resolved, so that a walk in list order shares its prefix.
  std::string chain_path;  // relative to the root, components joined by '/'
  std::vector<std::size_t> chain_end;
  std::vector<std::uint32_t> chain_node;

  std::vector<char> buffer = std::vector<char>(64 * 1024);
  std::string name;  // one component, NUL-terminated for the kernel
  DirEntry entry;
  // What CheckDeleteFile learnt of the folder it asked about last.
  std::uint32_t facts_node = kNone;
  posix::FolderFacts facts;
  bool facts_known = false;
  // Whether the folder listed last (with its mount points) has the sticky
  // bit, for ExamineEntry in the same folder.
  std::uint32_t sticky_node = kNone;
  bool node_sticky = false;

  explicit Impl(std::shared_ptr<Walk> shared) : walk(std::move(shared)) {
    ++walk->sessions;
    Node root;
    root.on_mount_way = walk->mount_ways.count("") != 0;
    nodes.push_back(root);
    if (root.on_mount_way) mount_way_paths[0] = "";
  }
  ~Impl() {
    for (const std::uint32_t n : cached) close(nodes[n].fd);
    --walk->sessions;
  }
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Mode mode() const { return walk->mode; }

  // Names live in large blocks that never move, so that the index can hold
  // views of them.
  std::string_view Store(std::string_view text) {
    constexpr std::size_t kBlock = 64 * 1024;
    if (text.size() > arena_size - arena_used) {
      arena_size = std::max(kBlock, text.size());
      arena.push_back(std::make_unique<char[]>(arena_size));
      arena_used = 0;
    }
    char* at = arena.back().get() + arena_used;
    std::memcpy(at, text.data(), text.size());
    arena_used += text.size();
    return {at, text.size()};
  }

  std::uint32_t Child(std::uint32_t parent, std::string_view child_name, bool create) {
    if (auto it = children.find(ChildKey{parent, child_name}); it != children.end()) {
      return it->second;
    }
    if (!create) return kNone;
    Node node;
    node.parent = parent;
    node.depth = nodes[parent].depth + 1;
    node.name = Store(child_name);
    if (nodes[parent].on_mount_way) {
      std::string rel = mount_way_paths[parent];
      if (!rel.empty()) rel.push_back('/');
      rel.append(child_name);
      if (walk->mount_ways.count(rel) != 0) {
        node.on_mount_way = true;
        mount_way_paths[static_cast<std::uint32_t>(nodes.size())] = std::move(rel);
      }
    }
    const auto id = static_cast<std::uint32_t>(nodes.size());
    nodes.push_back(node);
    children.emplace(ChildKey{parent, nodes.back().name}, id);
    return id;
  }

  // True when `child_name` in the folder `parent` is a mount point the mount
  // table listed at the start of the walk.
  bool ListedMount(std::uint32_t parent, std::string_view child_name) const {
    if (!nodes[parent].on_mount_way) return false;
    std::string rel = mount_way_paths.at(parent);
    if (!rel.empty()) rel.push_back('/');
    rel.append(child_name);
    return walk->mount_points.count(rel) != 0;
  }

  // Forgets a folder that is gone, so that a new one of the same name is
  // opened afresh.
  void Forget(std::uint32_t n) {
    Uncache(n);
    children.erase(ChildKey{nodes[n].parent, nodes[n].name});
    const std::size_t at = nodes[n].depth - 1;  // where it would stand in the chain
    if (at < chain_node.size() && chain_node[at] == n) TruncateChain(at);
  }

  void TruncateChain(std::size_t depth) {
    chain_node.resize(depth);
    chain_end.resize(depth);
    chain_path.resize(depth == 0 ? 0 : chain_end[depth - 1]);
  }

  // The node of `folder` (the root, or a path below it); kNone for a path
  // that is not the root followed by names.
  std::uint32_t Resolve(std::string_view folder) {
    const std::string& root = walk->root;
    if (folder.size() == root.size() && folder == root) return 0;
    if (folder.size() <= root.size() + 1 || folder.compare(0, root.size(), root) != 0 ||
        folder[root.size()] != '/') {
      return kNone;
    }
    const std::string_view rel = folder.substr(root.size() + 1);
    // The same folder as last time, as for every file of a folder in turn.
    if (!chain_node.empty() && rel.size() == chain_path.size() && chain_end.back() == rel.size() &&
        rel == chain_path) {
      return chain_node.back();
    }

    // How many components of the last path the new one shares. The paths of
    // a deep chain are long: they are compared a block at a time first.
    std::size_t common = 0;
    const std::size_t limit = std::min(rel.size(), chain_path.size());
    constexpr std::size_t kBlock = 64;
    while (common + kBlock <= limit &&
           std::memcmp(rel.data() + common, chain_path.data() + common, kBlock) == 0) {
      common += kBlock;
    }
    while (common < limit && rel[common] == chain_path[common]) ++common;
    std::size_t keep = chain_node.size();
    while (keep > 0) {
      const std::size_t end = chain_end[keep - 1];
      if (end < common || (end == common && (end == rel.size() || rel[end] == '/'))) break;
      --keep;
    }
    TruncateChain(keep);

    std::size_t begin = keep == 0 ? 0 : chain_end[keep - 1] + 1;
    while (begin < rel.size()) {
      std::size_t end = rel.find('/', begin);
      if (end == std::string_view::npos) end = rel.size();
      const std::string_view component = rel.substr(begin, end - begin);
      if (component.empty() || component == "." || component == "..") return kNone;
      const std::uint32_t parent = chain_node.empty() ? 0 : chain_node.back();
      chain_node.push_back(Child(parent, component, true));
      chain_end.push_back(end);
      chain_path.assign(rel.data(), end);
      begin = end + 1;
    }
    if (chain_node.empty() || chain_end.back() != rel.size()) return kNone;
    return chain_node.back();
  }

  std::size_t Capacity() const {
    const std::size_t share =
        walk->sessions.load() > 1 ? walk->budget / kMaxSessions : walk->budget;
    return std::max<std::size_t>(share, 2);
  }

  void Uncache(std::uint32_t n) {
    Node& node = nodes[n];
    if (node.fd < 0) return;
    close(node.fd);
    node.fd = -1;
    const std::uint32_t last = cached.back();
    cached[node.slot] = last;
    nodes[last].slot = node.slot;
    cached.pop_back();
    node.slot = kNone;
  }

  // Closes the least recently used cached descriptor other than `busy`'s.
  // The folders of the current chain at every `stride`-th depth go last, so
  // that a walk back up a very deep chain reopens a few folders, not the
  // whole way from the root. False when there is nothing to close.
  bool EvictOne(std::uint32_t busy) {
    std::size_t stride = 32;
    const std::size_t keep_room = Capacity() / 2;
    while (stride * std::max<std::size_t>(keep_room, 1) < chain_node.size()) stride *= 2;
    std::uint32_t victim = kNone;
    bool victim_kept = true;
    for (const std::uint32_t n : cached) {
      if (n == busy) continue;
      const Node& node = nodes[n];
      const bool kept = node.depth % stride == 0 && node.depth <= chain_node.size() &&
                        chain_node[node.depth - 1] == n;
      if (victim == kNone || (victim_kept && !kept) ||
          (kept == victim_kept && node.used < nodes[victim].used)) {
        victim = n;
        victim_kept = kept;
      }
    }
    if (victim == kNone) return false;
    nodes[victim].id = IdOf(nodes[victim].fd);
    nodes[victim].id_known = !(nodes[victim].id == FileId{});
    Uncache(victim);
    return true;
  }

  void Cache(std::uint32_t n, int fd) {
    while (cached.size() >= Capacity() && EvictOne(n)) {
    }
    Node& node = nodes[n];
    node.fd = fd;
    node.slot = static_cast<std::uint32_t>(cached.size());
    node.used = ++clock;
    cached.push_back(n);
  }

  // Opens folder `n` from its parent's descriptor `parent_fd`. Running out
  // of descriptors closes cached ones and tries again: only a real refusal
  // makes a folder "cannot be opened". A folder of the user's own that
  // refuses is made reachable: for good in kClear mode, for the moment of the
  // open only in kRead mode.
  int OpenChild(std::uint32_t n, int parent_fd) {
    const Node& node = nodes[n];
    if (ListedMount(node.parent, node.name)) {
      errno = EXDEV;
      return -1;
    }
    name.assign(node.name);
    const auto open_once = [&](bool path_only) {
      for (int waits = 0;;) {
        const int fd =
            OpenFolderBelow(parent_fd, name.c_str(), path_only, walk->mount, walk->method);
        if (fd >= 0 || (errno != EMFILE && errno != ENFILE)) return fd;
        const int error = errno;
        if (EvictOne(node.parent)) continue;
        // Nothing of this session's own left to close: the other threads of
        // the walk close theirs as they go, so wait a little for them.
        if (walk->sessions.load() <= 1 || ++waits > kDescriptorWaits) {
          errno = error;
          return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    };
    int fd = open_once(false);
    if (fd >= 0 || errno != EACCES || walk->euid == 0) {
      if (fd < 0 || !walk->HasPinned() || !walk->Pinned(IdOf(fd))) return fd;
      close(fd);
      errno = EXDEV;
      return -1;
    }
    const bool parent_is_root = node.parent == 0;
    if (mode() == Mode::kClear) {
      // The parent was made accessible when it was read; the folder itself may
      // lack read permission.
      UniqueFd path_fd(open_once(true));
      if (!path_fd.valid()) {
        errno = EACCES;
        return -1;
      }
      MakeOwnerAccessible(path_fd.get(), true);
      return open_once(false);
    }
    const std::lock_guard<std::mutex> lock(walk->grant_lock);
    std::optional<ModeGrant> parent_grant;
    if (!parent_is_root) parent_grant.emplace(parent_fd, false, S_IXUSR, walk->euid);
    fd = open_once(false);
    if (fd >= 0 || errno != EACCES) return fd;
    UniqueFd path_fd(open_once(true));
    if (!path_fd.valid()) {
      errno = EACCES;
      return -1;
    }
    const ModeGrant grant(path_fd.get(), true, S_IRUSR | S_IXUSR, walk->euid);
    return open_once(false);
  }

  FileId IdOf(int fd) const {
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_INO, &sx) != 0) return {};
    return FileId{posix::DeviceOf(sx), sx.stx_ino};
  }

  // Folder `n`, whose descriptor was closed for room, reopened through ".."
  // of a sub-folder of it that is still open, as a walk back up a deep chain
  // needs it: one step, whatever the depth, and accepted only as the very
  // folder it was (device and inode). -1 where no sub-folder is open, or the
  // folder found is another.
  int ReopenFromChild(std::uint32_t n) {
    if (!nodes[n].id_known) return -1;
    for (const std::uint32_t c : cached) {
      if (nodes[c].parent != n) continue;
      UniqueFd fd(openat(nodes[c].fd, "..", kFolderFlagsUp));
      if (!fd.valid() || !(IdOf(fd.get()) == nodes[n].id)) return -1;
      return fd.Release();
    }
    return -1;
  }

  // The descriptor of node `n`: from a sub-folder still open (ReopenFromChild)
  // or else from its nearest cached ancestor.
  int FdOf(std::uint32_t n) {
    if (n == 0) return root_fd;
    if (nodes[n].fd >= 0) {
      nodes[n].used = ++clock;
      return nodes[n].fd;
    }
    if (const int up = ReopenFromChild(n); up >= 0) {
      Cache(n, up);
      return up;
    }
    std::vector<std::uint32_t> missing;
    std::uint32_t at = n;
    while (at != 0 && nodes[at].fd < 0) {
      missing.push_back(at);
      at = nodes[at].parent;
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
      const std::uint32_t parent = nodes[*it].parent;
      const int parent_fd = parent == 0 ? root_fd : nodes[parent].fd;
      if (parent_fd < 0) return -1;
      const int fd = OpenChild(*it, parent_fd);
      if (fd < 0) return -1;
      Cache(*it, fd);
    }
    return nodes[n].fd;
  }

  // Gives the owner read, write and search permission on a folder of the
  // user's own that lacks any of them. `fd` may be an O_PATH descriptor.
  void MakeOwnerAccessible(int fd, bool path_only) const {
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_MODE | STATX_UID,
              &sx) != 0) {
      return;
    }
    if (!S_ISDIR(sx.stx_mode) || sx.stx_uid != walk->euid || (sx.stx_mode & S_IRWXU) == S_IRWXU)
      return;
    SetMode(fd, path_only, static_cast<mode_t>((sx.stx_mode & 07777) | S_IRWXU));
  }

  bool Enumerate(const std::string& folder, const std::function<void(const DirEntry&)>& visit,
                 Report report) {
    const std::uint32_t n = Resolve(folder);
    if (n == kNone) return false;
    const int fd = FdOf(n);
    if (fd < 0) return false;
    const bool mounts = report == Report::kAllAndMountPoints || report == Report::kAllUnexamined;
    // Files are looked at later, by ExamineEntry, only where nothing needs
    // to be lent for the length of the listing.
    const bool defer = report == Report::kAllUnexamined && mode() == Mode::kClear;
    std::unique_lock<std::mutex> grant_lock;
    std::optional<ModeGrant> grant;
    if (n != 0) {
      if (mode() == Mode::kClear) {
        MakeOwnerAccessible(fd, false);
      } else if (walk->euid != 0) {
        // Examining the entries needs search permission for as long as the
        // listing lasts; a folder of the user's own has it only meanwhile.
        struct statx sx {};
        if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MODE | STATX_UID, &sx) == 0 &&
            sx.stx_uid == walk->euid &&
            (sx.stx_mode & (S_IRUSR | S_IXUSR)) != (S_IRUSR | S_IXUSR)) {
          grant_lock = std::unique_lock<std::mutex>(walk->grant_lock);
          grant.emplace(fd, false, S_IRUSR | S_IXUSR, walk->euid);
        }
      }
    }

    // In a shared folder (the sticky bit) another user's entries are marked
    // as theirs.
    bool sticky = false;
    if (mounts) {
      struct statx self {};
      sticky = statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MODE, &self) == 0 &&
               (self.stx_mode & S_ISVTX) != 0;
      sticky_node = n;
      node_sticky = sticky;
    }

    // A cached descriptor may have been read before.
    if (lseek(fd, 0, SEEK_SET) != 0) return false;
    for (;;) {
      const long got = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
      if (got <= 0) break;
      for (long offset = 0; offset < got;) {
        // The kernel aligns each record; copy the header out so that
        // nothing relies on the buffer's alignment.
        const char* record = buffer.data() + offset;
        unsigned short length = 0;
        std::memcpy(&length, record + offsetof(struct dirent64, d_reclen), sizeof length);
        offset += length;
        const char* entry_name = record + offsetof(struct dirent64, d_name);
        if (entry_name[0] == '.' &&
            (entry_name[1] == '\0' || (entry_name[1] == '.' && entry_name[2] == '\0'))) {
          continue;
        }
        const unsigned char type =
            static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
        // The type the folder itself records spares one statx per file;
        // only folders, and entries of unknown type, are examined.
        if (report == Report::kFolders && type != DT_DIR && type != DT_UNKNOWN) continue;
        // A mount point is passed by before anything examines it: the mounted
        // file system may never answer.
        if (ListedMount(n, entry_name)) {
          if (mounts) visit(MountPoint(entry_name, FileId{}, ListedType(type)));
          continue;
        }
        if (defer && type != DT_DIR && type != DT_UNKNOWN) {
          visit(Unexamined(entry_name, type));
          continue;
        }
        if (Examine(fd, entry_name, mounts, sticky)) visit(entry);
      }
    }
    return true;
  }

  // Fills `entry` from one statx; false for an entry that vanished, cannot be
  // examined, or is a mount point or a pinned folder (unless `mounts` asks
  // for those). `sticky`: the folder has the sticky bit.
  bool Examine(int dir_fd, const char* entry_name, bool mounts, bool sticky) {
    struct statx sx {};
    if (statx(dir_fd, entry_name, posix::kLookupFlags,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_INO | STATX_MNT_ID |
                  STATX_MTIME | STATX_CTIME,
              &sx) != 0) {
      return false;
    }
    entry.mount_point = false;
    entry.examined = true;
    if (posix::OnOtherMount(sx, walk->mount)) {
      if (!mounts) return false;
      MountPoint(entry_name, FileId{posix::DeviceOf(sx), sx.stx_ino}, TypeOfMode(sx.stx_mode));
      return true;
    }
    const mode_t type = sx.stx_mode & S_IFMT;
    std::uint32_t attributes = 0;
    std::uint64_t size = 0;
    entry.type = EntryType::kOther;
    switch (type) {
      case S_IFDIR:
        attributes = kAttrDirectory;
        entry.type = EntryType::kFolder;
        break;
      case S_IFREG:
        attributes = kAttrArchive;
        size = sx.stx_size;
        entry.type = EntryType::kFile;
        break;
      case S_IFLNK:
        size = sx.stx_size;
        entry.type = EntryType::kLink;
        break;
      case S_IFSOCK:
        attributes = kAttrSystem;
        entry.type = EntryType::kSocket;
        break;
      case S_IFIFO:
      case S_IFCHR:
      case S_IFBLK:
        attributes = kAttrSystem;
        break;
      default:
        break;
    }
    const FileId id{posix::DeviceOf(sx), sx.stx_ino};
    if (type == S_IFDIR && walk->Pinned(id)) {
      if (!mounts) return false;
      MountPoint(entry_name, id, EntryType::kFolder);
      return true;
    }
    if ((sx.stx_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
    if (entry_name[0] == '.') attributes |= kAttrHidden;
    entry.name.assign(entry_name);
    entry.attributes = attributes;
    entry.size = size;
    entry.id = id;
    entry.fixed = (sx.stx_attributes & sx.stx_attributes_mask &
                   (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
    entry.changed = posix::ChangedOf(sx);
    entry.others = sticky && sx.stx_uid != walk->euid;
    return true;
  }

  // Fills `entry` with `entry_name` and the type `d_type` gives, unexamined.
  const DirEntry& Unexamined(const char* entry_name, unsigned char d_type) {
    entry.name.assign(entry_name);
    entry.attributes = 0;
    entry.size = 0;
    entry.id = FileId{};
    entry.type = d_type == DT_REG    ? EntryType::kFile
                 : d_type == DT_LNK  ? EntryType::kLink
                 : d_type == DT_SOCK ? EntryType::kSocket
                                     : EntryType::kOther;
    entry.fixed = false;
    entry.mount_point = false;
    entry.others = false;
    entry.changed = 0;
    entry.examined = false;
    return entry;
  }

  bool ExamineEntry(const std::string& folder, DirEntry& out) {
    if (out.examined) return true;
    if (out.name.empty() || !posix::IsOneComponent(out.name.c_str())) return false;
    const std::uint32_t n = Resolve(folder);
    if (n == kNone) return false;
    if (ListedMount(n, out.name)) {
      out = MountPoint(out.name.c_str(), FileId{}, out.type);
      return true;
    }
    errno = 0;
    const int fd = FdOf(n);
    if (fd < 0) return false;
    // The listing's own look at the folder where this session listed it,
    // else one of its own.
    if (sticky_node != n) {
      struct statx self {};
      if (statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MODE, &self) != 0) return false;
      sticky_node = n;
      node_sticky = (self.stx_mode & S_ISVTX) != 0;
    }
    const bool sticky = node_sticky;
    if (!Examine(fd, out.name.c_str(), true, sticky)) return false;
    std::swap(out, entry);
    return true;
  }

  // The type of an entry by its mode; a mount point may be a file bound over
  // a file as well as a folder.
  static EntryType TypeOfMode(mode_t mode) {
    switch (mode & S_IFMT) {
      case S_IFDIR:
        return EntryType::kFolder;
      case S_IFREG:
        return EntryType::kFile;
      case S_IFLNK:
        return EntryType::kLink;
      case S_IFSOCK:
        return EntryType::kSocket;
      default:
        return EntryType::kOther;
    }
  }

  // The type the folder's listing records (d_type), for a mount point that
  // is never examined; a folder where the listing does not say.
  static EntryType ListedType(unsigned char type) {
    switch (type) {
      case DT_REG:
        return EntryType::kFile;
      case DT_LNK:
        return EntryType::kLink;
      case DT_SOCK:
        return EntryType::kSocket;
      case DT_FIFO:
      case DT_CHR:
      case DT_BLK:
        return EntryType::kOther;
      default:
        return EntryType::kFolder;
    }
  }

  // Fills `entry` as a mount point named `entry_name` of the given type, of
  // size 0, that is neither entered nor removed.
  const DirEntry& MountPoint(const char* entry_name, const FileId& id, EntryType type) {
    entry.name.assign(entry_name);
    entry.attributes = 0;
    entry.size = 0;
    entry.id = id;
    entry.type = type;
    entry.fixed = false;
    entry.mount_point = true;
    entry.others = false;
    entry.examined = true;
    return entry;
  }

  // Sets `error` (when given) from errno, or to `code` where no call failed.
  static bool Fail(int* error, int code = 0) {
    if (error != nullptr) *error = code != 0 ? code : (errno != 0 ? errno : EIO);
    return false;
  }

  bool DeleteFile(const std::string& folder, const DirEntry& file, int* error) {
    if (mode() != Mode::kClear) return Fail(error, EROFS);
    if ((file.attributes & kAttrDirectory) != 0) return Fail(error, EISDIR);
    if (file.name.empty() || file.name.find('/') != std::string::npos) return Fail(error, EINVAL);
    if (walk->in_use != nullptr && walk->in_use->Contains(file.id)) return Fail(error, EBUSY);
    const std::uint32_t n = Resolve(folder);
    if (n == kNone) return Fail(error, EINVAL);
    errno = 0;
    const int fd = FdOf(n);
    if (fd < 0) return Fail(error);
    // A name that became a folder fails here (EISDIR) and is left alone.
    return unlinkat(fd, file.name.c_str(), 0) == 0 || Fail(error);
  }

  // The node of the folder's parent, with the folder's own name in
  // `child_name`; kNone for the root and for paths not formed from it.
  std::uint32_t ParentOf(const std::string& folder, std::string_view& child_name) {
    const std::size_t slash = folder.rfind('/');
    if (folder == walk->root || slash == std::string::npos || slash < walk->root.size() ||
        slash + 1 == folder.size()) {
      return kNone;
    }
    child_name = std::string_view(folder).substr(slash + 1);
    if (child_name == "." || child_name == "..") return kNone;
    return Resolve(std::string_view(folder).substr(0, slash));
  }

  bool RemoveFolder(const std::string& folder, int* error) {
    if (mode() != Mode::kClear) return Fail(error, EROFS);
    std::string_view child_name;
    const std::uint32_t parent = ParentOf(folder, child_name);
    if (parent == kNone) return Fail(error, EINVAL);
    if (ListedMount(parent, child_name)) return Fail(error, EXDEV);
    errno = 0;
    const int parent_fd = FdOf(parent);
    if (parent_fd < 0) return Fail(error);
    name.assign(child_name);
    struct statx sx {};
    if (statx(parent_fd, name.c_str(), posix::kLookupFlags, STATX_TYPE | STATX_INO | STATX_MNT_ID,
              &sx) != 0) {
      return Fail(error);
    }
    if (!S_ISDIR(sx.stx_mode)) return Fail(error, ENOTDIR);
    if (posix::OnOtherMount(sx, walk->mount)) return Fail(error, EXDEV);
    const FileId id{posix::DeviceOf(sx), sx.stx_ino};
    if (walk->Pinned(id)) return Fail(error, EXDEV);
    if (walk->in_use != nullptr && walk->in_use->Contains(id)) return Fail(error, EBUSY);
    if (unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) != 0) return Fail(error);
    if (const std::uint32_t child = Child(parent, child_name, false); child != kNone) Forget(child);
    return true;
  }

  // What the folder last asked about allows; its files are asked about one
  // after another.
  const posix::FolderFacts* FactsOf(std::uint32_t n, int& error) {
    if (facts_known && facts_node == n) return &facts;
    facts_known = false;
    errno = 0;
    const int fd = FdOf(n);
    if (fd < 0) {
      error = errno != 0 ? errno : EIO;
      return nullptr;
    }
    facts = posix::ReadFolderFacts(fd, n != 0, walk->euid);
    facts_node = n;
    facts_known = true;
    return &facts;
  }

  // One statx of `entry_name` in folder `n` (open as `dir_fd`): 0 or the
  // error. A folder of the user's own below the root that lacks search
  // permission lends it for the moment of the call in kRead mode, as for a
  // listing (kClear mode has given it for good).
  int StatEntry(std::uint32_t n, int dir_fd, const char* entry_name, unsigned mask,
                struct statx& sx) {
    if (statx(dir_fd, entry_name, posix::kLookupFlags, mask, &sx) == 0) return 0;
    const int error = errno;
    if (error != EACCES || n == 0 || mode() == Mode::kClear || walk->euid == 0) return error;
    const std::lock_guard<std::mutex> lock(walk->grant_lock);
    const ModeGrant grant(dir_fd, false, S_IXUSR, walk->euid);
    return statx(dir_fd, entry_name, posix::kLookupFlags, mask, &sx) == 0 ? 0 : errno;
  }

  int CheckDeleteFile(const std::string& folder, const DirEntry& file) {
    if (file.name.empty() || file.name.find('/') != std::string::npos) return EINVAL;
    if ((file.attributes & kAttrDirectory) != 0) return EISDIR;
    const std::uint32_t n = Resolve(folder);
    if (n == kNone) return EINVAL;
    int error = 0;
    const posix::FolderFacts* in = FactsOf(n, error);
    if (in == nullptr) return error;
    std::uint32_t owner = walk->euid;
    if (in->sticky && walk->euid != 0 && in->owner != walk->euid) {
      // Only the sticky rule needs the entry's owner, and only in a folder
      // of someone else's: asked for it alone.
      struct statx sx {};
      errno = 0;
      const int fd = FdOf(n);
      if (fd < 0) return errno != 0 ? errno : EIO;
      error = StatEntry(n, fd, file.name.c_str(), STATX_UID, sx);
      if (error != 0) return error;
      owner = sx.stx_uid;
    }
    return posix::PredictUnlink(*in, owner, file.fixed, walk->euid);
  }

  int CheckRemoveFolder(const std::string& folder) {
    std::string_view child_name;
    const std::uint32_t parent = ParentOf(folder, child_name);
    if (parent == kNone) return EINVAL;
    if (ListedMount(parent, child_name)) return EXDEV;
    int error = 0;
    const posix::FolderFacts* in = FactsOf(parent, error);
    if (in == nullptr) return error;
    errno = 0;
    const int parent_fd = FdOf(parent);
    if (parent_fd < 0) return errno != 0 ? errno : EIO;
    name.assign(child_name);
    struct statx sx {};
    error = StatEntry(parent, parent_fd, name.c_str(), STATX_TYPE | STATX_UID, sx);
    if (error != 0) return error;
    if (!S_ISDIR(sx.stx_mode)) return ENOTDIR;
    const bool fixed = (sx.stx_attributes & sx.stx_attributes_mask &
                        (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
    return posix::PredictUnlink(*in, sx.stx_uid, fixed, walk->euid);
  }
};

FolderSession::FolderSession(const std::string& root, std::unique_ptr<TempRoot::Native> native,
                             Mode mode, const InUseSnapshot* in_use) {
  auto walk = std::make_shared<Walk>();
  walk->root = root;
  walk->mode = mode;
  walk->in_use = in_use;
  if (native == nullptr || !walk->Adopt(std::move(native->fd))) return;
  impl_ = std::make_unique<Impl>(walk);
  impl_->root_fd = walk->root_fd.get();
}

FolderSession::FolderSession(TempRoot&& root, Mode mode, const InUseSnapshot* in_use)
    : FolderSession(root.path(), root.TakeNative(), mode, in_use) {}

FolderSession::FolderSession() = default;

FolderSession::~FolderSession() = default;

std::unique_ptr<FolderSession> FolderSession::Share() const {
  std::unique_ptr<FolderSession> other(new FolderSession());
  // Each session keeps a few descriptors of its own beside its cache: no
  // more sessions than the budget holds.
  if (impl_ == nullptr ||
      impl_->walk->sessions.load() >= std::max<std::size_t>(1, impl_->walk->budget / 8)) {
    return other;
  }
  // Its own descriptor of the same root: a directory's read position belongs
  // to the open file, which threads must not share.
  UniqueFd fd(openat(impl_->walk->root_fd.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return other;
  other->impl_ = std::make_unique<Impl>(impl_->walk);
  other->impl_->root_fd = fd.get();
  other->impl_->own_root = std::move(fd);
  return other;
}

bool FolderSession::IsOpen() const { return impl_ != nullptr; }

bool FolderSession::ConfineThread() const {
  if (impl_ == nullptr) return false;
  const int abi = posix::LandlockAbi();
  if (abi == 0) return false;
  Walk& walk = *impl_->walk;
  std::call_once(walk.ruleset_once, [&] {
    walk.ruleset = UniqueFd(
        posix::MakeLandlockRuleset(abi, walk.mode == Mode::kClear ? walk.root_fd.get() : -1));
  });
  return walk.ruleset.valid() && posix::RestrictThread(walk.ruleset.get());
}

// rmdir takes an empty folder whatever descriptors are open on it.
bool FolderSession::RemovesFoldersHeldOpen() { return true; }

unsigned FolderSession::SuggestedThreads() const {
  if (impl_ == nullptr) return 1;
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  const int cores = sched_getaffinity(0, sizeof cpus, &cpus) == 0 ? CPU_COUNT(&cpus) : 1;
  if (cores <= 1) return 1;
  // A partition has no queue of its own: its disk's is one folder up. A
  // virtio disk says "rotational" whatever stores it (the driver never
  // learns), so there the flag tells nothing and is not taken for a seek.
  const std::string block = "/sys/dev/block/" + std::to_string(major(impl_->walk->mount.device)) +
                            ":" + std::to_string(minor(impl_->walk->mount.device));
  for (const char* disk : {"", "/.."}) {
    std::ifstream in(block + disk + "/queue/rotational");
    char flag = 0;
    if (!(in >> flag)) continue;
    char driver[256] = {};
    const ssize_t n =
        readlink((block + disk + "/device/driver").c_str(), driver, sizeof driver - 1);
    const std::string_view name(driver, n > 0 ? static_cast<std::size_t>(n) : 0);
    const bool virtual_disk = name.size() >= 10 && name.substr(name.size() - 10) == "virtio_blk";
    if (flag == '1' && !virtual_disk) return 1;
    break;
  }
  return static_cast<unsigned>(std::min(cores, 8));
}

bool FolderSession::Enumerate(const std::string& folder,
                              const std::function<void(const DirEntry&)>& visit, Report report) {
  return impl_ != nullptr && impl_->Enumerate(folder, visit, report);
}

bool FolderSession::ExamineEntry(const std::string& folder, DirEntry& entry) {
  return impl_ != nullptr && impl_->ExamineEntry(folder, entry);
}

// A directory's read position is an offset the file system keeps stable
// (tmpfs's offset map, ext4's and btrfs's hashes and indexes): taking out
// entries already read moves no other.
bool FolderSession::DeletesWhileListing() { return true; }

bool FolderSession::DeleteFile(const std::string& folder, const DirEntry& entry, int* error) {
  if (impl_ == nullptr) return Impl::Fail(error, EBADF);
  return impl_->DeleteFile(folder, entry, error);
}

bool FolderSession::RemoveFolder(const std::string& folder, int* error) {
  if (impl_ == nullptr) return Impl::Fail(error, EBADF);
  return impl_->RemoveFolder(folder, error);
}

int FolderSession::CheckDeleteFile(const std::string& folder, const DirEntry& entry) {
  return impl_ == nullptr ? EBADF : impl_->CheckDeleteFile(folder, entry);
}

int FolderSession::CheckRemoveFolder(const std::string& folder) {
  return impl_ == nullptr ? EBADF : impl_->CheckRemoveFolder(folder);
}

}  // namespace sweepling::platform
