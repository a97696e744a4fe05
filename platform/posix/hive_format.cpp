#include "platform/posix/hive_format.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <utility>

namespace sweepling::platform::posix {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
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

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

bool HasControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

HiveKey* Hive::FindKey(std::string_view name) {
  auto it = std::find_if(keys.begin(), keys.end(), [&](const HiveKey& k) { return SameName(k.name, name); });
  return it == keys.end() ? nullptr : &*it;
}

bool Hive::HasKey(std::string_view name) const {
  if (SameName(name, kHiveRoot)) return true;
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

}  // namespace sweepling::platform::posix
