// The descriptor-relative walker. Every folder below the root is reached from
// the root's descriptor one component at a time, through openat2 (or openat
// with a check after it), so that no whole path is ever handed to the kernel:
// a folder swapped for a symbolic link cannot lead outside the root, mount
// points are never entered, and depth is not limited by PATH_MAX.
#include "platform/fs.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/in_use.h"
#include "platform/posix/temp_root_native.h"
#include "platform/posix/walker.h"

#ifndef SYS_fchmodat2
#define SYS_fchmodat2 452
#endif

namespace sweepling::platform {

namespace posix {

namespace {

constexpr int kFolderFlags = O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
constexpr unsigned kLookupFlags = AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT;

std::uint64_t DeviceOf(const struct statx& sx) {
  return makedev(sx.stx_dev_major, sx.stx_dev_minor);
}

bool IsOneComponent(const char* name) {
  return name[0] != '\0' && std::strchr(name, '/') == nullptr && std::strcmp(name, ".") != 0 &&
         std::strcmp(name, "..") != 0;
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
  if (statx(fd.get(), "", AT_EMPTY_PATH, STATX_TYPE | STATX_INO | STATX_MNT_ID, &after) != 0) {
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
  // capabilities, a read-only mount), through the descriptor's own name so
  // that nothing is looked up again.
  const std::string self = "/proc/self/fd/" + std::to_string(dir_fd);
  if (faccessat(AT_FDCWD, self.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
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

}  // namespace posix

using posix::MountIdentity;
using posix::OpenFolderBelow;
using posix::UniqueFd;

char PathSeparator() { return '/'; }

struct FolderSession::Impl {
  // One open folder of the cached chain: the component that ends at `end`
  // in `chain_path`. Far from the deep end only every kCheckpoint-th
  // descriptor stays open, so very deep trees do not run out of descriptors.
  struct Link {
    UniqueFd fd;
    std::size_t end = 0;
  };
  static constexpr std::size_t kWindow = 96;
  static constexpr std::size_t kCheckpoint = 32;

  std::string root;
  Mode mode = Mode::kRead;
  const InUseSnapshot* in_use = nullptr;
  UniqueFd root_fd;
  MountIdentity mount;
  posix::OpenMethod method = posix::OpenMethod::kOpenat2;
  uid_t euid = 0;

  std::string chain_path;  // relative to the root, components joined by '/'
  std::vector<Link> chain;
  std::size_t trimmed = 0;  // chain[0, trimmed) holds checkpoints only

  std::vector<char> buffer = std::vector<char>(64 * 1024);
  std::unordered_map<std::string, std::string> kept_names;  // folder -> NUL-ended names
  std::string name;  // one component, NUL-terminated for the kernel
  DirEntry entry;
  // What CheckDeleteFile learnt of the folder it asked about last.
  std::string facts_folder;
  posix::FolderFacts facts;
  bool facts_known = false;

  bool Open() {
    return Adopt(UniqueFd(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK)));
  }

  // Takes `fd`, the root's descriptor, as the session's own.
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
    return true;
  }

  // Gives the owner read, write and search permission on a folder of the
  // user's own that lacks any of them. `fd` may be an O_PATH descriptor.
  void MakeOwnerAccessible(int fd, bool path_only) const {
    struct statx sx {};
    if (statx(fd, "", AT_EMPTY_PATH, STATX_TYPE | STATX_MODE | STATX_UID, &sx) != 0) return;
    if (!S_ISDIR(sx.stx_mode) || sx.stx_uid != euid || (sx.stx_mode & S_IRWXU) == S_IRWXU) return;
    const mode_t wanted = static_cast<mode_t>((sx.stx_mode & 07777) | S_IRWXU);
    if (!path_only) {
      fchmod(fd, wanted);
      return;
    }
    if (syscall(SYS_fchmodat2, fd, "", wanted, AT_EMPTY_PATH) == 0) return;
    // Older kernels: the descriptor's own /proc entry names exactly the
    // folder it holds, so this cannot be redirected by a link.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    chmod(self.c_str(), wanted);
  }

  // Opens one component below `parent`. In kClear mode a folder of the
  // user's own that refuses to be read is given owner permissions first.
  int OpenComponent(int parent) {
    int fd = OpenFolderBelow(parent, name.c_str(), false, mount, method);
    if (fd < 0 && errno == EACCES && mode == Mode::kClear) {
      UniqueFd path_fd(OpenFolderBelow(parent, name.c_str(), true, mount, method));
      if (path_fd.valid()) {
        MakeOwnerAccessible(path_fd.get(), true);
        fd = OpenFolderBelow(parent, name.c_str(), false, mount, method);
      } else {
        errno = EACCES;
      }
    }
    return fd;
  }

  void Truncate(std::size_t depth) {
    if (chain.size() > depth) chain.resize(depth);
    chain_path.resize(depth == 0 ? 0 : chain[depth - 1].end);
    if (trimmed > depth) trimmed = depth;
  }

  int ParentFdOf(std::size_t index) const {
    return index == 0 ? root_fd.get() : chain[index - 1].fd.get();
  }

  // Reopens chain[index] (closed by Trim) from its nearest open ancestor.
  bool Reopen(std::size_t index) {
    std::size_t first = index;
    while (first > 0 && !chain[first - 1].fd.valid()) --first;
    for (std::size_t i = first; i <= index; ++i) {
      if (chain[i].fd.valid()) continue;
      const std::size_t begin = i == 0 ? 0 : chain[i - 1].end + 1;
      name.assign(chain_path, begin, chain[i].end - begin);
      chain[i].fd = UniqueFd(OpenComponent(ParentFdOf(i)));
      if (!chain[i].fd.valid()) {
        Truncate(i);
        return false;
      }
    }
    return true;
  }

  void Trim() {
    if (chain.size() <= kWindow) return;
    const std::size_t limit = chain.size() - kWindow;
    for (std::size_t i = trimmed; i < limit; ++i) {
      if ((i + 1) % kCheckpoint != 0) chain[i].fd.Reset();
    }
    if (limit > trimmed) trimmed = limit;
  }

  // The descriptor of `folder` (the root, or a path below it), walking from
  // the longest cached prefix. Sets `depth` to its number of components.
  // -1 when it cannot be reached.
  int Resolve(std::string_view folder, std::size_t& depth) {
    depth = 0;
    if (folder.size() == root.size() && folder == root) return root_fd.get();
    if (folder.size() <= root.size() + 1 || folder.compare(0, root.size(), root) != 0 ||
        folder[root.size()] != '/') {
      return -1;
    }
    const std::string_view rel = folder.substr(root.size() + 1);

    // How many cached components the new path shares.
    std::size_t common = 0;
    const std::size_t limit = rel.size() < chain_path.size() ? rel.size() : chain_path.size();
    while (common < limit && rel[common] == chain_path[common]) ++common;
    std::size_t keep = chain.size();
    while (keep > 0) {
      const std::size_t end = chain[keep - 1].end;
      if (end < common || (end == common && (end == rel.size() || rel[end] == '/'))) break;
      --keep;
    }
    Truncate(keep);
    if (keep > 0 && !chain[keep - 1].fd.valid() && !Reopen(keep - 1)) return -1;

    std::size_t begin = keep == 0 ? 0 : chain[keep - 1].end + 1;
    while (begin <= rel.size()) {
      if (begin == rel.size()) break;  // only when keep covered it all
      std::size_t end = rel.find('/', begin);
      if (end == std::string_view::npos) end = rel.size();
      if (end == begin) return -1;  // an empty component is no name
      name.assign(rel.data() + begin, end - begin);
      const int fd = OpenComponent(ParentFdOf(chain.size()));
      if (fd < 0) return -1;
      chain.push_back(Link{UniqueFd(fd), end});
      chain_path.assign(rel.data(), end);
      begin = end + 1;
    }
    if (chain.empty() || chain.back().end != rel.size()) return -1;
    Trim();
    depth = chain.size();
    return chain.back().fd.get();
  }

  bool Enumerate(const std::string& folder, const std::function<void(const DirEntry&)>& visit,
                 Report report) {
    std::size_t depth = 0;
    const int fd = Resolve(folder, depth);
    if (fd < 0) return false;
    if (mode == Mode::kClear && depth > 0) MakeOwnerAccessible(fd, false);

    // A read-only walk that listed a folder for its sub-folders (the scan
    // collects folders, then counts files) reads the same names again at
    // once; reading a large folder costs about as much as examining its
    // entries, so the names are kept for that second read, and only for it.
    const bool keep_names = mode != Mode::kClear && report == Report::kFolders;
    const bool mounts = report == Report::kAllAndMountPoints;
    if (mode != Mode::kClear && report != Report::kFolders) {
      if (auto kept = kept_names.find(folder); kept != kept_names.end()) {
        const std::string names = std::move(kept->second);
        kept_names.erase(kept);
        for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
          if (Examine(fd, names.c_str() + at, mounts)) visit(entry);
        }
        return true;
      }
    }
    std::string* names = keep_names ? &kept_names[folder] : nullptr;
    if (names != nullptr) names->clear();

    // A cached descriptor may have been read before.
    if (lseek(fd, 0, SEEK_SET) != 0) return false;
    for (;;) {
      const long n = syscall(SYS_getdents64, fd, buffer.data(), buffer.size());
      if (n <= 0) break;
      for (long offset = 0; offset < n;) {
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
        if (names != nullptr) names->append(entry_name).push_back('\0');
        if (report == Report::kFolders) {
          // The type the folder itself records spares one statx per file;
          // only folders, and entries of unknown type, are examined.
          const unsigned char type =
              static_cast<unsigned char>(record[offsetof(struct dirent64, d_type)]);
          if (type != DT_DIR && type != DT_UNKNOWN) continue;
        }
        if (Examine(fd, entry_name, mounts)) visit(entry);
      }
    }
    return true;
  }

  // A folder that a mount elsewhere relies on (in_use.h): it counts as a
  // mount point, neither entered nor removed.
  bool IsPinnedFolder(const struct statx& sx) const {
    return in_use != nullptr && S_ISDIR(sx.stx_mode) &&
           in_use->IsPinnedFolder(FileId{posix::DeviceOf(sx), sx.stx_ino});
  }

  // Fills `entry` from one statx; false for an entry that vanished, cannot be
  // examined, or is a mount point or a pinned folder (unless `mounts` asks
  // for those).
  bool Examine(int dir_fd, const char* entry_name, bool mounts) {
    struct statx sx {};
    if (statx(dir_fd, entry_name, posix::kLookupFlags,
              STATX_TYPE | STATX_MODE | STATX_UID | STATX_SIZE | STATX_INO | STATX_MNT_ID,
              &sx) != 0) {
      return false;
    }
    entry.mount_point = false;
    if (posix::OnOtherMount(sx, mount) || IsPinnedFolder(sx)) {
      if (!mounts) return false;
      entry.name.assign(entry_name);
      entry.attributes = 0;
      entry.size = 0;
      entry.id = FileId{posix::DeviceOf(sx), sx.stx_ino};
      entry.type = S_ISDIR(sx.stx_mode) ? EntryType::kFolder : EntryType::kOther;
      entry.fixed = false;
      entry.mount_point = true;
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
    if ((sx.stx_mode & S_IWUSR) == 0) attributes |= kAttrReadOnly;
    if (entry_name[0] == '.') attributes |= kAttrHidden;
    entry.name.assign(entry_name);
    entry.attributes = attributes;
    entry.size = size;
    entry.id = FileId{posix::DeviceOf(sx), sx.stx_ino};
    entry.fixed = (sx.stx_attributes & sx.stx_attributes_mask &
                   (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
    return true;
  }

  // Sets `error` (when given) from errno, or to `code` where no call failed.
  static bool Fail(int* error, int code = 0) {
    if (error != nullptr) *error = code != 0 ? code : (errno != 0 ? errno : EIO);
    return false;
  }

  bool DeleteFile(const std::string& folder, const DirEntry& file, int* error) {
    if (mode != Mode::kClear) return Fail(error, EROFS);
    if ((file.attributes & kAttrDirectory) != 0) return Fail(error, EISDIR);
    if (file.name.empty() || file.name.find('/') != std::string::npos) return Fail(error, EINVAL);
    if (in_use != nullptr && in_use->Contains(file.id)) return Fail(error, EBUSY);
    std::size_t depth = 0;
    errno = 0;
    const int fd = Resolve(folder, depth);
    if (fd < 0) return Fail(error);
    // A name that became a folder fails here (EISDIR) and is left alone.
    return unlinkat(fd, file.name.c_str(), 0) == 0 || Fail(error);
  }

  // The parent's descriptor and the folder's name in `name`; -1 for the root
  // and for paths not formed from it.
  int ParentOf(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    if (folder == root || slash == std::string::npos || slash < root.size() ||
        slash + 1 == folder.size()) {
      errno = EINVAL;
      return -1;
    }
    std::size_t depth = 0;
    errno = 0;
    const int parent = Resolve(std::string_view(folder).substr(0, slash), depth);
    if (parent < 0) return -1;
    Truncate(depth);  // the folder's own descriptor, if cached, goes now
    name.assign(folder, slash + 1);
    return parent;
  }

  bool RemoveFolder(const std::string& folder, int* error) {
    if (mode != Mode::kClear) return Fail(error, EROFS);
    const int parent = ParentOf(folder);
    if (parent < 0) return Fail(error);
    struct statx sx {};
    if (statx(parent, name.c_str(), posix::kLookupFlags, STATX_TYPE | STATX_INO | STATX_MNT_ID,
              &sx) != 0) {
      return Fail(error);
    }
    if (!S_ISDIR(sx.stx_mode)) return Fail(error, ENOTDIR);
    if (posix::OnOtherMount(sx, mount) || IsPinnedFolder(sx)) return Fail(error, EXDEV);
    if (in_use != nullptr && in_use->Contains(FileId{posix::DeviceOf(sx), sx.stx_ino}))
      return Fail(error, EBUSY);
    return unlinkat(parent, name.c_str(), AT_REMOVEDIR) == 0 || Fail(error);
  }

  // What the folder last asked about allows; its files are asked about one
  // after another.
  const posix::FolderFacts* FactsOf(const std::string& folder, int& error) {
    if (facts_known && facts_folder == folder) return &facts;
    facts_known = false;
    std::size_t depth = 0;
    errno = 0;
    const int fd = Resolve(folder, depth);
    if (fd < 0) {
      error = errno != 0 ? errno : EIO;
      return nullptr;
    }
    facts = posix::ReadFolderFacts(fd, depth > 0, euid);
    facts_folder = folder;
    facts_known = true;
    return &facts;
  }

  int CheckDeleteFile(const std::string& folder, const DirEntry& file) {
    if (file.name.empty() || file.name.find('/') != std::string::npos) return EINVAL;
    if ((file.attributes & kAttrDirectory) != 0) return EISDIR;
    int error = 0;
    const posix::FolderFacts* in = FactsOf(folder, error);
    if (in == nullptr) return error;
    std::uint32_t owner = euid;
    if (in->sticky && euid != 0) {
      // Only the sticky rule needs the entry's owner: asked for it alone.
      struct statx sx {};
      std::size_t depth = 0;
      errno = 0;
      const int fd = Resolve(folder, depth);
      if (fd < 0 || statx(fd, file.name.c_str(), posix::kLookupFlags, STATX_UID, &sx) != 0) {
        return errno != 0 ? errno : EIO;
      }
      owner = sx.stx_uid;
    }
    return posix::PredictUnlink(*in, owner, file.fixed, euid);
  }

  int CheckRemoveFolder(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    if (folder == root || slash == std::string::npos || slash < root.size()) return EINVAL;
    int error = 0;
    const posix::FolderFacts* in = FactsOf(folder.substr(0, slash), error);
    if (in == nullptr) return error;
    const int parent = ParentOf(folder);
    if (parent < 0) return errno != 0 ? errno : EIO;
    struct statx sx {};
    if (statx(parent, name.c_str(), posix::kLookupFlags, STATX_TYPE | STATX_UID, &sx) != 0) {
      return errno;
    }
    if (!S_ISDIR(sx.stx_mode)) return ENOTDIR;
    const bool fixed = (sx.stx_attributes & sx.stx_attributes_mask &
                        (STATX_ATTR_IMMUTABLE | STATX_ATTR_APPEND)) != 0;
    return posix::PredictUnlink(*in, sx.stx_uid, fixed, euid);
  }
};

FolderSession::FolderSession(const std::string& root, Mode mode, const InUseSnapshot* in_use)
    : impl_(std::make_unique<Impl>()) {
  impl_->root = root;
  impl_->mode = mode;
  impl_->in_use = in_use;
  if (!impl_->Open()) impl_.reset();
}

FolderSession::FolderSession(TempRoot&& root, Mode mode, const InUseSnapshot* in_use)
    : impl_(std::make_unique<Impl>()) {
  impl_->root = root.path();
  impl_->mode = mode;
  impl_->in_use = in_use;
  const std::unique_ptr<TempRoot::Native> native = root.TakeNative();
  if (native == nullptr || !impl_->Adopt(std::move(native->fd))) impl_.reset();
}

FolderSession::~FolderSession() = default;

bool FolderSession::IsOpen() const { return impl_ != nullptr; }

bool FolderSession::Enumerate(const std::string& folder,
                              const std::function<void(const DirEntry&)>& visit, Report report) {
  return impl_ != nullptr && impl_->Enumerate(folder, visit, report);
}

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
