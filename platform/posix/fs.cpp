// The descriptor-relative walker's sessions. Every folder below the root is
// reached from the root's descriptor one component at a time, through openat2
// (or openat with a check after it: walker.h), so that no whole path is ever
// handed to the kernel: a folder swapped for a symbolic link cannot lead
// outside the root, mount points are never entered, and depth is not limited
// by PATH_MAX. The folders a session knows and their descriptors are its
// FolderIndex.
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
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/in_use.h"
#include "platform/posix/deep_opener.h"
#include "platform/posix/file_util.h"
#include "platform/posix/folder_index.h"
#include "platform/posix/landlock.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/proc_file.h"
#include "platform/posix/temp_root_native.h"
#include "platform/posix/walker.h"

#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

namespace sweepling::platform {

using posix::MountIdentity;
using posix::OpenFolderBelow;
using posix::UniqueFd;

char PathSeparator() { return '/'; }

bool IsGoneError(int error) { return error == ENOENT; }

namespace {

using posix::FolderIndex;
constexpr std::uint32_t kNone = FolderIndex::kNone;
constexpr int kDescriptorWaits = 2000;  // milliseconds, at most, for a descriptor

// Whether this thread has confined itself (FolderSession::ConfineThread).
thread_local bool thread_confined = false;

std::size_t SoftDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 4096;
  return static_cast<std::size_t>(limit.rlim_cur);
}

// Grows the process's descriptor table, once, to hold `count` descriptors
// more than a few: `fd` is duplicated to the number past them and closed
// again. The kernel grows the table in steps as descriptors are opened, and
// each step taken while other threads share the table waits for an RCU grace
// period (several milliseconds each here, most of a walk of a few thousand
// folders); taken before the walk's threads start, the step waits for none.
void GrowDescriptorTable(int fd, std::size_t count) {
  const std::size_t top = std::min(count + 64, SoftDescriptorLimit() - 1);
  const int far = fcntl(fd, F_DUPFD_CLOEXEC, static_cast<int>(top));
  if (far >= 0) close(far);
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
  std::size_t budget = 2;               // folder descriptors all sessions may keep open together
  posix::MountsBelowRoot mounts_below;  // as the mount table listed them at the start
  std::atomic<std::size_t> sessions{0};
  std::mutex grant_lock;
  // The Landlock ruleset every thread of the walk that confines itself
  // takes on, made once, from the root's own descriptor.
  std::once_flag ruleset_once;
  UniqueFd ruleset;
  // Opens the deep folders of the confined threads (deep_opener.h); null
  // where the kernel's check of an open does not walk the path.
  std::unique_ptr<posix::DeepOpener> opener;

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
    GrowDescriptorTable(root_fd.get(), budget);
    ReadMounts();
    return true;
  }

  // One read of the mount table per walk, matched against the path the
  // root's descriptor has (the root as opened, whatever link led to it).
  void ReadMounts() {
    const std::string real = posix::DescriptorLink(root_fd.get());
    if (real.empty()) return;
    mounts_below = posix::MountsBelowRoot::From(proc::MountTable::ReadOwn().PointsBelow(real));
  }

  // What a preview's checks learnt of each folder (FolderFacts), by its path,
  // from the first check that needed them until the folder's own removal
  // check: its files and the folders in it are checked on any session of the
  // walk, and none of them looks at the folder again. The removal check comes
  // after every other check in the folder and takes its facts out. The paths
  // held are bounded (a chain of folders inside each other would hold bytes
  // that grow with the square of its depth): beyond the bound a folder's
  // facts are read where they are needed, as each session finds them.
  static constexpr std::size_t kFactsBytes = 256u << 10;
  struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept {
      return std::hash<std::string_view>{}(path);
    }
  };
  std::mutex facts_lock;
  std::unordered_map<std::string, posix::FolderFacts, PathHash, std::equal_to<>> facts_by_path;
  std::size_t facts_bytes = 0;  // of the paths facts_by_path holds

  bool KnownFacts(std::string_view folder, posix::FolderFacts& facts) {
    const std::lock_guard<std::mutex> guard(facts_lock);
    const auto known = facts_by_path.find(folder);
    if (known == facts_by_path.end()) return false;
    facts = known->second;
    return true;
  }
  void LearnFacts(std::string_view folder, const posix::FolderFacts& facts) {
    const std::lock_guard<std::mutex> guard(facts_lock);
    if (facts_bytes + folder.size() > kFactsBytes) return;
    if (facts_by_path.emplace(folder, facts).second) facts_bytes += folder.size();
  }
  bool TakeFacts(std::string_view folder, posix::FolderFacts& facts) {
    const std::lock_guard<std::mutex> guard(facts_lock);
    const auto known = facts_by_path.find(folder);
    if (known == facts_by_path.end()) return false;
    facts = known->second;
    facts_bytes -= known->first.size();
    facts_by_path.erase(known);
    return true;
  }

  // A folder that a mount elsewhere relies on (in_use.h) is kept like a
  // mount point: neither entered nor removed.
  bool HasPinned() const { return in_use != nullptr && in_use->pinned_folders() > 0; }
  bool Pinned(const FileId& id) const { return HasPinned() && in_use->IsPinnedFolder(id); }
};

struct FolderSession::Impl : posix::FolderOpener {
  // Counts the session among the walk's for as long as its index holds
  // descriptors: the index goes first.
  class Counted {
   public:
    explicit Counted(std::atomic<std::size_t>& sessions) : sessions_(sessions) { ++sessions_; }
    ~Counted() { --sessions_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

   private:
    std::atomic<std::size_t>& sessions_;
  };

  std::shared_ptr<Walk> walk;
  UniqueFd own_root;  // a session of its own reads the root through its own descriptor
  Counted counted;
  FolderIndex index;

  std::vector<char> buffer = std::vector<char>(64 * 1024);
  std::string name;  // one component, NUL-terminated for the kernel
  DirEntry entry;
  // What CheckDeleteFile learnt of the folder it asked about last.
  std::uint32_t facts_node = kNone;
  posix::FolderFacts facts;
  bool facts_known = false;
  // The look Enumerate took at the folder it listed last, with its mode and
  // owner, for the facts of the same folder.
  std::uint32_t looked_node = kNone;
  struct statx looked {};
  // Whether the folder listed last (with its mount points) has the sticky
  // bit, for ExamineEntry in the same folder.
  std::uint32_t sticky_node = kNone;
  bool node_sticky = false;

  Impl(std::shared_ptr<Walk> shared, int root_fd, UniqueFd own_root_fd)
      : walk(std::move(shared)),
        own_root(std::move(own_root_fd)),
        counted(walk->sessions),
        index(walk->root, root_fd, walk->mounts_below, walk->sessions, walk->budget, *this) {}
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  Mode mode() const { return walk->mode; }

  // Opens folder `n` from its parent's descriptor `parent_fd`. Running out
  // of descriptors closes cached ones and tries again: only a real refusal
  // makes a folder "cannot be opened". A folder of the user's own that
  // refuses is made reachable: for good in kClear mode, for the moment of the
  // open only in kRead mode.
  int OpenChild(std::uint32_t n, int parent_fd) override {
    const FolderIndex::Node& node = index.node(n);
    if (index.ListedMount(node.parent, node.name)) {
      errno = EXDEV;
      return -1;
    }
    name.assign(node.name);
    const bool deep = Deep(node);
    const auto open_once = [&](bool path_only) {
      for (int waits = 0;;) {
        const auto open = [&] {
          return OpenFolderBelow(parent_fd, name.c_str(), path_only, walk->mount, walk->method);
        };
        // An O_PATH open is not checked at all.
        const int fd = deep && !path_only ? walk->opener->Open(open) : open();
        if (fd >= 0 || (errno != EMFILE && errno != ENFILE)) return fd;
        const int error = errno;
        if (index.EvictOne(node.parent)) continue;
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
      if (fd < 0 || !walk->HasPinned() || !walk->Pinned(posix::IdOf(fd))) return fd;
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

  int OpenUp(std::uint32_t n, int child_fd) override {
    if (!Deep(index.node(n))) return FolderOpener::OpenUp(n, child_fd);
    return walk->opener->Open([&] { return FolderOpener::OpenUp(n, child_fd); });
  }

  // Whether this thread has `node` opened by the walk's opener.
  bool Deep(const FolderIndex::Node& node) const {
    return thread_confined && walk->opener != nullptr && node.depth >= posix::kDeepOpenDepth;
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
    const std::uint32_t n = index.Resolve(folder);
    if (n == kNone) return false;
    const int fd = index.FdOf(n);
    if (fd < 0) return false;
    const bool mounts = report == Report::kAllAndMountPoints || report == Report::kAllUnexamined;
    // Files are looked at later, by ExamineEntry, only where nothing needs
    // to be lent for the length of the listing.
    const bool defer = report == Report::kAllUnexamined && mode() == Mode::kClear;
    // Outside kClear mode one look at the folder itself, taken before
    // anything is lent, serves what follows: whether it lends itself
    // permission, its sticky bit, and a preview's checks of it (FactsOf).
    const bool lends = n != 0 && mode() != Mode::kClear && walk->euid != 0;
    bool looked_now = false;
    if (mode() != Mode::kClear && (lends || mounts)) {
      looked_now =
          statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MODE | STATX_UID, &looked) == 0;
      looked_node = looked_now ? n : kNone;
    }
    std::unique_lock<std::mutex> grant_lock;
    std::optional<ModeGrant> grant;
    if (n != 0 && mode() == Mode::kClear) {
      MakeOwnerAccessible(fd, false);
    } else if (lends && looked_now && looked.stx_uid == walk->euid &&
               (looked.stx_mode & (S_IRUSR | S_IXUSR)) != (S_IRUSR | S_IXUSR)) {
      // Examining the entries needs search permission for as long as the
      // listing lasts; a folder of the user's own has it only meanwhile.
      grant_lock = std::unique_lock<std::mutex>(walk->grant_lock);
      grant.emplace(fd, false, S_IRUSR | S_IXUSR, walk->euid);
    }

    // In a shared folder (the sticky bit) another user's entries are marked
    // as theirs.
    bool sticky = false;
    if (mounts) {
      if (mode() == Mode::kClear) {
        struct statx self {};
        sticky = statx(fd, "", AT_EMPTY_PATH | AT_STATX_DONT_SYNC, STATX_MODE, &self) == 0 &&
                 (self.stx_mode & S_ISVTX) != 0;
      } else {
        sticky = looked_now && (looked.stx_mode & S_ISVTX) != 0;
      }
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
        if (index.ListedMount(n, entry_name)) {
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
    const std::uint32_t n = index.Resolve(folder);
    if (n == kNone) return false;
    if (index.ListedMount(n, out.name)) {
      out = MountPoint(out.name.c_str(), FileId{}, out.type);
      return true;
    }
    errno = 0;
    const int fd = index.FdOf(n);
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
    const std::uint32_t n = index.Resolve(folder);
    if (n == kNone) return Fail(error, EINVAL);
    errno = 0;
    const int fd = index.FdOf(n);
    if (fd < 0) return Fail(error);
    // A name that became a folder fails here (EISDIR) and is left alone.
    return unlinkat(fd, file.name.c_str(), 0) == 0 || Fail(error);
  }

  bool RemoveFolder(const std::string& folder, int* error) {
    if (mode() != Mode::kClear) return Fail(error, EROFS);
    std::string_view child_name;
    const std::uint32_t parent = index.ParentOf(folder, child_name);
    if (parent == kNone) return Fail(error, EINVAL);
    if (index.ListedMount(parent, child_name)) return Fail(error, EXDEV);
    errno = 0;
    const int parent_fd = index.FdOf(parent);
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
    if (const std::uint32_t child = index.Child(parent, child_name, false); child != kNone)
      index.Forget(child);
    return true;
  }

  // What folder `n`, at `folder`, allows: kept for the folder asked about
  // last, whose files are asked about one after another, and for the walk
  // (Walk::facts_by_path). Read once, from the look its listing took where
  // this session listed it.
  const posix::FolderFacts* FactsOf(std::uint32_t n, std::string_view folder, int& error) {
    if (facts_known && facts_node == n) return &facts;
    facts_known = false;
    if (!walk->KnownFacts(folder, facts)) {
      errno = 0;
      const int fd = index.FdOf(n);
      if (fd < 0) {
        error = errno != 0 ? errno : EIO;
        return nullptr;
      }
      facts = looked_node == n ? posix::ReadFolderFacts(fd, looked, n != 0, walk->euid)
                               : posix::ReadFolderFacts(fd, n != 0, walk->euid);
      walk->LearnFacts(folder, facts);
    }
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
    const std::uint32_t n = index.Resolve(folder);
    if (n == kNone) return EINVAL;
    int error = 0;
    const posix::FolderFacts* in = FactsOf(n, folder, error);
    if (in == nullptr) return error;
    std::uint32_t owner = walk->euid;
    if (in->sticky && walk->euid != 0 && in->owner != walk->euid) {
      // Only the sticky rule needs the entry's owner, and only in a folder
      // of someone else's: asked for it alone.
      struct statx sx {};
      errno = 0;
      const int fd = index.FdOf(n);
      if (fd < 0) return errno != 0 ? errno : EIO;
      error = StatEntry(n, fd, file.name.c_str(), STATX_UID, sx);
      if (error != 0) return error;
      owner = sx.stx_uid;
    }
    return posix::PredictUnlink(*in, owner, file.fixed, walk->euid);
  }

  int CheckRemoveFolder(const std::string& folder) {
    std::string_view child_name;
    const std::uint32_t parent = index.ParentOf(folder, child_name);
    if (parent == kNone) return EINVAL;
    if (index.ListedMount(parent, child_name)) return EXDEV;
    int error = 0;
    const std::string_view parent_path =
        std::string_view(folder).substr(0, folder.size() - child_name.size() - 1);
    const posix::FolderFacts* in = FactsOf(parent, parent_path, error);
    if (in == nullptr) return error;
    // Its own owner and flags, where a check of what it holds read them.
    if (posix::FolderFacts own; walk->TakeFacts(folder, own))
      return posix::PredictUnlink(*in, own.owner, own.fixed, walk->euid);
    errno = 0;
    const int parent_fd = index.FdOf(parent);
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
  impl_ = std::make_unique<Impl>(walk, walk->root_fd.get(), UniqueFd());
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
  const int root_fd = fd.get();
  other->impl_ = std::make_unique<Impl>(impl_->walk, root_fd, std::move(fd));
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
    // From ABI 3 on every open walks the path (the truncate right). Started
    // here, by a thread that has not confined itself yet, the opener is free.
    if (walk.ruleset.valid() && abi >= 3) {
      try {
        walk.opener = std::make_unique<posix::DeepOpener>();
      } catch (const std::system_error&) {
        // No thread to be had: each thread opens its own folders.
      }
    }
  });
  if (!walk.ruleset.valid() || !posix::RestrictThread(walk.ruleset.get())) return false;
  thread_confined = true;
  return true;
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
  posix::ProcLineReader reader(64);
  for (const char* disk : {"", "/.."}) {
    char flag = 0;
    reader.ForEachLine(AT_FDCWD, (block + disk + "/queue/rotational").c_str(),
                       [&flag](std::string_view line) {
                         const std::size_t at = line.find_first_not_of(" \t\r\v\f");
                         if (at != std::string_view::npos) flag = line[at];
                         return flag == 0;
                       });
    if (flag == 0) continue;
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
