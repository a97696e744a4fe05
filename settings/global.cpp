/*
 * Wraps the registry, version and text calls of the platform layer so that exceptions thrown
 * inside them end as a default or false. Reads and writes go through a key opened for that one
 * call. A failed write also leaves a record in a per-thread slot, which stays until
 * TakeStoreFailure empties it, so a caller can run several writes and ask once afterwards.
 */
#include "settings/global.h"

#include <optional>
#include <utility>

#include "platform/ascii.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/version.h"

namespace sweepling {

using platform::RegKey;
using platform::RegType;

namespace {

// Per thread, so a failure noted on one thread is not seen by TakeStoreFailure on another.
thread_local std::optional<StoreFailure> first_store_failure;

}  // namespace

void NoteStoreFailure(const std::string& where) {
  // The first failure wins: later ones are dropped until the slot is taken.
  if (first_store_failure) return;
  try {
    // Error 0 means the system gave no reason, so a fixed text stands in for it.
    const int error = platform::LastWriteError();
    first_store_failure = StoreFailure{where, error != 0 ? platform::SystemErrorText(error)
                                                         : std::string("the name is not valid")};
  } catch (...) {
  }
}

// The exchange hands out the record and leaves nullopt, which lets the next failure be kept.
std::optional<StoreFailure> TakeStoreFailure() { return std::exchange(first_store_failure, {}); }

bool RegKeyPresent(const std::string& key, bool can_create) {
  try {
    return RegKey::Open(key, can_create).has_value();
  } catch (...) {
    return false;
  }
}

bool RegRemoveValue(const std::string& key, const std::string& name) {
  try {
    auto opened = RegKey::Open(key, false);
    // A missing key is not created and gives false, as a failed delete does.
    return opened && opened->DeleteValue(name);
  } catch (...) {
    return false;
  }
}

std::string RegGetString(const std::string& key, const std::string& name, const std::string& def) {
  try {
    auto opened = RegKey::Open(key, true);
    if (!opened) return def;
    const auto value = opened->Read(name);
    if (!value || (value->type != RegType::String && value->type != RegType::ExpandString))
      return def;
    // The text ends at its NUL, as a C string read from the registry does.
    std::string text = value->bytes.substr(0, value->bytes.find('\0'));
    // A value that starts with NUL counts as empty too; without any NUL, find gives npos and
    // substr keeps every byte.
    return text.empty() ? def : text;
  } catch (...) {
    return def;
  }
}

namespace {

std::int32_t ReadInteger(const std::string& key, const std::string& name, std::int32_t def,
                         bool can_create) {
  try {
    auto opened = RegKey::Open(key, can_create);
    if (!opened) return def;
    const auto value = opened->Read(name);
    if (!value || value->type != RegType::Dword || value->bytes.empty() || value->bytes.size() > 4)
      return def;
    std::uint32_t number = 0;
    // Goes from the last byte to the first, so bytes 01 02 give 0x02, then 0x0201 = 513. The
    // unsigned char cast keeps a byte of 0x80 or more from sign-extending over the higher bits.
    for (std::size_t i = value->bytes.size(); i-- > 0;) {
      number = (number << 8) | static_cast<unsigned char>(value->bytes[i]);
    }
    // Keeps the bit pattern: FF FF FF FF reads as -1, matching the cast in RegPutInteger.
    return static_cast<std::int32_t>(number);
  } catch (...) {
    return def;
  }
}

}  // namespace

std::int32_t RegGetInteger(const std::string& key, const std::string& name, std::int32_t def) {
  return ReadInteger(key, name, def, true);
}

std::int32_t RegPeekInteger(const std::string& key, const std::string& name, std::int32_t def) {
  return ReadInteger(key, name, def, false);
}

bool RegPutString(const std::string& key, const std::string& name, const std::string& value) {
  try {
    auto opened = RegKey::Open(key, true);
    if (opened && opened->WriteString(name, value)) return true;
    // Reached both when the key did not open and when the write failed.
    NoteStoreFailure(platform::KeyLocation(key));
  } catch (...) {
  }
  return false;
}

bool RegPutInteger(const std::string& key, const std::string& name, std::int32_t value) {
  try {
    auto opened = RegKey::Open(key, true);
    if (opened && opened->WriteDword(name, static_cast<std::uint32_t>(value))) return true;
    NoteStoreFailure(platform::KeyLocation(key));
  } catch (...) {
  }
  return false;
}

std::string GetFileVersionText(const std::string& file_name) {
  try {
    return platform::FileVersionText(file_name);
  } catch (...) {
    return {};
  }
}

std::string StartupCommand(const std::string& exe_path) { return "\"" + exe_path + "\" /Clean"; }

bool IsOwnStartupCommand(const std::string& stored, const std::string& exe_path) {
  // A path that lost a character to the code page is no path of ours: it
  // would equal the same loss of another program's.
  if (platform::LostInCodePage(exe_path)) return false;
  // Both sides are upper-cased, so a stored "C:\A.EXE" /clean, quotes included, matches the path
  // C:\a.exe.
  const std::string upper = platform::UpperAscii(stored);
  return upper == platform::UpperAscii(StartupCommand(exe_path)) ||
         upper == platform::UpperAscii(exe_path + " /Clean");
}

}  // namespace sweepling
