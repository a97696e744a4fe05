// What other programs hold, read from /proc.
//
// Linux lets a file be unlinked while a program has it open, mapped, as its
// working folder, or bound as a socket; the program then carries on with a
// name that no longer exists (an X authority file, an ssh-agent or tmux
// socket, a build's working folder). The clear asks this snapshot first, so
// that such entries stay, as they would on a platform that refuses.
//
// Beyond processes' own files, three more holders count: a folder that any
// mount namespace shows somewhere else (the source of a bind mount: a
// container's volume, a service's private temporary folder) is pinned, and
// the clear treats it as a mount point; the backing file of a loop device and
// an active swap file stay, since the kernel holds them without any process
// having them open.
//
// The scan must never fail a clear or hang it. Processes come and go while it
// runs and many cannot be read by an ordinary user; every failure therefore
// just leaves that part out. No call may wait on a file system: statx always
// carries AT_STATX_DONT_SYNC (cached attributes, so a dead network mount
// answers from its cache) and AT_NO_AUTOMOUNT, and the only paths looked up
// by name are ones below the root, which the clear is about to walk anyway.
// Those are looked up from the root's descriptor and never cross into another
// mount (mount points known from this namespace's mountinfo are stepped
// around by name first, and openat2 refuses any other crossing), so that a
// dead FUSE or network mount below the root is never asked anything. Mount
// tables are only ever read as text.
#include "platform/in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/loop.h>
#include <linux/openat2.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <unordered_set>
#include <vector>

#include "platform/posix/file_util.h"
#include "platform/posix/in_use_parse.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/proc_file.h"
#include "platform/system.h"

namespace sweepling::platform {

namespace {

constexpr int kStatxFlags = AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;

using posix::UniqueFd;

std::optional<FileId> StatxId(int dir_fd, const char* name, int flags) {
  struct statx stx;
  if (::statx(dir_fd, name, flags | kStatxFlags, STATX_INO, &stx) != 0) return std::nullopt;
  return FileId{makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino};
}

bool IsNumber(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

// An X server's display lock in /tmp: ".X" and the display's number, then
// "-lock".
bool IsDisplayLockName(const char* name) {
  if (std::strncmp(name, ".X", 2) != 0) return false;
  const char* digits = name + 2;
  const char* end = digits;
  while (*end >= '0' && *end <= '9') ++end;
  return end != digits && std::strcmp(end, "-lock") == 0;
}

class Scanner {
 public:
  Scanner(InUseSnapshot& out, const std::string& root)
      : out_(out), root_fd_(::open(root.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {
    // Filtering by device: the clear never leaves the root's file system (a
    // mount point or a device other than the root's is neither entered nor
    // removed), so every entry it asks about carries the root's device. Pairs
    // on any other device (libraries under /usr, sockets, pipes, the /proc
    // and /dev objects every process holds) can never match; dropping them
    // early keeps the set to the few that matter. When the root cannot be
    // examined nothing is filtered: the clear will not get far anyway.
    // Nothing lies below such a root either, so no path is looked up.
    struct statx stx;
    if (root_fd_.valid() && ::statx(root_fd_.get(), "", AT_EMPTY_PATH | kStatxFlags,
                                    STATX_INO | STATX_MNT_ID, &stx) == 0) {
      root_device_ = makedev(stx.stx_dev_major, stx.stx_dev_minor);
      if ((stx.stx_mask & STATX_MNT_ID) != 0) root_mount_id_ = stx.stx_mnt_id;
      // Paths in /proc and /sys are spelled as the kernel resolved them, so
      // a root reached through a symbolic link (TMPDIR=/tmp pointing
      // elsewhere) is matched by both its spellings.
      root_spellings_.push_back(root);
      if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(root.c_str(), nullptr),
                                                           &std::free);
          real != nullptr) {
        real_root_ = real.get();
        if (root != real_root_) root_spellings_.push_back(real_root_);
      }
    }
    dents_.resize(32 * 1024);
  }

  // A scanner for a share of the processes, adding to `out`, that knows
  // what `base` has learnt of the root and of this namespace's mounts.
  Scanner(const Scanner& base, InUseSnapshot& out)
      : out_(out),
        root_fd_(base.root_fd_.valid() ? ::fcntl(base.root_fd_.get(), F_DUPFD_CLOEXEC, 0) : -1),
        root_device_(base.root_device_),
        root_mount_id_(base.root_mount_id_),
        real_root_(base.real_root_),
        root_spellings_(base.root_spellings_),
        root_mount_device_(base.root_mount_device_),
        root_inside_(base.root_inside_),
        own_mounts_below_root_(base.own_mounts_below_root_),
        namespace_keys_(base.namespace_keys_),
        first_mounts_(base.first_mounts_),
        own_root_(base.own_root_),
        own_program_(base.own_program_),
        looked_up_(base.looked_up_),
        without_openat2_(base.without_openat2_) {
    dents_.resize(32 * 1024);
  }

  void Run() {
    const UniqueFd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.valid()) return;
    const std::string self = std::to_string(::getpid());
    // Names are copied out before scanning each process: dents_ is reused
    // for the process's fd folder.
    std::vector<std::string> pids;
    ForEachName(proc.get(), [&](const char* name) {
      if (IsNumber(name) && self != name) pids.emplace_back(name);
    });
    ReadOwnMounts(proc.get());
    own_program_ = StatxId(proc.get(), "self/exe", 0);
    ScanProcesses(proc.get(), pids);
    // A bound socket's holder is not named in /proc/net/unix.
    holder_ = 0;
    ScanUnixSockets(proc.get());
    ScanLoopDevices();
    ScanSwapFiles(proc.get());
    ScanDisplayLocks(proc.get());
  }

 private:
  // What a lookup below the root found.
  struct Found {
    FileId id;
    bool folder = false;
  };

  void AddIfRelevant(const FileId& id) {
    if (!root_device_ || id.device == *root_device_) out_.Add(id, holder_);
  }

  // `path` relative to the root when it lies strictly below it in one of the
  // root's spellings.
  std::optional<std::string_view> BelowRoot(std::string_view path) const {
    for (std::string_view spelling : root_spellings_) {
      while (!spelling.empty() && spelling.back() == '/') spelling.remove_suffix(1);
      if (proc::IsBelow(path, spelling)) return path.substr(spelling.size() + 1);
    }
    return std::nullopt;
  }

  // Looks up `relative` (below the root) from the root's descriptor without
  // ever entering another mount: a path that reaches a mount point of this
  // namespace on the way (so the clear never walks there either) gives
  // nothing, and so does one through a symbolic link.
  std::optional<Found> LookUpBelowRoot(std::string_view relative) {
    if (!root_fd_.valid() || relative.empty() || relative.front() == '/') return std::nullopt;
    // Mount points by name first: crossing onto an automount point would
    // trigger it, and with openat2 missing only this check keeps the lookup
    // off other file systems.
    if (!own_mounts_below_root_.empty()) {
      for (std::size_t end = relative.find('/');; end = relative.find('/', end + 1)) {
        if (own_mounts_below_root_.count(std::string(relative.substr(0, end))) != 0) {
          return std::nullopt;
        }
        if (end == std::string_view::npos) break;
      }
    }
    path_.assign(relative);
    struct statx stx;
    if (!without_openat2_) {
      open_how how{};
      how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
      how.resolve = RESOLVE_BENEATH | RESOLVE_NO_XDEV | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
      const UniqueFd found(static_cast<int>(
          ::syscall(SYS_openat2, root_fd_.get(), path_.c_str(), &how, sizeof how)));
      if (found.valid()) {
        if (::statx(found.get(), "", AT_EMPTY_PATH | kStatxFlags, STATX_TYPE | STATX_INO, &stx) !=
            0) {
          return std::nullopt;
        }
        return Found{FileId{makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino},
                     S_ISDIR(stx.stx_mode)};
      }
      if (errno != ENOSYS) return std::nullopt;
      without_openat2_ = true;
    }
    if (::statx(root_fd_.get(), path_.c_str(), AT_SYMLINK_NOFOLLOW | kStatxFlags,
                STATX_TYPE | STATX_INO, &stx) != 0) {
      return std::nullopt;
    }
    return Found{FileId{makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino},
                 S_ISDIR(stx.stx_mode)};
  }

  // A path below the root that something holds, looked up by name (the link
  // itself when it is one). Relative paths are bound elsewhere.
  void AddPathBelowRoot(std::string_view path) {
    if (path.empty() || path.front() != '/') return;
    if (const std::optional<std::string_view> relative = BelowRoot(path)) {
      if (const std::optional<Found> found = LookUpBelowRoot(*relative)) AddIfRelevant(found->id);
    }
  }

  template <typename Visit>
  void ForEachName(int dir_fd, Visit&& visit) {
    for (;;) {
      const ssize_t got = ::getdents64(dir_fd, dents_.data(), dents_.size());
      if (got <= 0) return;
      for (ssize_t at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const struct dirent64*>(dents_.data() + at);
        visit(entry->d_name);
        at += entry->d_reclen;
      }
    }
  }

  // Reading the processes is most of a snapshot's time (some 25 to 45 ms
  // for 300 to 400 processes): on a machine of several processors,
  // consecutive shares of them are read on threads of their own, each into
  // a snapshot of its own, and merged in order, so that every id keeps the
  // first holder met. A share holds a few descriptors at a time (its root,
  // the process, its fd folder, a file being read), and a scan short of
  // descriptors would skip the processes it could not open: shares are made
  // only where the descriptor limit leaves plenty of room for each.
  void ScanProcesses(int proc_fd, const std::vector<std::string>& pids) {
    constexpr std::size_t kMostShares = 8;
    constexpr std::size_t kProcessesPerShare = 32;
    constexpr rlim_t kDescriptorsPerShare = 64;
    rlimit descriptors{};
    const rlim_t room = ::getrlimit(RLIMIT_NOFILE, &descriptors) == 0 ? descriptors.rlim_cur : 0;
    const std::size_t shares = std::min<std::size_t>(
        {kMostShares, UsableProcessors(), pids.size() / kProcessesPerShare,
         static_cast<std::size_t>(std::min<rlim_t>(room / kDescriptorsPerShare, kMostShares))});
    if (shares < 2) {
      for (const std::string& pid : pids) ScanProcess(proc_fd, pid.c_str());
      return;
    }
    const std::size_t each = (pids.size() + shares - 1) / shares;
    std::vector<InUseSnapshot> found(shares);
    const auto scan_share = [&](std::size_t share) {
      try {
        Scanner scanner(*this, found[share]);
        const std::size_t end = std::min(pids.size(), (share + 1) * each);
        for (std::size_t i = share * each; i < end; ++i) {
          scanner.ScanProcess(proc_fd, pids[i].c_str());
        }
      } catch (...) {
        // Only memory can run out here; what was gathered still protects.
      }
    };
    std::vector<std::thread> threads;
    threads.reserve(shares - 1);
    std::size_t started = 1;
    try {
      for (; started < shares; ++started) threads.emplace_back(scan_share, started);
    } catch (const std::system_error&) {
      // No more threads to be had: the rest are read here.
    }
    scan_share(0);
    for (std::size_t share = started; share < shares; ++share) scan_share(share);
    for (std::thread& thread : threads) thread.join();
    for (const InUseSnapshot& share : found) out_.Merge(share);
  }

  void ScanProcess(int proc_fd, const char* pid) {
    // Everything below goes through this one descriptor, so a process that
    // ends mid-scan makes the remaining calls fail rather than read a new
    // process that took over its number.
    const UniqueFd process(::openat(proc_fd, pid, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!process.valid()) return;
    holder_ = static_cast<std::uint32_t>(std::strtoul(pid, nullptr, 10));
    if (const std::optional<FileId> id = StatxId(process.get(), "cwd", 0)) AddIfRelevant(*id);
    const std::optional<FileId> root = StatxId(process.get(), "root", 0);
    if (root) AddIfRelevant(*root);
    // Another run of this very program holds folders open only to walk them
    // (its statistics, its clear), never to work in them: were they kept,
    // clears running at once would each keep what the others were reading,
    // and leave it all behind. What else it holds counts as anyone's does.
    const bool same_program = own_program_ && StatxId(process.get(), "exe", 0) == own_program_;
    ScanDescriptors(process.get(), same_program);
    ScanMaps(process.get());
    ScanMounts(process.get(), root);
  }

  // `skip_folders`: leaves out the folders the process holds open.
  void ScanDescriptors(int process_fd, bool skip_folders) {
    const UniqueFd fds(::openat(process_fd, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fds.valid()) return;
    // One statx through each magic link reaches the open object itself; it
    // is cheaper than reading fdinfo (open, read, close, and it gives a mount
    // id rather than the device). Sockets, pipes and anonymous inodes answer
    // too, on devices of their own that the filter drops.
    ForEachName(fds.get(), [&](const char* name) {
      if (name[0] == '.') return;
      struct statx stx;
      if (::statx(fds.get(), name, kStatxFlags, STATX_TYPE | STATX_INO, &stx) != 0) return;
      if (skip_folders && S_ISDIR(stx.stx_mode)) return;
      AddIfRelevant(FileId{makedev(stx.stx_dev_major, stx.stx_dev_minor), stx.stx_ino});
    });
  }

  void ScanMaps(int process_fd) {
    FileId last;
    lines_.ForEachLine(process_fd, "maps", [&](std::string_view line) {
      const std::optional<proc::MapsLine> mapping = proc::ParseMapsLine(line);
      if (!mapping || mapping->inode == 0) return true;
      const FileId id{mapping->device, mapping->inode};
      if (id == last) return true;  // one file usually spans several lines in a row
      last = id;
      if (!root_device_ || id.device == *root_device_) {
        out_.Add(id, holder_);
      } else {
        // Some file systems show another device here than statx reports for
        // the same file (btrfs gives the superblock's, statx the
        // subvolume's), so a mapping of a file below the root that does not
        // match is looked up by its path.
        AddPathBelowRoot(mapping->path);
      }
      return true;
    });
  }

  // A socket file is not what its owner holds open (the descriptor names the
  // socket object), so the bound paths are the only way to find it.
  void ScanUnixSockets(int proc_fd) {
    lines_.ForEachLine(proc_fd, "net/unix", [&](std::string_view line) {
      AddPathBelowRoot(proc::ParseUnixSocketPath(line));
      return true;
    });
  }

  // This namespace's mount table tells where the root lies in its file
  // system (what other namespaces' sources are compared with) and which
  // mount points lie below it (what lookups step around).
  void ReadOwnMounts(int proc_fd) {
    if (real_root_.empty()) return;
    const proc::MountTable table = proc::MountTable::ReadOwn();
    // The root's own mount: the one statx names, else the deepest mount
    // point at or above the root (the later of two at one place is on top).
    const proc::Mount* best = nullptr;
    for (const proc::Mount& mount : table.mounts()) {
      if (const std::optional<std::string_view> below = BelowRoot(mount.point)) {
        own_mounts_below_root_.emplace(*below);
        continue;
      }
      if (mount.point != real_root_ && !proc::IsBelow(real_root_, mount.point)) continue;
      const bool named = root_mount_id_ && mount.mount_id == *root_mount_id_;
      const bool best_named = best && root_mount_id_ && best->mount_id == *root_mount_id_;
      if (best_named && !named) continue;
      if (!named && best && mount.point.size() < best->point.size()) continue;
      best = &mount;
    }
    if (best == nullptr) return;
    // The root's path inside the file system: the mount's own root joined
    // with the rest of the root's path below the mount point.
    std::string inside = best->root;
    if (inside == "/") inside.clear();
    inside.append(real_root_, best->point == "/" ? 0 : best->point.size());
    while (inside.size() > 1 && inside.back() == '/') inside.pop_back();
    if (inside.empty()) inside = "/";
    root_mount_device_ = best->device;
    root_inside_ = inside;
    // The other processes of this namespace show the same table.
    own_root_ = StatxId(proc_fd, "self/root", 0);
    if (const std::optional<std::string> key = NamespaceKey(proc_fd, "self", own_root_)) {
      namespace_keys_.insert(*key);
    }
    if (!table.mounts().empty()) first_mounts_.insert(table.mounts().front().mount_id);
    for (const proc::Mount& mount : table.mounts()) PinMountSource(mount.device, mount.root);
  }

  // The mount namespace of the process `name` (relative to `dir_fd`) and its
  // root folder, as one key; nothing when either cannot be read (an ordinary
  // user may not read other users' namespace links).
  std::optional<std::string> NamespaceKey(int dir_fd, const char* name,
                                          const std::optional<FileId>& root) {
    if (!root) return std::nullopt;
    char link[64];
    path_.assign(name).append("/ns/mnt");
    const ssize_t got = ::readlinkat(dir_fd, path_.c_str(), link, sizeof link);
    if (got <= 0 || static_cast<std::size_t>(got) >= sizeof link) return std::nullopt;
    std::string key(link, static_cast<std::size_t>(got));
    key.append(1, ' ')
        .append(std::to_string(root->device))
        .append(1, ':')
        .append(std::to_string(root->inode));
    return key;
  }

  // The mounts of the process's namespace, read once for each namespace and
  // root. Two processes of one namespace see different tables when their
  // roots differ (chroot), so the root is part of the key. Where the
  // namespace link is closed to this user, the table's first line tells
  // tables apart instead: mount ids are unique across namespaces, and a
  // process whose root is elsewhere sees another first mount. mountinfo
  // itself is open to everyone.
  void ScanMounts(int process_fd, const std::optional<FileId>& root) {
    if (!root_mount_device_) return;
    const std::optional<std::string> key = NamespaceKey(process_fd, ".", root);
    if (key && !namespace_keys_.insert(*key).second) return;
    // Mount points name folders as the process sees them from its root;
    // only a root known to be this process's own makes them folders here.
    const bool same_root = key && own_root_ && *root == *own_root_;
    bool first = true;
    lines_.ForEachLine(
        process_fd, "mountinfo",
        [&](std::string_view line) {
          const std::optional<proc::MountInfoLine> mount = proc::ParseMountInfoLine(line);
          if (first) {
            first = false;
            if (!mount) return false;
            if (!first_mounts_.insert(mount->mount_id).second && !key) return false;
          }
          if (mount) {
            // Most sources need no unescaping.
            if (mount->root.find('\\') == std::string_view::npos) {
              PinMountSource(mount->device, mount->root);
            } else {
              PinMountSource(mount->device, proc::Unescape(mount->root));
            }
            if (same_root) PinMountPoint(*mount);
          }
          return true;
        },
        key ? SIZE_MAX : 512);
  }

  // A mount whose source folder (`source`, its escapes undone) lies below
  // the root pins that folder: the clear treats it as it treats a mount
  // point. A mount of a single file keeps the file.
  void PinMountSource(std::uint64_t device, std::string_view source) {
    if (device != *root_mount_device_) return;
    // A source that was removed shows as "PATH//deleted"; nothing is left
    // of it to keep.
    if (source.find("//") != std::string_view::npos) return;
    if (!proc::IsBelow(source, root_inside_)) return;
    source.remove_prefix(root_inside_ == "/" ? 1 : root_inside_.size() + 1);
    Pin(source);
  }

  // Pins the folder at `relative` (below the root); a file there stays.
  void Pin(std::string_view relative) {
    // Many namespaces usually show the same few mounts.
    if (!looked_up_.emplace(relative).second) return;
    if (const std::optional<Found> found = LookUpBelowRoot(relative)) {
      if (found->folder) {
        out_.AddPinnedFolder(found->id);
      } else {
        out_.Add(found->id);
      }
    }
  }

  // A folder below the root that another namespace has mounted something
  // on: removing it here would unmount that namespace's mount (Linux lets a
  // mount point in another namespace be removed, and detaches the mount), so
  // it is pinned too.
  void PinMountPoint(const proc::MountInfoLine& mount) {
    const std::string point = proc::Unescape(mount.mount_point);
    if (const std::optional<std::string_view> relative = BelowRoot(point)) Pin(*relative);
  }

  // The file a loop device reads and writes is held by the kernel, not by a
  // process. The device's own record (LOOP_GET_STATUS64) gives the file's
  // device and inode wherever the file's path no longer leads to it; only
  // those allowed to open the device can read it, while sysfs shows everyone
  // the path.
  void ScanLoopDevices() {
    const UniqueFd block(::open("/sys/block", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!block.valid()) return;
    std::vector<std::string> loops;
    ForEachName(block.get(), [&](const char* name) {
      if (std::strncmp(name, "loop", 4) == 0 && IsNumber(name + 4)) loops.emplace_back(name);
    });
    for (const std::string& loop : loops) {
      bool attached = false;
      lines_.ForEachLine(block.get(), (loop + "/loop/backing_file").c_str(),
                         [&](std::string_view line) {
                           attached = true;
                           AddPathBelowRoot(line);
                           return false;
                         });
      if (!attached) continue;
      const UniqueFd device(::open(("/dev/" + loop).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
      struct loop_info64 info {};
      if (device.valid() && ::ioctl(device.get(), LOOP_GET_STATUS64, &info) == 0) {
        AddIfRelevant(FileId{proc::DeviceFromLoopInfo(info.lo_device), info.lo_inode});
      }
    }
  }

  // An X server claims its display with a lock file directly in /tmp that
  // holds its process id and that it closes at once: nothing holds the file
  // open, yet the server relies on it (without it the next server, or
  // "xvfb-run -a", takes the same display). A display lock directly in the
  // root whose process still runs stays, held by that process.
  void ScanDisplayLocks(int proc_fd) {
    if (!root_fd_.valid()) return;
    const UniqueFd dir(::openat(root_fd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return;
    std::vector<std::string> locks;
    ForEachName(dir.get(), [&](const char* name) {
      if (IsDisplayLockName(name)) locks.emplace_back(name);
    });
    for (const std::string& name : locks) {
      // Not through a link, and never waiting on a FIFO put in its place.
      const UniqueFd file(
          ::openat(dir.get(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
      struct stat st {};
      if (!file.valid() || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      char text[32];
      const ssize_t got = ::read(file.get(), text, sizeof text);
      if (got <= 0) continue;
      const std::uint32_t pid = proc::LockProcessId({text, static_cast<std::size_t>(got)});
      if (pid == 0 || ::faccessat(proc_fd, std::to_string(pid).c_str(), F_OK, 0) != 0) continue;
      holder_ = pid;
      AddIfRelevant(FileId{st.st_dev, st.st_ino});
    }
    holder_ = 0;
  }

  void ScanSwapFiles(int proc_fd) {
    lines_.ForEachLine(proc_fd, "swaps", [&](std::string_view line) {
      const std::string_view name = proc::ParseSwapFileName(line);
      if (!name.empty()) AddPathBelowRoot(proc::Unescape(name));
      return true;
    });
  }

  InUseSnapshot& out_;
  const UniqueFd root_fd_;    // O_PATH; lookups below the root start here
  std::uint32_t holder_ = 0;  // the process being scanned
  std::optional<std::uint64_t> root_device_;
  std::optional<std::uint64_t> root_mount_id_;
  std::string real_root_;
  std::vector<std::string> root_spellings_;
  // Where the root lies in its file system, as mount tables name it: the
  // mounted device and the path inside it.
  std::optional<std::uint64_t> root_mount_device_;
  std::string root_inside_;
  std::unordered_set<std::string> own_mounts_below_root_;  // relative to the root
  std::unordered_set<std::string> namespace_keys_;         // namespace and root of each table read
  std::unordered_set<std::uint64_t> first_mounts_;         // first mount id of each table read
  std::optional<FileId> own_root_;
  std::optional<FileId> own_program_;          // this process's executable
  std::unordered_set<std::string> looked_up_;  // relative to the root
  bool without_openat2_ = false;
  std::vector<char> dents_;
  posix::ProcLineReader lines_;  // one buffer for every file read
  std::string path_;
};

}  // namespace

std::uint32_t AskFileHolder(const std::string& /*path*/, int /*error*/) { return 0; }

std::string ProcessName(std::uint32_t pid) {
  if (pid == 0) return {};
  const std::string path = "/proc/" + std::to_string(pid) + "/comm";
  // A name of up to 15 bytes and its newline; a name may hold newlines of
  // its own.
  std::string name;
  posix::ProcLineReader(64).ForEachLine(AT_FDCWD, path.c_str(), [&name](std::string_view line) {
    name.append(line).push_back('\n');
    return true;
  });
  while (!name.empty() && name.back() == '\n') name.pop_back();
  return name;
}

InUseSnapshot InUseSnapshot::Take(const std::string& root) {
  InUseSnapshot snapshot;
  try {
    Scanner(snapshot, root).Run();
  } catch (...) {
    // Only memory can run out here; what was gathered still protects.
  }
  return snapshot;
}

}  // namespace sweepling::platform
