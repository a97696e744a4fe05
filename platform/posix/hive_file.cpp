#include "platform/posix/hive_file.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "platform/registry.h"

namespace sweepling::platform::posix {

namespace {

// An owned descriptor; -1 when empty.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting whether close succeeded (a late write error shows here).
  bool Close() {
    const int fd = std::exchange(fd_, -1);
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  void Reset() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  int fd_;
};

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SyncFolder(const std::string& folder) {
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return dir.get() >= 0 && ::fsync(dir.get()) == 0;
}

// A temporary file beside `path` holding `contents`, synced; its name, or
// empty on failure (nothing left behind).
std::string WriteTemporary(const std::string& path, std::string_view contents, mode_t mode) {
  std::string name = path + ".XXXXXX";
  Fd fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) return {};
  const bool ok = ::fchmod(fd.get(), mode) == 0 && WriteAll(fd.get(), contents) && ::fsync(fd.get()) == 0;
  if (!fd.Close() || !ok) {
    ::unlink(name.c_str());
    return {};
  }
  return name;
}

// Whole contents of `path`, empty when there is no such file; nullopt when
// it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::string();
    return std::nullopt;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// ---- the hive behind RegKey ---------------------------------------------

// An exclusive flock on the lock file beside the hive, held while it lives.
class HiveLock {
 public:
  explicit HiveLock(const std::string& hive_path)
      : fd_(::open((hive_path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600)) {
    if (fd_.get() < 0) return;
    while (::flock(fd_.get(), LOCK_EX) != 0) {
      if (errno != EINTR) return;
    }
    locked_ = true;
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool locked() const { return locked_; }  // the descriptor's close releases it

 private:
  Fd fd_;
  bool locked_ = false;
};

// Keeps an unreadable hive (whose bytes are `text`) as registry.reg.bad, or
// .bad.1, .bad.2, ... when earlier ones are still there, so that nothing the
// user had is lost. A hard link keeps the very file; where the file system
// has none, a copy does.
bool KeepAside(const std::string& path, std::string_view text) {
  for (int n = 0; n < 100; ++n) {
    const std::string bad = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    if (::link(path.c_str(), bad.c_str()) == 0) return SyncFolder(FolderOf(path));
    if (errno == EEXIST) continue;
    Fd copy(::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
    if (copy.get() < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (!WriteAll(copy.get(), text) || ::fsync(copy.get()) != 0 || !copy.Close()) {
      ::unlink(bad.c_str());
      return false;
    }
    return SyncFolder(FolderOf(path));
  }
  return false;
}

// The hive as stored, for reading: an unreadable file reads as empty.
std::optional<Hive> LoadForRead() {
  const std::string path = HiveFilePath();
  if (path.empty()) return std::nullopt;
  auto text = ReadWholeFile(path);
  if (!text) return std::nullopt;
  auto hive = ParseHive(*text);
  return hive ? std::move(*hive) : Hive{};
}

// Runs `change` on the stored hive under the lock and writes the result back
// when it asks for it. `change` returns {result, write}.
template <typename Change>
bool Modify(Change&& change) {
  const std::string path = HiveFilePath();
  if (path.empty() || !MakeFolders(FolderOf(path), 0700)) return false;
  HiveLock lock(path);
  if (!lock.locked()) return false;
  auto text = ReadWholeFile(path);
  if (!text) return false;  // never write over what could not be read
  auto parsed = ParseHive(*text);
  Hive hive = parsed ? std::move(*parsed) : Hive{};
  const auto [result, write] = change(hive);
  if (!write) return result;
  if (!parsed && !KeepAside(path, *text)) return false;
  return ReplaceFileAtomically(path, FormatHive(hive), 0600) && result;
}

std::string FullName(const std::string& path) {
  return path.empty() ? std::string(kHiveRoot) : std::string(kHiveRoot) + "\\" + path;
}

// The key path as stored: no leading backslash, no empty parts, no control
// characters. nullopt when it is not a usable path.
std::optional<std::string> CanonicalPath(const std::string& path) {
  std::string_view s = path;
  if (!s.empty() && s.front() == '\\') s.remove_prefix(1);
  if (HasControl(s) || (!s.empty() && s.back() == '\\') || s.find("\\\\") != std::string_view::npos ||
      (!s.empty() && s.front() == '\\')) {
    return std::nullopt;
  }
  return std::string(s);
}

bool WriteValue(const std::string& key_name, HiveValue value) {
  if (HasControl(value.name)) return false;
  return Modify([&](Hive& hive) {
    HiveKey& key = hive.CreateKey(key_name);
    if (HiveValue* same = key.FindValue(value.name)) {
      same->type = value.type;
      same->bytes = std::move(value.bytes);
    } else {
      key.values.push_back(std::move(value));
    }
    return std::pair{true, true};
  });
}

}  // namespace

std::string ConfigHome() {
  if (const char* xdg = ::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  std::string home;
  if (const char* env = ::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    home = pw->pw_dir;
  }
  return home.empty() ? std::string() : home + "/.config";
}

std::string HiveFilePath() {
  const std::string config = ConfigHome();
  return config.empty() ? std::string() : config + "/sweepling/registry.reg";
}

bool MakeFolders(const std::string& path, mode_t mode) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  if (errno != ENOENT) return false;
  const std::string parent = FolderOf(path);
  if (parent != path && !MakeFolders(parent, mode)) return false;
  if (::mkdir(path.c_str(), mode) == 0) return true;
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReplaceFileAtomically(const std::string& path, std::string_view contents, mode_t mode) {
  const std::string temporary = WriteTemporary(path, contents, mode);
  if (temporary.empty()) return false;
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  return SyncFolder(FolderOf(path));
}

}  // namespace sweepling::platform::posix

// ---- RegKey on the hive file ------------------------------------------------

namespace sweepling::platform {

using posix::Hive;
using posix::HiveValue;

RegKey::RegKey(std::string path, std::uintptr_t handle) : path_(std::move(path)), handle_(handle) {}
RegKey::RegKey(RegKey&& other) noexcept = default;
RegKey& RegKey::operator=(RegKey&& other) noexcept = default;
RegKey::~RegKey() = default;  // the hive file is opened per call; nothing is held

std::optional<RegKey> RegKey::Open(const std::string& path, bool create) {
  const auto canonical = posix::CanonicalPath(path);
  if (!canonical) return std::nullopt;
  const std::string full = posix::FullName(*canonical);
  if (!create) {
    const auto hive = posix::LoadForRead();
    if (!hive || !hive->HasKey(full)) return std::nullopt;
    return RegKey(*canonical, 0);
  }
  const bool ok = posix::Modify([&](Hive& hive) {
    if (hive.FindKey(full) || posix::SameName(full, posix::kHiveRoot)) return std::pair{true, false};
    hive.CreateKey(full);
    return std::pair{true, true};
  });
  if (!ok) return std::nullopt;
  return RegKey(*canonical, 0);
}

std::optional<RegValue> RegKey::Read(const std::string& name) const {
  auto hive = posix::LoadForRead();
  if (!hive) return std::nullopt;
  const posix::HiveKey* key = hive->FindKey(posix::FullName(path_));
  if (key == nullptr) return std::nullopt;
  for (const HiveValue& v : key->values) {
    if (!posix::SameName(v.name, name)) continue;
    RegValue value;
    value.bytes = v.bytes;
    switch (v.type) {
      case posix::kRegSz: value.type = RegType::String; break;
      case posix::kRegExpandSz: value.type = RegType::ExpandString; break;
      case posix::kRegDword: value.type = RegType::Dword; break;
      default: value.type = RegType::Other; break;
    }
    return value;
  }
  return std::nullopt;
}

bool RegKey::WriteString(const std::string& name, const std::string& text) {
  std::string bytes = text;
  bytes += '\0';
  return posix::WriteValue(posix::FullName(path_), HiveValue{name, posix::kRegSz, std::move(bytes), {}});
}

bool RegKey::WriteDword(const std::string& name, std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return posix::WriteValue(posix::FullName(path_), HiveValue{name, posix::kRegDword, std::move(bytes), {}});
}

bool RegKey::DeleteValue(const std::string& name) {
  const std::string full = posix::FullName(path_);
  return posix::Modify([&](Hive& hive) {
    posix::HiveKey* key = hive.FindKey(full);
    if (key == nullptr) return std::pair{false, false};
    if (!key->RemoveValue(name)) return std::pair{false, false};
    return std::pair{true, true};
  });
}

}  // namespace sweepling::platform
