#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform {

// The current user's settings hive: on Windows HKEY_CURRENT_USER itself, on
// Linux a per-user file that holds the same keys, value names and types.
// Key paths are backslash-separated and lie below the current user's hive
// ("Software\Tarnix Software\Sweepling"); a leading backslash is allowed.
// Key paths and value names compare with ASCII letter case ignored, as the
// Windows registry does. Nothing here throws.

enum class RegType {
  String,        // REG_SZ
  ExpandString,  // REG_EXPAND_SZ
  Dword,         // REG_DWORD (little-endian)
  Other,         // any other type: binary, multi-string, big-endian dword, ...
};

// A value as stored: its type and its raw bytes. For the two string types
// the bytes include the terminating NUL when the writer stored one.
struct RegValue {
  RegType type = RegType::Other;
  std::string bytes;
};

// One open key. Open it, do one thing, let it go: each object stands for
// the key only while it lives, and owns whatever handle the platform needs.
class RegKey {
 public:
  // The key at `path`; nullopt when it does not exist (and `create` is false)
  // or cannot be opened or created. `create` creates it and any missing
  // parents. Open(path, false) is also the test of whether a key exists.
  static std::optional<RegKey> Open(const std::string& path, bool create);

  RegKey(RegKey&& other) noexcept;
  RegKey& operator=(RegKey&& other) noexcept;
  RegKey(const RegKey&) = delete;
  RegKey& operator=(const RegKey&) = delete;
  ~RegKey();

  // The value `name` ("" is the key's default value); nullopt when absent or unreadable.
  std::optional<RegValue> Read(const std::string& name) const;
  // Stores `text` and a terminating NUL as a REG_SZ value. True on success.
  bool WriteString(const std::string& name, const std::string& text);
  // Stores a REG_DWORD value. True on success.
  bool WriteDword(const std::string& name, std::uint32_t value);
  // Deletes the value `name`. True when it existed and is gone.
  bool DeleteValue(const std::string& name);

 private:
  explicit RegKey(std::string path, std::uintptr_t handle);
  std::string path_;  // canonical path below the hive, no leading backslash
  [[maybe_unused]] std::uintptr_t handle_ = 0;  // the platform's key handle where it has one
};

// A stretch of settings work, such as the start, whose reads share one read
// of the store. While a session lives, the keys its thread opens and reads
// are looked up in one copy of the hive, which is checked against the file
// at every use and read again whenever the file may have changed since:
// what other programs write in between is seen, as without a session. Writes
// go to the store as always, and the next read takes the file they left.
// Sessions on one thread nest (the outermost one serves); other threads are
// not served. The copy goes with the session. On Windows, where the system
// keeps the hive, a session does nothing.
//
// On Linux a session with a `scope` (a key path, as RegKey::Open takes) also
// keeps, across starts, the part of a hive it read in full that holds that
// key and the keys below it, in a cache file of its own; a later session
// that finds the hive file unchanged since then, and not changed just before
// it was read, answers its reads of those keys from that part and never
// reads the hive, however many keys of other programs it holds.
class RegSession {
 public:
  explicit RegSession(std::string_view scope = {});
  ~RegSession();
  RegSession(const RegSession&) = delete;
  RegSession& operator=(const RegSession&) = delete;

  struct Cache;  // the platform's copy of the hive

 private:
  std::unique_ptr<Cache> cache_;  // empty for a nested session and on Windows
};

// The system's error code for this thread's last settings write that failed:
// a RegKey write, an Open that creates, or a write of the start-up entry
// (platform/startup.h). errno on Linux, a Win32 error on Windows, for
// SystemErrorText; 0 when the write was refused for a reason of its own (a
// name with a control character in it). Successful writes leave it as it is.
int LastWriteError();

// Where the key at `path` is kept, for telling the user: the hive file's
// path on Linux (empty when there is no home folder), the key's full name
// below HKEY_CURRENT_USER on Windows. Creates nothing.
std::string KeyLocation(const std::string& path);

// The files that keep the settings (on Linux the hive file, the lock file
// beside it and the record sessions keep of the hive); none where the
// registry keeps them (Windows).
std::vector<std::string> SettingsFiles();

}  // namespace sweepling::platform
