// What other programs hold, read from /proc.
//
// Linux lets a file be unlinked while a program has it open, mapped, as its
// working folder, or bound as a socket; the program then carries on with a
// name that no longer exists (an X authority file, an ssh-agent or tmux
// socket, a build's working folder). The clear asks this snapshot first, so
// that such entries stay, as they would on a platform that refuses.
//
// The scan must never fail a clear or hang it. Processes come and go while it
// runs and many cannot be read by an ordinary user; every failure therefore
// just leaves that part out. No call may wait on a file system: statx always
// carries AT_STATX_DONT_SYNC (cached attributes, so a dead network mount
// answers from its cache) and AT_NO_AUTOMOUNT, and the only paths looked up
// by name are ones below the root, which the clear is about to walk anyway.
#include "platform/in_use.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/posix/in_use_parse.h"

namespace sweepling::platform {

namespace {

constexpr int kStatxFlags = AT_STATX_DONT_SYNC | AT_NO_AUTOMOUNT;

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }

 private:
  int fd_;
};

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

class Scanner {
 public:
  Scanner(InUseSnapshot& out, const std::string& root) : out_(out) {
    // Filtering by device: the clear never leaves the root's file system (a
    // mount point or a device other than the root's is neither entered nor
    // removed), so every entry it asks about carries the root's device. Pairs
    // on any other device (libraries under /usr, sockets, pipes, the /proc
    // and /dev objects every process holds) can never match; dropping them
    // early keeps the set to the few that matter. When the root cannot be
    // examined nothing is filtered: the clear will not get far anyway.
    // Nothing lies below such a root either, so no path is looked up.
    if (const std::optional<FileId> id = StatxId(AT_FDCWD, root.c_str(), 0)) {
      root_device_ = id->device;
      // Paths in /proc are spelled as the kernel resolved them, so a root
      // reached through a symbolic link (TMPDIR=/tmp pointing elsewhere) is
      // matched by both its spellings.
      root_spellings_.push_back(root);
      if (std::unique_ptr<char, decltype(&std::free)> real(::realpath(root.c_str(), nullptr),
                                                           &std::free);
          real != nullptr && root != real.get()) {
        root_spellings_.emplace_back(real.get());
      }
    }
    dents_.resize(32 * 1024);
    text_.resize(64 * 1024);
  }

  void Run() {
    const Descriptor proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.ok()) return;
    const std::string self = std::to_string(::getpid());
    // Names are copied out before scanning each process: dents_ is reused
    // for the process's fd folder.
    std::vector<std::string> pids;
    ForEachName(proc.get(), [&](const char* name) {
      if (IsNumber(name) && self != name) pids.emplace_back(name);
    });
    for (const std::string& pid : pids) ScanProcess(proc.get(), pid.c_str());
    // A bound socket's holder is not named in /proc/net/unix.
    holder_ = 0;
    ScanUnixSockets(proc.get());
  }

 private:
  void AddIfRelevant(const FileId& id) {
    if (!root_device_ || id.device == *root_device_) out_.Add(id, holder_);
  }

  bool IsBelowRoot(std::string_view path) const {
    for (const std::string& spelling : root_spellings_) {
      if (proc::IsBelow(path, spelling)) return true;
    }
    return false;
  }

  // A path below the root, looked up by name (the link itself when it is
  // one). `path` is copied to terminate it.
  void AddPathBelowRoot(std::string_view path) {
    if (path.empty() || path.front() != '/' || !IsBelowRoot(path))
      return;  // relative: bound elsewhere
    path_.assign(path);
    if (const std::optional<FileId> id = StatxId(AT_FDCWD, path_.c_str(), AT_SYMLINK_NOFOLLOW)) {
      AddIfRelevant(*id);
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

  // Calls `visit` for every whole line of the file; a last line without its
  // newline counts too. A line longer than the buffer cannot occur in the
  // files read here and is dropped.
  template <typename Visit>
  void ForEachLine(int dir_fd, const char* name, Visit&& visit) {
    const Descriptor file(::openat(dir_fd, name, O_RDONLY | O_CLOEXEC));
    if (!file.ok()) return;
    std::size_t kept = 0;
    bool dropping = false;
    for (;;) {
      const ssize_t got = ::read(file.get(), text_.data() + kept, text_.size() - kept);
      if (got <= 0) break;  // end, or the process ended while being read
      const std::size_t end = kept + static_cast<std::size_t>(got);
      std::size_t start = 0;
      for (;;) {
        const void* newline = std::memchr(text_.data() + start, '\n', end - start);
        if (newline == nullptr) break;
        const std::size_t stop =
            static_cast<std::size_t>(static_cast<const char*>(newline) - text_.data());
        if (!dropping) visit(std::string_view(text_.data() + start, stop - start));
        dropping = false;
        start = stop + 1;
      }
      kept = end - start;
      if (kept == text_.size()) {
        dropping = true;
        kept = 0;
      } else if (kept != 0 && start != 0) {
        std::memmove(text_.data(), text_.data() + start, kept);
      }
    }
    if (kept != 0 && !dropping) visit(std::string_view(text_.data(), kept));
  }

  void ScanProcess(int proc_fd, const char* pid) {
    // Everything below goes through this one descriptor, so a process that
    // ends mid-scan makes the remaining calls fail rather than read a new
    // process that took over its number.
    const Descriptor process(::openat(proc_fd, pid, O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!process.ok()) return;
    holder_ = static_cast<std::uint32_t>(std::strtoul(pid, nullptr, 10));
    for (const char* link : {"cwd", "root"}) {
      if (const std::optional<FileId> id = StatxId(process.get(), link, 0)) AddIfRelevant(*id);
    }
    ScanDescriptors(process.get());
    ScanMaps(process.get());
  }

  void ScanDescriptors(int process_fd) {
    const Descriptor fds(::openat(process_fd, "fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fds.ok()) return;
    // One statx through each magic link reaches the open object itself; it
    // is cheaper than reading fdinfo (open, read, close, and it gives a mount
    // id rather than the device). Sockets, pipes and anonymous inodes answer
    // too, on devices of their own that the filter drops.
    ForEachName(fds.get(), [&](const char* name) {
      if (name[0] == '.') return;
      if (const std::optional<FileId> id = StatxId(fds.get(), name, 0)) AddIfRelevant(*id);
    });
  }

  void ScanMaps(int process_fd) {
    FileId last;
    ForEachLine(process_fd, "maps", [&](std::string_view line) {
      const std::optional<proc::MapsLine> mapping = proc::ParseMapsLine(line);
      if (!mapping || mapping->inode == 0) return;
      const FileId id{mapping->device, mapping->inode};
      if (id == last) return;  // one file usually spans several lines in a row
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
    });
  }

  // A socket file is not what its owner holds open (the descriptor names the
  // socket object), so the bound paths are the only way to find it.
  void ScanUnixSockets(int proc_fd) {
    ForEachLine(proc_fd, "net/unix",
                [&](std::string_view line) { AddPathBelowRoot(proc::ParseUnixSocketPath(line)); });
  }

  InUseSnapshot& out_;
  std::uint32_t holder_ = 0;  // the process being scanned
  std::optional<std::uint64_t> root_device_;
  std::vector<std::string> root_spellings_;
  std::vector<char> dents_;
  std::vector<char> text_;
  std::string path_;
};

}  // namespace

std::string ProcessName(std::uint32_t pid) {
  if (pid == 0) return {};
  const std::string path = "/proc/" + std::to_string(pid) + "/comm";
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.ok()) return {};
  char text[64];
  const ssize_t got = ::read(file.get(), text, sizeof text);
  if (got <= 0) return {};
  std::string name(text, static_cast<std::size_t>(got));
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
