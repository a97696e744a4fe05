#include "platform/registry.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/posix/hive_file.h"
#include "platform/posix/hive_record.h"

namespace sweepling::platform {

// A session's copy of the hive: the file's text with an index of its
// sections, the path it was read from, and the file's stamp when it was read.
// Any change to a file moves its change time, which nobody can set, and a
// replaced file is another inode (the file read is held open, so that its
// inode cannot be given to another file); so while the stamp stays the same,
// the file is the one read, provided that it had settled (kHiveSettleSeconds)
// when it was read. A file that had not settled is watched with inotify from
// before it is read, where the file system is one whose every change this
// system makes: while the watch has seen nothing and the stamp stays, it is
// the one read (a watch sees every write, truncation and attribute change,
// though not stores through another program's shared mapping of the file).
// Elsewhere, or when the stamp moved, the file is read again and its bytes
// compared, which spares the index when only the stamp changed.
//
// The same rule holds across starts, for the keys of the session's scope: a
// session that read a settled file in full keeps the sections of its scope
// with the file's stamp (hive_record.h), and a later session that finds the
// file with that stamp, settled, takes its copy from there and never reads
// the file, until it looks up a key outside its scope.
struct RegSession::Cache {
  // `scope`: the full name of the key whose reads a record may serve, or
  // empty for none.
  explicit Cache(std::string scope) : scope_(std::move(scope)) {}

  // The hive file at `path` as it is now (an empty text for a missing file or
  // anything but a regular file), for a look-up of `key`; nullptr when it
  // cannot be read.
  posix::HiveIndex* Load(const std::string& path, std::string_view key);
  // Lets the copy go: after a write, the next Load reads the file it left.
  void Forget() {
    held_ = false;
    partial_ = false;
  }

 private:
  // Whether `key` is the scope or below it.
  bool InScope(std::string_view key) const;
  // Takes the copy from the record of the file whose stamp is `stamp`;
  // false when there is no such record.
  bool FromRecord(const posix::FileStamp& stamp);
  // Keeps the record of the copy, read in full, for later sessions.
  void KeepRecord();
  // Makes hive_, as now filled, the copy of the file at `path` that `fd`
  // holds open, whose fstat is `st`, as it stood at `read_at`; `partial`
  // when it holds only the sections of scope_, from the record.
  void Hold(const std::string& path, posix::UniqueFd fd, const struct stat& st,
            const timespec& read_at, bool partial);
  // Whether the watch on the file read has been there since before it was
  // read and has seen no change to it.
  bool Unchanged();
  // Starts watching the file open at `fd` for changes in place, in place of
  // any earlier watch; no watch where its changes might not all be seen.
  void Watch(int fd);

  const std::string scope_;
  posix::HiveIndex hive_;
  bool held_ = false;                         // hive_ holds a regular file, as read from path_
  bool partial_ = false;                      // ... only the sections of scope_, from the record
  std::optional<posix::FileStamp> recorded_;  // the stamp the record on disk has
  std::string path_;
  posix::FileStamp stamp_;
  timespec read_at_{};     // the system's time just before the file was opened
  posix::UniqueFd file_;   // the file read
  posix::UniqueFd watch_;  // an inotify instance watching it, if any
};

}  // namespace sweepling::platform

namespace sweepling::platform::posix {

namespace {

// The copy of the hive that the session living on this thread holds, if any.
// Only the session sets it, for as long as it lives; the copy is its own.
thread_local RegSession::Cache* session_cache = nullptr;

thread_local int last_write_error = 0;

// ---- the hive behind RegKey ---------------------------------------------

// An exclusive flock on the lock file beside the hive, held while it lives.
// Where the folder is not the user's to write (a read-only configuration),
// an existing lock file is still locked through a read-only descriptor.
class HiveLock {
 public:
  explicit HiveLock(const std::string& hive_path) {
    const std::string name = hive_path + ".lock";
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    fd_ = UniqueFd(::open(name.c_str(), O_RDWR | O_CREAT | kFlags, 0600));
    if (fd_.get() < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
      // Why it cannot be written, whatever the read-only open says.
      error_ = errno;
      fd_ = UniqueFd(::open(name.c_str(), O_RDONLY | kFlags));
    }
    struct stat st {};
    if (fd_.get() < 0 || ::fstat(fd_.get(), &st) != 0) {
      if (error_ == 0) error_ = errno;
      return;
    }
    if (!S_ISREG(st.st_mode)) {
      error_ = EINVAL;
      return;
    }
    while (::flock(fd_.get(), LOCK_EX) != 0) {
      if (errno != EINTR) {
        error_ = errno;
        return;
      }
    }
    locked_ = true;
  }
  HiveLock(const HiveLock&) = delete;
  HiveLock& operator=(const HiveLock&) = delete;
  bool locked() const { return locked_; }  // the descriptor's close releases it
  // Why the hive could not be locked for writing: where only a read-only
  // descriptor could be had, the error of the writable open.
  int error() const { return error_; }

 private:
  UniqueFd fd_;
  bool locked_ = false;
  int error_ = 0;
};

// Keeps an unreadable hive (whose bytes are `text`) as registry.reg.bad, or
// .bad.1, .bad.2, ... when earlier ones are still there, so that nothing the
// user had is lost. A hard link keeps the very file (the link's target, when
// registry.reg is a symbolic link); where there can be none, a copy does.
bool KeepAside(const std::string& path, std::string_view text) {
  const std::string target = ResolveLinks(path);
  for (int n = 0; n < 100; ++n) {
    const std::string bad = path + ".bad" + (n == 0 ? std::string() : "." + std::to_string(n));
    if (!target.empty() && ::link(target.c_str(), bad.c_str()) == 0)
      return SyncFolder(ParentFolder(path));
    if (errno == EEXIST) continue;
    UniqueFd copy(::open(bad.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0600));
    if (copy.get() < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    if (!WriteAll(copy.get(), text) || ::fsync(copy.get()) != 0 || !copy.Close()) {
      ::unlink(bad.c_str());
      return false;
    }
    return SyncFolder(ParentFolder(path));
  }
  return false;
}

// Looks up `key` (and its value `value`) in the hive as stored: a file that
// does not parse, or anything but a regular file in its place, reads as
// empty. nullopt when there is no hive file path or it cannot be read.
// Reads take no lock: the file is only ever replaced whole. Without a
// session, one pass over the text builds nothing but the value asked for.
std::optional<HiveLookup> LookUp(std::string_view key,
                                 std::optional<std::string_view> value = std::nullopt) {
  const std::string path = HiveFilePath();
  if (path.empty()) return std::nullopt;
  HiveLookup found;
  if (session_cache != nullptr) {
    HiveIndex* hive = session_cache->Load(path, key);
    if (hive == nullptr) return std::nullopt;
    found = hive->LookUp(key, value);
  } else {
    const FileText file = ReadSettingsFile(path);
    if (file.state == FileText::kUnreadable) return std::nullopt;
    found = LookUpHive(file.text, key, value);
  }
  if (!found.whole) found = HiveLookup{true, SameName(key, kHiveRoot), std::nullopt};
  return found;
}

// Runs `change` on the stored hive under the lock and writes the result back
// when it asks for it. `change` returns {result, write}. Where the hive
// cannot be locked, because the user may not write its folder, a change that
// writes nothing still runs on the hive as read, so settings still load.
template <typename Change>
bool Modify(Change&& change) {
  const std::string path = HiveFilePath();
  if (path.empty()) return WriteFailed(ENOENT);  // no home folder to keep it in
  if (!MakeFolders(ParentFolder(path), 0700)) return WriteFailed(errno);
  HiveLock lock(path);
  const FileText file = ReadSettingsFile(path);
  // Never write over what could not be read, nor through a FIFO or device.
  if (file.state == FileText::kUnreadable) return WriteFailed(file.error);
  if (file.state == FileText::kNotRegular) {
    Hive empty;
    const auto [result, write] = change(empty);
    if (write) return WriteFailed(EINVAL);
    return result;
  }
  auto parsed = ParseHive(file.text);
  Hive hive = parsed ? std::move(*parsed) : Hive{};
  const auto [result, write] = change(hive);
  if (!write) return result;
  if (!lock.locked()) return WriteFailed(lock.error());
  if (session_cache != nullptr) session_cache->Forget();
  if (!parsed && !KeepAside(path, file.text)) return WriteFailed(errno);
  if (!ReplaceFileAtomically(path, FormatHive(hive), 0600)) return WriteFailed(errno);
  return result;
}

std::string FullName(const std::string& path) {
  return path.empty() ? std::string(kHiveRoot) : std::string(kHiveRoot) + "\\" + path;
}

// The key path as stored: no leading backslash, no empty parts, no control
// characters. nullopt when it is not a usable path.
std::optional<std::string> CanonicalPath(const std::string& path) {
  std::string_view s = path;
  if (!s.empty() && s.front() == '\\') s.remove_prefix(1);
  if (HasControl(s) || (!s.empty() && s.back() == '\\') ||
      s.find("\\\\") != std::string_view::npos || (!s.empty() && s.front() == '\\')) {
    return std::nullopt;
  }
  return std::string(s);
}

bool WriteValue(const std::string& key_name, HiveValue value) {
  if (HasControl(value.name)) return WriteFailed(0);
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

bool WriteFailed(int error) {
  last_write_error = error;
  return false;
}

std::string ConfigHome() {
  if (const char* xdg = ::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') return xdg;
  const std::string home = HomeFolder(::getuid());
  return home.empty() ? std::string() : home + "/.config";
}

std::string HiveFilePath() {
  const std::string config = ConfigHome();
  return config.empty() ? std::string() : config + "/sweepling/registry.reg";
}

namespace {

// A settings file opened for reading without blocking, and what fstat says
// of it; `fd` is open only for kText, a regular file (or a link to one).
struct OpenedFile {
  FileText::State state = FileText::kUnreadable;
  int error = 0;  // errno for kUnreadable
  UniqueFd fd;
  struct stat st {};
};

OpenedFile OpenSettingsFile(const std::string& path) {
  OpenedFile file;
  file.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) file.state = FileText::kAbsent;
    file.error = errno;
    return file;
  }
  if (::fstat(file.fd.get(), &file.st) != 0) {
    file.error = errno;
    return file;
  }
  // A folder: nothing to read, and nothing to write over.
  if (S_ISDIR(file.st.st_mode)) {
    file.error = EISDIR;
    return file;
  }
  file.state = S_ISREG(file.st.st_mode) ? FileText::kText : FileText::kNotRegular;
  if (file.state != FileText::kText) file.fd.Reset();
  return file;
}

FileStamp StampOf(const struct stat& st) {
  return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

// Whether every change to the file after `read_at` must move its stamp: its
// last change lies far enough before `read_at` (kHiveSettleSeconds) that no
// later one can be given the same time. A time after `read_at`, as a clock
// set back leaves, is not settled either.
bool Settled(const FileStamp& stamp, const timespec& read_at) {
  const auto before = [&](const timespec& t) {
    const time_t limit = read_at.tv_sec - kHiveSettleSeconds;
    return t.tv_sec < limit || (t.tv_sec == limit && t.tv_nsec < read_at.tv_nsec);
  };
  return before(stamp.modified) && before(stamp.changed);
}

// All of an opened regular file: the size fstat gave read straight into its
// place, with no copy through a buffer; a file that has grown since, or
// shrunk, is read to its end all the same.
bool ReadOpened(const OpenedFile& file, std::string& out) {
  const std::size_t size = file.st.st_size > 0 ? static_cast<std::size_t>(file.st.st_size) : 0;
  out.resize(size);
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = ::read(file.fd.get(), out.data() + got, size - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  out.resize(got);
  return got < size || ReadToEnd(file.fd.get(), out);
}

}  // namespace

FileText ReadSettingsFile(const std::string& path) {
  OpenedFile opened = OpenSettingsFile(path);
  FileText file{opened.state, {}, opened.error};
  if (opened.state == FileText::kText && !ReadOpened(opened, file.text))
    return {FileText::kUnreadable, {}, errno};
  return file;
}

}  // namespace sweepling::platform::posix

// ---- RegKey on the hive file ------------------------------------------------

namespace sweepling::platform {

using posix::Hive;
using posix::HiveValue;

namespace {

// Whether every change to a file on the file system of `fd` is made by this
// system, so that an inotify watch sees it: local disk and memory file
// systems. Network and FUSE file systems may be changed by others unseen.
bool ChangesAllSeenHere(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53:      // ext2, ext3, ext4
    case 0x58465342:  // xfs
    case 0x9123683E:  // btrfs
    case 0x01021994:  // tmpfs
    case 0x858458F6:  // ramfs
    case 0xF2F52010:  // f2fs
    case 0x2FC12FC1:  // zfs
    case 0xCA451A4E:  // bcachefs
    case 0x794C7630:  // overlayfs
    case 0x4D44:      // vfat
    case 0x2011BAB0:  // exfat
      return true;
    default:
      return false;
  }
}

}  // namespace

bool RegSession::Cache::Unchanged() {
  if (!watch_.valid()) return false;
  // Any event at all, an overflow too, counts as a change; the read that
  // follows one watches anew.
  alignas(inotify_event) char events[sizeof(inotify_event) + NAME_MAX + 1];
  const ssize_t got = ::read(watch_.get(), events, sizeof events);
  return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
}

void RegSession::Cache::Watch(int fd) {
  watch_.Reset();
  if (!ChangesAllSeenHere(fd)) return;
  posix::UniqueFd watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!watch.valid()) return;
  // The very inode open at fd, whatever has become of its path since.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  constexpr std::uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF;
  if (::inotify_add_watch(watch.get(), self.c_str(), kChanges) < 0) return;
  watch_ = std::move(watch);
}

bool RegSession::Cache::InScope(std::string_view key) const {
  if (scope_.empty()) return false;
  return posix::SameName(key, scope_) ||
         (key.size() > scope_.size() && key[scope_.size()] == '\\' &&
          posix::SameName(key.substr(0, scope_.size()), scope_));
}

bool RegSession::Cache::FromRecord(const posix::FileStamp& stamp) {
  const std::string path = posix::HiveRecordPath();
  if (path.empty()) return false;
  const posix::FileText file = posix::ReadSettingsFile(path);
  if (file.state != posix::FileText::kText) return false;
  std::optional<posix::HiveRecord> record = posix::ParseHiveRecord(file.text);
  if (!record || record->scope != scope_ || !posix::SameStamp(record->stamp, stamp)) return false;
  hive_ = posix::HiveIndex(std::move(record->text));
  recorded_ = stamp;
  return true;
}

void RegSession::Cache::KeepRecord() {
  if (recorded_ && posix::SameStamp(*recorded_, stamp_)) return;
  std::optional<std::string> text = hive_.Below(scope_);
  const std::string path = posix::HiveRecordPath();
  if (!text || path.empty()) return;
  // Another start may write it at the same time: each writes a whole record
  // of the file it read, and the last rename stands.
  const std::string record = posix::FormatHiveRecord({stamp_, scope_, std::move(*text)});
  if (posix::MakeFolders(posix::ParentFolder(path), 0700) &&
      posix::ReplaceFileAtomically(path, record, 0600)) {
    recorded_ = stamp_;
  }
}

void RegSession::Cache::Hold(const std::string& path, posix::UniqueFd fd, const struct stat& st,
                             const timespec& read_at, bool partial) {
  held_ = true;
  partial_ = partial;
  path_ = path;
  stamp_ = posix::StampOf(st);
  read_at_ = read_at;
  file_ = std::move(fd);
}

posix::HiveIndex* RegSession::Cache::Load(const std::string& path, std::string_view key) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  posix::OpenedFile file = posix::OpenSettingsFile(path);
  const auto let_go = [this] {
    held_ = false;
    partial_ = false;
    file_.Reset();
    watch_.Reset();
  };
  if (file.state != posix::FileText::kText) {
    let_go();
    if (file.state == posix::FileText::kUnreadable) return nullptr;
    hive_ = posix::HiveIndex();  // absent, or not to be read: empty
    return &hive_;
  }
  const bool in_scope = InScope(key);
  const bool same_path = held_ && path_ == path;
  if (same_path && posix::SameStamp(posix::StampOf(file.st), stamp_) && (!partial_ || in_scope) &&
      (posix::Settled(stamp_, read_at_) || Unchanged())) {
    return &hive_;
  }
  // A settled file with the stamp of the record an earlier session kept of
  // it is the file that session read: no change since can have left its
  // stamp as it was.
  if (const posix::FileStamp stamp = posix::StampOf(file.st);
      in_scope && posix::Settled(stamp, now) && FromRecord(stamp)) {
    watch_.Reset();
    Hold(path, std::move(file.fd), file.st, now, /*partial=*/true);
    return &hive_;
  }
  // A file that had not settled is watched from before its bytes and stamp
  // are taken: a change after the watch began, even one the stamp does not
  // show, is seen at the next use. One that had settled is not: every later
  // change moves its stamp, which is all the next use looks at, and a watch
  // would cost more than the read (closing one waits for the kernel to let
  // go of it, tens of milliseconds on a busy machine).
  const bool watched = !posix::Settled(posix::StampOf(file.st), now);
  if (watched) {
    Watch(file.fd.get());
  } else {
    watch_.Reset();
  }
  if (::fstat(file.fd.get(), &file.st) != 0) {
    let_go();
    return nullptr;
  }
  if (!watched && !posix::Settled(posix::StampOf(file.st), now)) {
    // Changed since the first look: watched after all, and looked at again.
    Watch(file.fd.get());
    if (::fstat(file.fd.get(), &file.st) != 0) {
      let_go();
      return nullptr;
    }
  }
  std::string text;
  if (!posix::ReadOpened(file, text)) {
    let_go();
    return nullptr;
  }
  if (!same_path || partial_ || text != hive_.text()) hive_ = posix::HiveIndex(std::move(text));
  Hold(path, std::move(file.fd), file.st, now, /*partial=*/false);
  if (!scope_.empty() && posix::Settled(stamp_, now)) KeepRecord();
  return &hive_;
}

RegSession::RegSession(std::string_view scope) {
  if (posix::session_cache != nullptr) return;  // the outer session serves
  std::string full;
  if (!scope.empty()) {
    if (const auto canonical = posix::CanonicalPath(std::string(scope)))
      full = posix::FullName(*canonical);
  }
  cache_ = std::make_unique<Cache>(std::move(full));
  posix::session_cache = cache_.get();
}

RegSession::~RegSession() {
  if (cache_ != nullptr && posix::session_cache == cache_.get()) posix::session_cache = nullptr;
}

RegKey::RegKey(std::string path, std::uintptr_t handle) : path_(std::move(path)), handle_(handle) {}
RegKey::RegKey(RegKey&& other) noexcept = default;
RegKey& RegKey::operator=(RegKey&& other) noexcept = default;
RegKey::~RegKey() = default;  // the hive file is opened per call; nothing is held

std::optional<RegKey> RegKey::Open(const std::string& path, bool create) {
  const auto canonical = posix::CanonicalPath(path);
  if (!canonical) {
    if (create) posix::WriteFailed(0);
    return std::nullopt;
  }
  const std::string full = posix::FullName(*canonical);
  // Most opens find the key there, and then neither lock nor write.
  const auto found = posix::LookUp(full);
  if (found && found->key_exists) return RegKey(*canonical, 0);
  if (!create) return std::nullopt;
  const bool ok = posix::Modify([&](Hive& hive) {
    // Another program may have made it since the look-up.
    if (hive.HasKey(full)) return std::pair{true, false};
    hive.CreateKey(full);
    return std::pair{true, true};
  });
  if (!ok) return std::nullopt;
  return RegKey(*canonical, 0);
}

std::optional<RegValue> RegKey::Read(const std::string& name) const {
  auto found = posix::LookUp(posix::FullName(path_), name);
  if (!found || !found->value) return std::nullopt;
  HiveValue& v = *found->value;
  RegValue value;
  value.bytes = std::move(v.bytes);
  switch (v.type) {
    case posix::kRegSz:
      value.type = RegType::String;
      break;
    case posix::kRegExpandSz:
      value.type = RegType::ExpandString;
      break;
    case posix::kRegDword:
      value.type = RegType::Dword;
      break;
    default:
      value.type = RegType::Other;
      break;
  }
  return value;
}

bool RegKey::WriteString(const std::string& name, const std::string& text) {
  std::string bytes = text;
  bytes += '\0';
  return posix::WriteValue(posix::FullName(path_),
                           HiveValue{name, posix::kRegSz, std::move(bytes), {}});
}

bool RegKey::WriteDword(const std::string& name, std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return posix::WriteValue(posix::FullName(path_),
                           HiveValue{name, posix::kRegDword, std::move(bytes), {}});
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

int LastWriteError() { return posix::last_write_error; }

std::string KeyLocation(const std::string& /*key*/) { return posix::HiveFilePath(); }

std::vector<std::string> SettingsFiles() {
  std::vector<std::string> files;
  if (const std::string hive = posix::HiveFilePath(); !hive.empty()) {
    files.push_back(hive);
    files.push_back(hive + ".lock");
  }
  if (std::string record = posix::HiveRecordPath(); !record.empty())
    files.push_back(std::move(record));
  return files;
}

}  // namespace sweepling::platform
