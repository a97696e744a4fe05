// Judging the temporary folder on Linux: the root is opened once, and that
// descriptor's identity and the path /proc gives for it are compared with the
// folders a clear must never empty.
#include "platform/temp_root.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/posix/file_util.h"
#include "platform/posix/mount_table.h"
#include "platform/posix/temp_root_native.h"
#include "platform/translate.h"

namespace sweepling::platform {

namespace {

using posix::UniqueFd;

// The refusals of a folder of the user's own; the folder itself goes in %1.
constexpr SourceText kIsHome = SWEEPLING_TR("Refusal", "%1 is your home folder.");
constexpr SourceText kHoldsHome = SWEEPLING_TR("Refusal", "%1 holds your home folder.");
constexpr SourceText kIsPersonal = SWEEPLING_TR("Refusal", "%1 is one of your personal folders.");
constexpr SourceText kHoldsPersonal =
    SWEEPLING_TR("Refusal", "%1 holds one of your personal folders.");

struct Identity {
  dev_t device = 0;
  std::uint64_t inode = 0;
};

// The identity of the folder `path` names (links followed). Neither an
// automount is set off nor a network or FUSE file system asked: a dead mount
// among the folders compared must not hang the judgement.
bool IdentityOf(const std::string& path, Identity& id) {
  struct statx sx {};
  if (statx(AT_FDCWD, path.c_str(), AT_NO_AUTOMOUNT | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO,
            &sx) != 0 ||
      !S_ISDIR(sx.stx_mode)) {
    return false;
  }
  id = {makedev(sx.stx_dev_major, sx.stx_dev_minor), sx.stx_ino};
  return true;
}

bool operator==(const Identity& a, const Identity& b) {
  return a.device == b.device && a.inode == b.inode;
}

// realpath(3) into a string; empty when the path cannot be resolved.
std::string Resolved(const std::string& path) {
  std::unique_ptr<char, decltype(&free)> resolved(realpath(path.c_str(), nullptr), &free);
  return resolved ? std::string(resolved.get()) : std::string();
}

// "." and ".." taken out by their text alone, for a folder that does not
// exist (yet) and so cannot be resolved; "" for a relative path.
std::string Lexical(const std::string& path) {
  if (path.empty() || path.front() != '/') return {};
  std::vector<std::string> parts;
  std::size_t i = 0;
  while (i < path.size()) {
    const std::size_t end = std::min(path.find('/', i), path.size());
    const std::string part = path.substr(i, end - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = end + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

// The folder as this system spells it: resolved where it exists.
std::string Canonical(const std::string& path) {
  const std::string real = Resolved(path);
  return real.empty() ? Lexical(path) : real;
}

// Whether `path` is `folder` or lies below it; both canonical.
bool IsSameOrBelow(const std::string& path, const std::string& folder) {
  if (folder == "/") return true;
  return path.compare(0, folder.size(), folder) == 0 &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// The path the kernel gives for the open descriptor; empty when it cannot
// say (no /proc) or the folder was deleted.
std::string PathOfDescriptor(int fd) {
  const std::string path = posix::DescriptorLink(fd);
  if (path.empty() || path.front() != '/') return {};
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() &&
      path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
    return {};
  }
  return path;
}

std::string EnvPath(const char* name) {
  const char* value = getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// The home folders to protect: $HOME, and the password database's where HOME
// is unset or names another folder.
std::vector<std::string> HomeFolders() {
  std::vector<std::string> homes;
  if (std::string home = EnvPath("HOME"); !home.empty()) homes.push_back(std::move(home));
  if (std::string home = posix::PasswordHome(getuid()); !home.empty() && home[0] == '/') {
    homes.push_back(std::move(home));
  }
  return homes;
}

// One value of user-dirs.dirs: "$HOME/Documents" or "/an/absolute/path", in
// double quotes, with backslash escapes. Empty for anything else.
std::string UserDirValue(const std::string& raw, const std::string& home) {
  std::string value;
  std::size_t i = 0;
  const bool quoted = !raw.empty() && raw.front() == '"';
  if (quoted) ++i;
  for (; i < raw.size(); ++i) {
    if (quoted && raw[i] == '"') break;
    if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
    value.push_back(raw[i]);
  }
  if (value.compare(0, 5, "$HOME") == 0 && (value.size() == 5 || value[5] == '/')) {
    return home.empty() ? std::string() : home + value.substr(5);
  }
  return !value.empty() && value.front() == '/' ? value : std::string();
}

// The XDG user directories of `home`: those its user-dirs.dirs (in `config`)
// names, and the usual name in the home folder for each that it does not.
std::vector<std::string> UserDirectories(const std::string& home, const std::string& config) {
  struct Known {
    const char* key;
    const char* fallback;
  };
  static const Known kKnown[] = {
      {"XDG_DESKTOP_DIR", "Desktop"},    {"XDG_DOCUMENTS_DIR", "Documents"},
      {"XDG_DOWNLOAD_DIR", "Downloads"}, {"XDG_MUSIC_DIR", "Music"},
      {"XDG_PICTURES_DIR", "Pictures"},  {"XDG_VIDEOS_DIR", "Videos"},
      {"XDG_PUBLICSHARE_DIR", "Public"}, {"XDG_TEMPLATES_DIR", "Templates"},
  };
  std::vector<std::pair<std::string, std::string>> named;
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    while (std::getline(file, line)) {
      const std::size_t start = line.find_first_not_of(" \t");
      if (start == std::string::npos || line[start] == '#') continue;
      const std::size_t eq = line.find('=', start);
      if (eq == std::string::npos) continue;
      std::string value = UserDirValue(line.substr(eq + 1), home);
      if (!value.empty()) named.emplace_back(line.substr(start, eq - start), std::move(value));
    }
  }
  std::vector<std::string> dirs;
  for (const Known& known : kKnown) {
    std::string dir;
    for (const auto& [key, value] : named) {
      if (key == known.key) dir = value;  // the last one wins, as the shell reads it
    }
    if (dir.empty() && !home.empty()) dir = home + "/" + known.fallback;
    if (!dir.empty()) dirs.push_back(std::move(dir));
  }
  return dirs;
}

// Top-level folders of the system trees, whose every folder is refused.
bool IsInsideSystemTree(const std::string& path) {
  static const char* const kTrees[] = {"/usr",  "/etc",  "/boot", "/bin",
                                       "/sbin", "/proc", "/sys",  "/dev"};
  for (const char* tree : kTrees) {
    if (IsSameOrBelow(path, tree)) return true;
  }
  // /lib, /lib32, /lib64, /libx32 and whatever else a system names so.
  const std::size_t second = path.find('/', 1);
  const std::string top = path.substr(0, second);
  return top.compare(0, 4, "/lib") == 0;
}

// The other paths of the folder at canonical `path` (identity `id`): where
// the mount it lies on shows part of a file system (a bind mount of
// /usr/lib elsewhere), the same folder as every other mount of that file
// system that shows it gives it, each confirmed by identity.
std::vector<std::string> OtherPathsOf(const std::string& path, const Identity& id) {
  const proc::MountTable table = proc::MountTable::ReadOwn();
  const std::vector<proc::Mount>& mounts = table.mounts();
  // The mount `path` lies on: the last one mounted at its longest prefix.
  const proc::Mount* on = nullptr;
  for (const proc::Mount& mount : mounts) {
    if (IsSameOrBelow(path, mount.point) &&
        (on == nullptr || mount.point.size() >= on->point.size())) {
      on = &mount;
    }
  }
  std::vector<std::string> paths;
  if (on == nullptr) return paths;
  const auto joined = [](const std::string& folder, std::string_view rest) {
    if (rest.empty()) return folder;
    return folder == "/" ? std::string(rest) : folder + std::string(rest);
  };
  // Its path inside its file system.
  const std::string inner =
      joined(on->root, std::string_view(path).substr(on->point == "/" ? 0 : on->point.size()));
  for (const proc::Mount& mount : mounts) {
    if (&mount == on || mount.device != on->device || !IsSameOrBelow(inner, mount.root)) continue;
    const std::string other = joined(
        mount.point, std::string_view(inner).substr(mount.root == "/" ? 0 : mount.root.size()));
    Identity found;
    if (other != path && IdentityOf(other, found) && found == id) paths.push_back(other);
  }
  return paths;
}

// Every folder directly under "/" other than /tmp, by identity: a bind mount
// of /etc elsewhere is still /etc.
bool IsTopLevelFolder(const Identity& id) {
  struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
  };
  const std::unique_ptr<DIR, DirCloser> dir(opendir("/"));
  if (!dir) return false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string name = entry->d_name;
    if (name == "." || name == ".." || name == "tmp") continue;
    Identity other;
    if (IdentityOf("/" + name, other) && other == id) return true;
  }
  return false;
}

// Whether the folder (canonical `path`, identity `id`) is `folder` or holds
// it: by path, and by identity against `folder` and each folder above it
// (the same folder reached through a bind mount or another name).
enum class Relation { kNone, kSame, kHolds };
Relation RelationTo(const std::string& path, const Identity& id, const std::string& folder) {
  const std::string canonical = Canonical(folder);
  if (canonical.empty()) return Relation::kNone;
  if (path == canonical) return Relation::kSame;
  if (IsSameOrBelow(canonical, path)) return Relation::kHolds;
  std::string above = canonical;
  for (bool first = true;; first = false) {
    Identity other;
    if (IdentityOf(above, other) && other == id) return first ? Relation::kSame : Relation::kHolds;
    if (above == "/") break;
    const std::size_t slash = above.rfind('/');
    above = slash == 0 ? "/" : above.substr(0, slash);
  }
  return Relation::kNone;
}

// The refusal for a root in `relation` to a folder it must not be: `is`
// where it is that folder, `holds` where it holds it; empty for none.
std::string Refusal(Relation relation, const std::string& quoted, const SourceText& is,
                    const SourceText& holds) {
  switch (relation) {
    case Relation::kSame:
      return Tr(is, {quoted});
    case Relation::kHolds:
      return Tr(holds, {quoted});
    case Relation::kNone:
      break;
  }
  return {};
}

// The root opened by its path and examined, the two questions that go to
// the file system that holds it: done on a thread of its own, which a file
// system that never answers keeps, while the caller stops waiting. Whatever
// the thread opens is closed when the last of the two lets this go.
struct RootOpening {
  std::mutex lock;
  std::condition_variable answered;
  bool done = false;  // under lock
  UniqueFd fd;
  int error = 0;  // of the open; 0 once it is open
  struct stat st {};
  bool examined = false;  // fstat succeeded

  void Run(const std::string& path) {
    UniqueFd opened(open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK));
    const int open_error = opened.valid() ? 0 : errno;
    struct stat found {};
    const bool ok = opened.valid() && fstat(opened.get(), &found) == 0;
    const std::lock_guard<std::mutex> guard(lock);
    fd = std::move(opened);
    error = open_error;
    st = found;
    examined = ok;
    done = true;
    answered.notify_all();
  }
};

std::string Judge(const std::string& quoted, int fd, const struct stat& st,
                  const std::string& given) {
  if (!S_ISDIR(st.st_mode))
    return platform::Tr(SWEEPLING_TR("Refusal", "%1 is not an existing folder."), {quoted});
  const Identity id{st.st_dev, st.st_ino};
  std::string path = PathOfDescriptor(fd);
  if (path.empty()) {
    // Without /proc: the path resolved now must still lead to the folder
    // that was opened.
    path = Resolved(given);
    Identity now;
    if (path.empty() || !IdentityOf(path, now) || !(now == id)) {
      return platform::Tr(
          SWEEPLING_TR("Refusal", "%1 cannot be checked: it changed while it was opened."),
          {quoted});
    }
  }
  Identity top;
  if (path == "/" || (IdentityOf("/", top) && top == id)) {
    return platform::Tr(SWEEPLING_TR("Refusal", "%1 is the root of the file system."), {quoted});
  }
  if (path.find('/', 1) == std::string::npos && path != "/tmp") {
    return platform::Tr(SWEEPLING_TR("Refusal", "%1 is a system folder."), {quoted});
  }
  if (IsInsideSystemTree(path))
    return platform::Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
  // The same by identity: a folder of a system tree mounted elsewhere.
  for (const std::string& other : OtherPathsOf(path, id)) {
    if (IsInsideSystemTree(other))
      return platform::Tr(SWEEPLING_TR("Refusal", "%1 lies inside a system folder."), {quoted});
  }
  if (IsTopLevelFolder(id))
    return platform::Tr(SWEEPLING_TR("Refusal", "%1 is a system folder."), {quoted});

  const std::vector<std::string> homes = HomeFolders();
  for (const std::string& home : homes) {
    std::string refusal = Refusal(RelationTo(path, id, home), quoted, kIsHome, kHoldsHome);
    if (!refusal.empty()) return refusal;
  }
  // The personal folders of each home folder: $HOME's as its configuration
  // ($XDG_CONFIG_HOME) names them, and where the password database names
  // another home, that one's too.
  std::string config = EnvPath("XDG_CONFIG_HOME");
  for (const std::string& home : homes.empty() ? std::vector<std::string>{std::string()} : homes) {
    if (config.empty() && !home.empty()) config = home + "/.config";
    for (const std::string& dir : UserDirectories(home, config)) {
      std::string refusal = Refusal(RelationTo(path, id, dir), quoted, kIsPersonal, kHoldsPersonal);
      if (!refusal.empty()) return refusal;
    }
    config.clear();
  }
  return {};
}

}  // namespace

TempRoot::TempRoot(const std::string& path, std::chrono::milliseconds answer_wait) : path_(path) {
  if (path.empty()) {
    problem_ = Tr(SWEEPLING_TR("Refusal", "No temporary folder is set."));
    return;
  }
  const std::string quoted = "\"" + path + "\"";
  if (path.front() != '/') {
    problem_ = platform::Tr(SWEEPLING_TR("Refusal", "%1 is not an absolute path."), {quoted});
    return;
  }
  // The one open of the root by its path; the session reads through it.
  const auto opening = std::make_shared<RootOpening>();
  try {
    std::thread([opening, path] { opening->Run(path); }).detach();
  } catch (const std::system_error&) {
    opening->Run(path);  // no thread to be had: asked here, as a plain open would
  }
  std::unique_lock<std::mutex> guard(opening->lock);
  if (!opening->answered.wait_for(guard, answer_wait, [&] { return opening->done; })) {
    problem_ = platform::Tr(
        SWEEPLING_TR("Refusal",
                     "%1 does not answer: the file system it lies on has stopped responding."),
        {quoted});
    return;
  }
  if (!opening->fd.valid()) {
    // A path above PATH_MAX, or with a name longer than the file system
    // takes, cannot be opened however real the folder is: say so, rather
    // than that it does not exist.
    if (opening->error == EACCES) {
      problem_ = platform::Tr(SWEEPLING_TR("Refusal", "%1 cannot be opened."), {quoted});
    } else if (opening->error == ENAMETOOLONG) {
      problem_ = platform::Tr(
          SWEEPLING_TR("Refusal", "%1 is too long a path for the system to open."), {quoted});
    } else {
      problem_ = platform::Tr(SWEEPLING_TR("Refusal", "%1 is not an existing folder."), {quoted});
    }
    return;
  }
  if (!opening->examined) {
    problem_ = platform::Tr(SWEEPLING_TR("Refusal", "%1 is not an existing folder."), {quoted});
    return;
  }
  UniqueFd fd = std::move(opening->fd);
  const struct stat st = opening->st;
  guard.unlock();
  problem_ = Judge(quoted, fd.get(), st, path);
  if (problem_.empty()) native_ = std::make_unique<Native>(Native{std::move(fd)});
}

TempRoot::~TempRoot() = default;
TempRoot::TempRoot(TempRoot&&) noexcept = default;
TempRoot& TempRoot::operator=(TempRoot&&) noexcept = default;

std::unique_ptr<TempRoot::Native> TempRoot::TakeNative() { return std::move(native_); }

bool TempRoot::KnownEmpty() const {
  if (native_ == nullptr) return false;
  // A descriptor of its own, whose reading leaves the session's reading of
  // the root at its first entry.
  const UniqueFd dir(
      ::openat(native_->fd.get(), ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC));
  if (!dir.valid()) return false;
  alignas(dirent64) char buffer[2048];
  for (;;) {
    const ssize_t got = ::getdents64(dir.get(), buffer, sizeof buffer);
    if (got <= 0) return got == 0;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      const std::string_view name = entry->d_name;
      if (name != "." && name != "..") return false;
      at += entry->d_reclen;
    }
  }
}

std::string TempRootProblem(const std::string& root) { return TempRoot(root).problem(); }

TempFallback TempRootFallback() { return {{"TMPDIR"}, "/tmp"}; }

}  // namespace sweepling::platform
