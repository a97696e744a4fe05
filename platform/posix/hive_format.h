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
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  std::vector<std::string> comments;  // the ";" lines just above it in the file
};

struct HiveKey {
  std::string name;  // the full name, "HKEY_CURRENT_USER\Software\..."
  std::vector<HiveValue> values;
  std::vector<std::string> comments;  // the ";" lines just above its section
  std::vector<std::string> trailing;  // ";" lines after its values

  // The value `value_name`, ASCII letter case ignored; nullptr when absent.
  HiveValue* FindValue(std::string_view value_name);
  // Removes the value `value_name`; its comments stay, above the next value.
  bool RemoveValue(std::string_view value_name);
};

// Keys in file order, found through an index of their case-folded names, so
// that building a hive of n keys and looking each up costs about n steps.
// Names compare with ASCII letter case ignored.
class Hive {
 public:
  const std::deque<HiveKey>& keys() const { return keys_; }

  HiveKey* FindKey(std::string_view name);
  const HiveKey* FindKey(std::string_view name) const;
  // True when `name` is the hive's root or has a section of its own. Every
  // key's parents have sections (CreateKey makes them), so a key "above"
  // another is found too.
  bool HasKey(std::string_view name) const;
  // The key, created with every missing parent up to its root when absent.
  // References stay valid while the hive lives.
  HiveKey& CreateKey(std::string_view name);
  // Room in the index for `keys` keys, so that building a large hive does
  // not rehash it again and again.
  void Reserve(std::size_t keys);

  std::vector<std::string> trailing;  // ";" lines at the end of the file

 private:
  std::deque<HiveKey> keys_;
  std::unordered_map<std::string, std::size_t> index_;  // folded name -> position in keys_
};

// The hive in `text`; nullopt when `text` is not a whole REGEDIT4 file (no
// header, a malformed line, a value outside a section, a file cut off inside
// a value). Empty text is an empty hive. What regedit itself takes from a
// hand-edited file is taken too: a UTF-8 byte-order mark, value types in any
// letter case, a dword of one to eight hex digits, blank and ";" lines
// anywhere, CR LF or LF line ends. Comment lines are kept with the key or
// value below them.
std::optional<Hive> ParseHive(std::string_view text);

// What one look-up finds in a hive's text, in one pass that builds nothing
// but the value asked for: whether the text is a whole hive (ParseHive would
// give one); whether the key exists (a section of its own, a section below
// it, or the root); and the value, when asked for and present.
struct HiveLookup {
  bool whole = false;
  bool key_exists = false;
  std::optional<HiveValue> value;
};
HiveLookup LookUpHive(std::string_view text, std::string_view key,
                      std::optional<std::string_view> value = std::nullopt);

// A hive's text with an index of its sections, for many look-ups in one
// text: one pass over it, like LookUpHive's, finds the sections, and each
// look-up then reads only the sections of the key it asks for. The first
// look-up of a key goes through the list of section names once; it is kept,
// so that later look-ups of the same key (another value of it) go through
// nothing. Each look-up answers exactly as LookUpHive on the same text does.
class HiveIndex {
 public:
  explicit HiveIndex(std::string text = {});

  const std::string& text() const { return text_; }
  HiveLookup LookUp(std::string_view key, std::optional<std::string_view> value = std::nullopt);
  // The sections of `key` and of every key below it, each as it stands in
  // the text, in file order, under the file's header: a smaller hive text
  // that answers every look-up of `key` and of the keys below it as this one
  // does. nullopt when the text is no whole hive.
  std::optional<std::string> Below(std::string_view key) const;

 private:
  struct Section {
    std::size_t name = 0;  // where its name starts in text_
    std::size_t name_size = 0;
  };
  // A key looked up before.
  struct Key {
    std::string name;
    bool exists = false;
    std::vector<std::size_t> sections;  // its own, in file order
  };

  const Key& Find(std::string_view name);

  std::string text_;
  bool whole_ = false;
  std::vector<Section> sections_;
  std::deque<Key> keys_;  // few: the keys one stretch of settings work reads
};

// The file text for `hive`, LF line ends, comment lines where they were;
// ParseHive gives back the same keys, values and comments.
// Key and value names may not hold control characters (callers refuse them).
std::string FormatHive(const Hive& hive);

// Whether two key or value names are the same with ASCII letter case ignored.
bool SameName(std::string_view a, std::string_view b);

// Whether `text` holds a control character (below 0x20, or 0x7F).
bool HasControl(std::string_view text);

}  // namespace sweepling::platform::posix
