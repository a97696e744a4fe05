#pragma once

// The registry functions, the names of Sweepling's keys and
// values, the start-up command and the version text stored with them.
// Every registry function opens its key, does one thing and lets the key go
// before it returns; none of them throws, and every failure comes back as
// the default or false.

#include <cstdint>
#include <optional>
#include <string>

namespace sweepling {

// Keys, all below the current user's hive.
inline constexpr const char* kKeySweepling = "Software\\Tarnix Software\\Sweepling";
inline constexpr const char* kKeyProgramInfo = "Software\\Tarnix Software\\Sweepling\\Program Info";
inline constexpr const char* kKeyOptions = "Software\\Tarnix Software\\Sweepling\\Options";
// Where Windows keeps the start-up entry (as the value kValueStartup); other
// systems keep it elsewhere, which is why it is reached through
// platform/startup.h and never through this key directly.
inline constexpr const char* kKeyRun = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// Values.
inline constexpr const char* kValuePath = "Path";        // under kKeyProgramInfo, string
inline constexpr const char* kValueVersion = "Version";  // under kKeyProgramInfo, string
// The options' values, under kKeyOptions, are named in their table
// (settings/options.h).
inline constexpr const char* kValueStartup = "Sweepling";  // under kKeyRun, string

// Opens `key`, creating it and its missing parents when `can_create`; true
// when it could be opened.
bool RegKeyPresent(const std::string& key, bool can_create);

// Deletes the value `name` of an existing `key`; true when it was deleted.
bool RegRemoveValue(const std::string& key, const std::string& name);

// The string (or expandable string, unexpanded) `name` of `key`, which is
// created when missing; `def` when the value is absent, of another type,
// unreadable or empty.
std::string RegGetString(const std::string& key, const std::string& name, const std::string& def);

// The double word `name` of `key`, which is created when missing; `def` when
// the value is absent, of another type, empty or longer than four bytes. A
// shorter one reads as its little-endian bytes, zero-extended.
std::int32_t RegGetInteger(const std::string& key, const std::string& name, std::int32_t def);

// RegGetInteger without creating anything: `def` also when `key` is missing.
std::int32_t RegPeekInteger(const std::string& key, const std::string& name, std::int32_t def);

// Writes `value` as the string `name` of `key`, creating the key when
// missing; true on success. A failure is kept (NoteStoreFailure).
bool RegPutString(const std::string& key, const std::string& name, const std::string& value);

// Writes `value` as the double word `name` of `key`, creating the key when
// missing; true on success. A failure is kept (NoteStoreFailure).
bool RegPutInteger(const std::string& key, const std::string& name, std::int32_t value);

// A setting that could not be stored: where it was to go (the hive file on
// Linux, the key on Windows, or the start-up entry) and the system's reason
// ("No space left on device").
struct StoreFailure {
  std::string where;
  std::string reason;
};

// Keeps the failure of a setting's write to `where` on this thread, with
// the reason platform::LastWriteError gives, unless an earlier failure is
// kept already. RegPutString and RegPutInteger call it when they fail.
void NoteStoreFailure(const std::string& where);

// The first failure kept on this thread since the last call, which forgets
// it; nullopt when every setting was stored.
std::optional<StoreFailure> TakeStoreFailure();

// The "FileVersion" text of `file_name`'s version information ("1.0.0.0"
// for Sweepling itself); empty when it has none.
std::string GetFileVersionText(const std::string& file_name);

// What the start-up list runs at log-on: the executable's path in double
// quotes, then " /Clean". The quotes keep a path with blanks from naming
// some other program ("C:\Program Files\..." would otherwise run C:\Program).
std::string StartupCommand(const std::string& exe_path);

// Whether a stored start-up command is this executable's own: equal, ASCII
// letter case ignored, to StartupCommand or to the older form without quotes;
// never for a path that lost a character (platform::LostInCodePage).
bool IsOwnStartupCommand(const std::string& stored, const std::string& exe_path);

}  // namespace sweepling
