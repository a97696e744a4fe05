#include "platform/posix/hive_format.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "platform/ascii.h"

namespace sweepling::platform::posix {

namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out) c = LowerAscii(c);
  return out;
}

// Whether `s` begins with `prefix` (lower-case), ASCII letter case ignored.
bool StartsWithFolded(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameName(s.substr(0, prefix.size()), prefix);
}

// Blanks; at a line's end also the CR of a CR LF line.
std::string_view TrimRight(std::string_view s) { return platform::TrimRight(s, " \t\r"); }
std::string_view TrimLeft(std::string_view s) { return platform::TrimLeft(s, " \t"); }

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

void MoveInto(std::vector<std::string>& to, std::vector<std::string>& from) {
  for (std::string& line : from) to.push_back(std::move(line));
  from.clear();
}

// Builds the whole hive from what the parser finds.
class HiveBuilder {
 public:
  explicit HiveBuilder(std::string_view text) {
    // About one section per "[" that starts a line: the index is sized once.
    std::size_t sections = 0;
    for (std::size_t at = text.find("\n["); at != std::string_view::npos;
         at = text.find("\n[", at + 2))
      ++sections;
    hive_.Reserve(sections + 1);
  }

  void Section(std::string_view name, std::vector<std::string>& comments) {
    key_ = &hive_.CreateKey(name);
    MoveInto(key_->comments, comments);
  }

  void Value(HiveValue&& value, std::vector<std::string>& comments) {
    // A later line wins, as on import; both lines' comments stay. Keys hold
    // few values, so a look along them is cheapest; a key with very many
    // gets an index of its own.
    HiveValue* same = nullptr;
    if (key_->values.size() < kScanLimit) {
      same = key_->FindValue(value.name);
    } else {
      if (!many_.contains(key_)) {
        auto& index = many_[key_];
        for (std::size_t i = 0; i < key_->values.size(); ++i)
          index.emplace(Folded(key_->values[i].name), i);
      }
      auto& index = many_[key_];
      const auto [slot, added] = index.try_emplace(Folded(value.name), key_->values.size());
      if (!added) same = &key_->values[slot->second];
    }
    if (same != nullptr) {
      MoveInto(same->comments, comments);
      same->type = value.type;
      same->bytes = std::move(value.bytes);
    } else {
      MoveInto(value.comments, comments);
      key_->values.push_back(std::move(value));
    }
  }

  void End(std::vector<std::string>& comments) { MoveInto(hive_.trailing, comments); }

  Hive Take() { return std::move(hive_); }

 private:
  static constexpr std::size_t kScanLimit = 16;
  Hive hive_;
  HiveKey* key_ = nullptr;
  std::unordered_map<const HiveKey*, std::unordered_map<std::string, std::size_t>> many_;
};

// Looks for one key, and one value of it, without building anything else.
class KeyFinder {
 public:
  KeyFinder(std::string_view key, std::optional<std::string_view> value)
      : key_(key), value_(value) {}

  void Section(std::string_view name, std::vector<std::string>& comments) {
    comments.clear();
    in_key_ = SameName(name, key_);
    // A section below the key means the key exists too.
    if (in_key_ || (name.size() > key_.size() && name[key_.size()] == '\\' &&
                    SameName(name.substr(0, key_.size()), key_))) {
      result_.key_exists = true;
    }
  }

  void Value(HiveValue&& value, std::vector<std::string>& comments) {
    comments.clear();
    if (in_key_ && value_ && SameName(value.name, *value_)) result_.value = std::move(value);
  }

  void End(std::vector<std::string>& comments) { comments.clear(); }

  HiveLookup Take() {
    result_.whole = true;
    if (SameName(key_, kHiveRoot)) result_.key_exists = true;
    return std::move(result_);
  }

 private:
  std::string_view key_;
  std::optional<std::string_view> value_;
  bool in_key_ = false;
  HiveLookup result_;
};

class Parser {
 public:
  // `body`: the text is the value lines of one section of a whole hive, as
  // HiveIndex keeps them, with no header line above them.
  explicit Parser(std::string_view text, bool body = false) : text_(text), body_(body) {}

  // Hands every section and value line to `sink` in file order; false when
  // the text is no whole hive (the sink then holds part of it).
  template <typename Sink>
  bool Run(Sink& sink) {
    if (!body_ && text_.starts_with(kByteOrderMark)) text_.remove_prefix(kByteOrderMark.size());
    std::string_view line;
    std::vector<std::string> comments;  // waiting for the line they stand above
    bool header = body_;
    bool in_section = body_;
    while (NextLine(line)) {
      const std::string_view s = TrimLeft(TrimRight(line));
      if (s.empty()) continue;
      if (s.front() == ';') {
        comments.emplace_back(s);
        continue;
      }
      if (!header) {
        if (s != kHeader) return false;
        header = true;
        continue;
      }
      if (s.front() == '[') {
        if (s.size() < 3 || s.back() != ']' || s[1] == '-') return false;
        const std::string_view name = s.substr(1, s.size() - 2);
        if (!ValidKeyName(name)) return false;
        sink.Section(name, comments);
        in_section = true;
        continue;
      }
      if (!in_section) return false;
      if constexpr (requires { sink.ValueSeen(comments); }) {
        // A sink that keeps no values is spared building them.
        if (!TakesValueLine(s)) return false;
        sink.ValueSeen(comments);
      } else {
        auto value = ParseValueLine(s);
        if (!value) return false;
        sink.Value(std::move(*value), comments);
      }
    }
    // Blank lines alone are an empty file; comments alone are no hive.
    if (!header && !comments.empty()) return false;
    sink.End(comments);
    return true;
  }

 private:
  static bool ValidKeyName(std::string_view name) {
    if (name.empty() || name.front() == '\\' || name.back() == '\\' || HasControl(name))
      return false;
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

  // Whether ParseValueLine takes the value line `s`, as it would say. The
  // lines most hives are made of, a quoted name without escapes followed by
  // a dword or a string without escapes, are looked at where they lie; any
  // other line goes through ParseValueLine.
  bool TakesValueLine(std::string_view s) {
    const auto plain_quoted_end = [](std::string_view t) {
      // Where the quoted text at the start of `t` ends, if it holds no
      // backslash; npos otherwise.
      for (std::size_t i = 1; i < t.size(); ++i) {
        if (t[i] == '"') return i;
        if (t[i] == '\\') break;
      }
      return std::string_view::npos;
    };
    if (s.front() == '"') {
      const std::size_t name_end = plain_quoted_end(s);
      if (name_end != std::string_view::npos && name_end + 2 < s.size() && s[name_end + 1] == '=') {
        const std::string_view data = s.substr(name_end + 2);
        if (data.front() == '"' && plain_quoted_end(data) == data.size() - 1) return true;
        if (data.starts_with("dword:") && data.size() > 6 && data.size() <= 14 &&
            std::all_of(data.begin() + 6, data.end(), [](char c) { return HexDigit(c) >= 0; })) {
          return true;
        }
      }
    }
    return ParseValueLine(s).has_value();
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
    if (StartsWithFolded(rest, "dword:")) {
      // regedit takes one to eight digits; none at all is a line cut off.
      const std::string_view digits = rest.substr(6);
      if (digits.empty() || digits.size() > 8) return std::nullopt;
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
    if (StartsWithFolded(rest, "hex")) {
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
        do {
          if (!NextLine(next)) return std::nullopt;
          next = TrimLeft(TrimRight(next));
        } while (next.empty() || next.front() == ';');
        list += next;
      }
      auto bytes = ParseHexList(list);
      if (!bytes) return std::nullopt;
      value.bytes = std::move(*bytes);
      return value;
    }
    return std::nullopt;
  }

  std::string_view text_;
  bool body_ = false;
  std::size_t pos_ = 0;
};

// The value of one name in a section's lines; the last line wins.
class ValueFinder {
 public:
  explicit ValueFinder(std::string_view name) : name_(name) {}

  void Section(std::string_view, std::vector<std::string>& comments) { comments.clear(); }
  void Value(HiveValue&& value, std::vector<std::string>& comments) {
    comments.clear();
    if (SameName(value.name, name_)) found_ = std::move(value);
  }
  void End(std::vector<std::string>& comments) { comments.clear(); }

  std::optional<HiveValue>& found() { return found_; }

 private:
  std::string_view name_;
  std::optional<HiveValue> found_;
};

// Whether `a` and `b` are the same name, ASCII letter case ignored, compared
// from their ends: names in one hive mostly share their beginnings.
bool SameNameFromEnd(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i] && LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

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
    for (int i = 3; i >= 0; --i)
      number = (number << 8) | static_cast<unsigned char>(v.bytes[static_cast<std::size_t>(i)]);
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

bool SameName(std::string_view a, std::string_view b) { return EqualAsciiIgnoringCase(a, b); }

bool HasControl(std::string_view text) {
  // Eight bytes at a time, for a byte below 0x20 or a 0x7F; the rest one by one.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const auto any_below = [](std::uint64_t x, std::uint64_t n) {
    return ((x - kOnes * n) & ~x & kHigh) != 0;
  };
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t x = 0;
    std::memcpy(&x, text.data() + i, 8);
    if (any_below(x, 0x20) || any_below(x ^ (kOnes * 0x7f), 1)) return true;
  }
  return std::any_of(text.begin() + static_cast<std::ptrdiff_t>(i), text.end(),
                     [](char c) { return IsControl(static_cast<unsigned char>(c)); });
}

HiveValue* HiveKey::FindValue(std::string_view value_name) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const HiveValue& v) { return SameName(v.name, value_name); });
  return it == values.end() ? nullptr : &*it;
}

bool HiveKey::RemoveValue(std::string_view value_name) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const HiveValue& v) { return SameName(v.name, value_name); });
  if (it == values.end()) return false;
  std::vector<std::string>& heir =
      std::next(it) == values.end() ? trailing : std::next(it)->comments;
  heir.insert(heir.begin(), std::make_move_iterator(it->comments.begin()),
              std::make_move_iterator(it->comments.end()));
  values.erase(it);
  return true;
}

HiveKey* Hive::FindKey(std::string_view name) {
  return const_cast<HiveKey*>(std::as_const(*this).FindKey(name));
}

const HiveKey* Hive::FindKey(std::string_view name) const {
  const auto it = index_.find(Folded(name));
  return it == index_.end() ? nullptr : &keys_[it->second];
}

bool Hive::HasKey(std::string_view name) const {
  return SameName(name, kHiveRoot) || FindKey(name) != nullptr;
}

void Hive::Reserve(std::size_t keys) { index_.reserve(keys); }

HiveKey& Hive::CreateKey(std::string_view name) {
  std::string folded = Folded(name);
  if (const auto it = index_.find(folded); it != index_.end()) return keys_[it->second];
  // Parents first, as an export lists them, so the file reads top down; the
  // hive's root itself gets no section. A parent that exists has all of its
  // own, so the search stops at the nearest one.
  const std::size_t root_end = name.find('\\');
  std::vector<std::size_t> missing;  // ends of the parents to create, nearest first
  for (std::size_t end = name.rfind('\\');
       end != std::string_view::npos && end != root_end && end > 0;
       end = name.rfind('\\', end - 1)) {
    if (index_.contains(folded.substr(0, end))) break;
    missing.push_back(end);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    index_.emplace(folded.substr(0, *it), keys_.size());
    keys_.push_back(HiveKey{std::string(name.substr(0, *it)), {}, {}, {}});
  }
  index_.emplace(std::move(folded), keys_.size());
  keys_.push_back(HiveKey{std::string(name), {}, {}, {}});
  return keys_.back();
}

std::optional<Hive> ParseHive(std::string_view text) {
  HiveBuilder builder(text);
  if (!Parser(text).Run(builder)) return std::nullopt;
  return builder.Take();
}

HiveLookup LookUpHive(std::string_view text, std::string_view key,
                      std::optional<std::string_view> value) {
  KeyFinder finder(key, value);
  if (!Parser(text).Run(finder)) return {};
  return finder.Take();
}

HiveIndex::HiveIndex(std::string text) : text_(std::move(text)) {
  // The sections as the parser finds them, in file order; a local class may
  // reach the index's own members.
  struct Sink {
    HiveIndex& index;
    void Section(std::string_view name, std::vector<std::string>& comments) {
      comments.clear();
      HiveIndex::Section section;
      section.name = static_cast<std::size_t>(name.data() - index.text_.data());
      section.name_size = name.size();
      // The value lines start on the line after the header.
      const std::size_t line_end = index.text_.find('\n', section.name + name.size());
      section.body = line_end == std::string::npos ? index.text_.size() : line_end + 1;
      index.sections_.push_back(section);
    }
    void ValueSeen(std::vector<std::string>& comments) { comments.clear(); }
    void End(std::vector<std::string>& comments) { comments.clear(); }
  } sink{*this};
  whole_ = Parser(text_).Run(sink);
  if (!whole_) {
    sections_ = {};
    return;
  }
  // Each section's lines end where the next one's header starts.
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    sections_[i].end = i + 1 < sections_.size() ? sections_[i + 1].name - 1 : text_.size();
  }
}

const HiveIndex::Key& HiveIndex::Find(std::string_view name) {
  for (const Key& key : keys_) {
    if (SameName(key.name, name)) return key;
  }
  Key key;
  key.name = std::string(name);
  key.exists = SameName(name, kHiveRoot);
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    const std::string_view section =
        std::string_view(text_).substr(sections_[i].name, sections_[i].name_size);
    if (section.size() == name.size()) {
      if (SameNameFromEnd(section, name)) {
        key.exists = true;
        key.sections.push_back(i);
      }
    } else if (section.size() > name.size() && section[name.size()] == '\\' &&
               SameNameFromEnd(section.substr(0, name.size()), name)) {
      key.exists = true;  // a section below it
    }
  }
  keys_.push_back(std::move(key));
  return keys_.back();
}

HiveLookup HiveIndex::LookUp(std::string_view key, std::optional<std::string_view> value) {
  if (!whole_) return {};
  const Key& found_key = Find(key);
  HiveLookup found{true, found_key.exists, std::nullopt};
  if (!value) return found;
  // In file order, so that the last line wins as it does on import.
  ValueFinder finder(*value);
  for (const std::size_t number : found_key.sections) {
    const Section& section = sections_[number];
    Parser(std::string_view(text_).substr(section.body, section.end - section.body), true)
        .Run(finder);
  }
  found.value = std::move(finder.found());
  return found;
}

std::string FormatHive(const Hive& hive) {
  const auto append_lines = [](std::string& out, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      out += line;
      out += '\n';
    }
  };
  std::string out(kHeader);
  out += "\n\n";
  for (const HiveKey& key : hive.keys()) {
    append_lines(out, key.comments);
    out += '[';
    out += key.name;
    out += "]\n";
    for (const HiveValue& value : key.values) {
      append_lines(out, value.comments);
      AppendValue(out, value);
      out += '\n';
    }
    append_lines(out, key.trailing);
    out += '\n';
  }
  append_lines(out, hive.trailing);
  return out;
}

}  // namespace sweepling::platform::posix
