#include "platform/posix/hive_file.h"

#include <errno.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

#include "platform/registry.h"

namespace sweepling::platform::posix {

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";
constexpr std::string_view kHeader = "REGEDIT4";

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

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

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

// ---- parsing ----------------------------------------------------------

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted name or string at the start of `s` (which begins with "); the
// rest of `s` after the closing quote goes to `rest`.
std::optional<std::string> ParseQuoted(std::string_view s, std::string_view& rest) {
  std::string out;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') {
      rest = s.substr(i + 1);
      return out;
    }
    if (c == '\\') {
      if (i + 1 >= s.size() || (s[i + 1] != '\\' && s[i + 1] != '"')) return std::nullopt;
      out += s[++i];
    } else {
      out += c;
    }
  }
  return std::nullopt;  // cut off before the closing quote
}

// Comma-separated two-digit bytes; "" is no bytes. A trailing comma is an
// error here: continuation lines have been joined before.
std::optional<std::string> ParseHexList(std::string_view s) {
  std::string out;
  s = TrimRight(TrimLeft(s));
  if (s.empty()) return out;
  for (;;) {
    s = TrimLeft(s);
    if (s.size() < 2) return std::nullopt;
    const int hi = HexDigit(s[0]), lo = HexDigit(s[1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
    s = TrimLeft(s.substr(2));
    if (s.empty()) return out;
    if (s.front() != ',') return std::nullopt;
    s.remove_prefix(1);
  }
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<Hive> Run() {
    Hive hive;
    if (text_.empty()) return hive;
    std::string_view line;
    if (!NextLine(line) || TrimRight(line) != kHeader) return std::nullopt;
    HiveKey* key = nullptr;
    while (NextLine(line)) {
      std::string_view s = TrimLeft(TrimRight(line));
      if (s.empty() || s.front() == ';') continue;
      if (s.front() == '[') {
        if (s.size() < 3 || s.back() != ']' || s[1] == '-') return std::nullopt;
        const std::string_view name = s.substr(1, s.size() - 2);
        if (!ValidKeyName(name)) return std::nullopt;
        key = &hive.CreateKey(name);
        continue;
      }
      if (key == nullptr) return std::nullopt;
      auto value = ParseValueLine(s);
      if (!value) return std::nullopt;
      const auto [slot, added] = seen_.try_emplace(Folded(key->name) + '\n' + Folded(value->name), key->values.size());
      if (added) {
        key->values.push_back(std::move(*value));
      } else {
        key->values[slot->second] = std::move(*value);  // a later line wins, as on import
      }
    }
    return hive;
  }

 private:
  static bool ValidKeyName(std::string_view name) {
    if (name.empty() || name.front() == '\\' || name.back() == '\\' || HasControl(name)) return false;
    return name.find("\\\\") == std::string_view::npos;
  }

  bool NextLine(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const auto end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
      line = text_.substr(pos_);
      pos_ = text_.size();
    } else {
      line = text_.substr(pos_, end - pos_);
      pos_ = end + 1;
    }
    return true;
  }

  std::optional<HiveValue> ParseValueLine(std::string_view s) {
    HiveValue value;
    std::string_view rest;
    if (s.front() == '@') {
      rest = s.substr(1);
    } else if (s.front() == '"') {
      auto name = ParseQuoted(s, rest);
      if (!name) return std::nullopt;
      value.name = std::move(*name);
    } else {
      return std::nullopt;
    }
    rest = TrimLeft(rest);
    if (rest.empty() || rest.front() != '=') return std::nullopt;
    rest = TrimLeft(rest.substr(1));
    if (!rest.empty() && rest.front() == '"') {
      std::string_view after;
      auto text = ParseQuoted(rest, after);
      if (!text || !TrimLeft(after).empty()) return std::nullopt;
      value.type = kRegSz;
      value.bytes = std::move(*text);
      value.bytes += '\0';
      return value;
    }
    if (rest.starts_with("dword:")) {
      const std::string_view digits = rest.substr(6);
      if (digits.size() != 8) return std::nullopt;  // a shorter one is a file cut off
      std::uint32_t number = 0;
      for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0) return std::nullopt;
        number = number * 16 + static_cast<std::uint32_t>(d);
      }
      value.type = kRegDword;
      for (int i = 0; i < 4; ++i) value.bytes += static_cast<char>((number >> (8 * i)) & 0xFF);
      return value;
    }
    if (rest.starts_with("hex")) {
      rest.remove_prefix(3);
      value.type = kRegBinary;
      if (!rest.empty() && rest.front() == '(') {
        const auto close = rest.find(')');
        if (close == std::string_view::npos || close == 1 || close > 9) return std::nullopt;
        std::uint32_t type = 0;
        for (char c : rest.substr(1, close - 1)) {
          const int d = HexDigit(c);
          if (d < 0) return std::nullopt;
          type = type * 16 + static_cast<std::uint32_t>(d);
        }
        value.type = type;
        rest.remove_prefix(close + 1);
      }
      if (rest.empty() || rest.front() != ':') return std::nullopt;
      std::string list(rest.substr(1));
      // A list that goes on ends its line with ",\"; the next line continues it.
      for (;;) {
        const std::string_view trimmed = TrimRight(list);
        if (trimmed.empty() || trimmed.back() != '\\') break;
        list.resize(trimmed.size() - 1);
        std::string_view next;
        if (!NextLine(next)) return std::nullopt;
        list += TrimRight(next);
      }
      auto bytes = ParseHexList(list);
      if (!bytes) return std::nullopt;
      value.bytes = std::move(*bytes);
      return value;
    }
    return std::nullopt;
  }

  static std::string Folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = Lower(c);
    return out;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  // Which values each key has so far ("key\nname", letter case folded), so
  // that a value given twice keeps one entry.
  std::unordered_map<std::string, std::size_t> seen_;
};

// ---- formatting ---------------------------------------------------------

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  out += '"';
}

void AppendHex(std::string& out, std::string_view prefix, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  out += prefix;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out += (i % 24 == 0) ? ",\\\n  " : ",";
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
}

void AppendValue(std::string& out, const HiveValue& v) {
  if (v.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, v.name);
  }
  out += '=';
  if (v.type == kRegSz && !v.bytes.empty() && v.bytes.back() == '\0') {
    const std::string_view text(v.bytes.data(), v.bytes.size() - 1);
    if (text.find('\0') == std::string_view::npos && !HasControl(text)) {
      AppendQuoted(out, text);
      return;
    }
  }
  if (v.type == kRegDword && v.bytes.size() == 4) {
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i) number = (number << 8) | static_cast<unsigned char>(v.bytes[static_cast<std::size_t>(i)]);
    char digits[16];
    std::snprintf(digits, sizeof digits, "dword:%08x", static_cast<unsigned>(number));
    out += digits;
    return;
  }
  if (v.type == kRegBinary) {
    AppendHex(out, "hex:", v.bytes);
    return;
  }
  char prefix[24];
  std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(v.type));
  AppendHex(out, prefix, v.bytes);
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
  return path.empty() ? std::string(kRoot) : std::string(kRoot) + "\\" + path;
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
    auto same = std::find_if(key.values.begin(), key.values.end(),
                             [&](const HiveValue& v) { return SameName(v.name, value.name); });
    if (same != key.values.end()) {
      same->type = value.type;
      same->bytes = std::move(value.bytes);
    } else {
      key.values.push_back(std::move(value));
    }
    return std::pair{true, true};
  });
}

}  // namespace

HiveKey* Hive::FindKey(std::string_view name) {
  auto it = std::find_if(keys.begin(), keys.end(), [&](const HiveKey& k) { return SameName(k.name, name); });
  return it == keys.end() ? nullptr : &*it;
}

bool Hive::HasKey(std::string_view name) const {
  if (SameName(name, kRoot)) return true;
  return std::any_of(keys.begin(), keys.end(), [&](const HiveKey& k) {
    return SameName(k.name, name) ||
           (k.name.size() > name.size() && k.name[name.size()] == '\\' && SameName(std::string_view(k.name).substr(0, name.size()), name));
  });
}

HiveKey& Hive::CreateKey(std::string_view name) {
  // Parents first, as an export lists them, so the file reads top down; the
  // hive's root itself gets no section.
  const auto first = name.find('\\');
  for (auto slash = first == std::string_view::npos ? first : name.find('\\', first + 1);
       slash != std::string_view::npos; slash = name.find('\\', slash + 1)) {
    const std::string_view parent = name.substr(0, slash);
    if (!FindKey(parent)) keys.push_back(HiveKey{std::string(parent), {}});
  }
  if (HiveKey* key = FindKey(name)) return *key;
  keys.push_back(HiveKey{std::string(name), {}});
  return keys.back();
}

std::optional<Hive> ParseHive(std::string_view text) { return Parser(text).Run(); }

std::string FormatHive(const Hive& hive) {
  std::string out(kHeader);
  out += "\n\n";
  for (const HiveKey& key : hive.keys) {
    out += '[';
    out += key.name;
    out += "]\n";
    for (const HiveValue& value : key.values) {
      AppendValue(out, value);
      out += '\n';
    }
    out += '\n';
  }
  return out;
}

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
    if (hive.FindKey(full) || posix::SameName(full, posix::kRoot)) return std::pair{true, false};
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
  return posix::WriteValue(posix::FullName(path_), HiveValue{name, posix::kRegSz, std::move(bytes)});
}

bool RegKey::WriteDword(const std::string& name, std::uint32_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return posix::WriteValue(posix::FullName(path_), HiveValue{name, posix::kRegDword, std::move(bytes)});
}

bool RegKey::DeleteValue(const std::string& name) {
  const std::string full = posix::FullName(path_);
  return posix::Modify([&](Hive& hive) {
    posix::HiveKey* key = hive.FindKey(full);
    if (key == nullptr) return std::pair{false, false};
    auto it = std::find_if(key->values.begin(), key->values.end(),
                           [&](const HiveValue& v) { return posix::SameName(v.name, name); });
    if (it == key->values.end()) return std::pair{false, false};
    key->values.erase(it);
    return std::pair{true, true};
  });
}

std::string KeyLocation(const std::string& /*key*/) { return posix::HiveFilePath(); }

}  // namespace sweepling::platform
