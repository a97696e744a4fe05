#pragma once

// The Linux stand-in for the current user's registry hive: one text file in
// the REGEDIT4 format, so that keys, value names and types read exactly as
// a Windows export of the same settings would.
//
//   REGEDIT4
//
//   [HKEY_CURRENT_USER\Software\Tarnix Software\Sweepling\Options]
//   "Log Results"=dword:00000001
//   "Path"="/home/user/bin/sweepling"
//
// Strings are written in double quotes with \\ and \" escapes; every other
// byte but control characters (below 0x20, and 0x7F) is written raw, which
// is how REGEDIT4 carries 8-bit text, UTF-8 or not. A string holding a
// control character (a path with a newline in it) cannot be written that
// way, so it is written as hex(1): with its raw bytes and its NUL, which
// reads back as the same string. Expandable strings are hex(2):, binary
// values hex:, a double word of any length but four hex(4):, and every other
// type hex(N): with its number.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform::posix {

// The hive's root key, the first part of every key name in the file.
inline constexpr std::string_view kHiveRoot = "HKEY_CURRENT_USER";

inline constexpr std::uint32_t kRegSz = 1;
inline constexpr std::uint32_t kRegExpandSz = 2;
inline constexpr std::uint32_t kRegBinary = 3;
inline constexpr std::uint32_t kRegDword = 4;

struct HiveValue {
  std::string name;  // "" is the key's default value, written as @
  std::uint32_t type = kRegBinary;
  std::string bytes;
};

struct HiveKey {
  std::string name;  // the full name, "HKEY_CURRENT_USER\Software\..."
  std::vector<HiveValue> values;
};

// Keys in file order. Names compare with ASCII letter case ignored.
struct Hive {
  std::vector<HiveKey> keys;

  HiveKey* FindKey(std::string_view name);
  // True when `name` has a section of its own or lies above one that has.
  bool HasKey(std::string_view name) const;
  // The key, created with every missing parent up to its root when absent.
  HiveKey& CreateKey(std::string_view name);
};

// The hive in `text`; nullopt when `text` is not a whole REGEDIT4 file (no
// header, a malformed line, a value outside a section, a file cut off inside
// a value). Empty text is an empty hive.
std::optional<Hive> ParseHive(std::string_view text);

// The file text for `hive`; ParseHive gives back the same keys and values.
// Key and value names may not hold control characters (callers refuse them).
std::string FormatHive(const Hive& hive);

// Whether two key or value names are the same with ASCII letter case ignored.
bool SameName(std::string_view a, std::string_view b);

// Whether `text` holds a control character (below 0x20, or 0x7F).
bool HasControl(std::string_view text);

}  // namespace sweepling::platform::posix
