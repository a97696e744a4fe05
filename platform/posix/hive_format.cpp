#include "platform/posix/hive_format.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <bit>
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

// The comment lines waiting for the line below them, for a sink that keeps
// none: only whether there are any, which decides whether a file of
// comments alone is a hive. Nothing is allocated per line.
class CommentsSeen {
 public:
  void emplace_back(std::string_view) { any_ = true; }
  void clear() { any_ = false; }
  bool empty() const { return !any_; }

 private:
  bool any_ = false;
};

// Builds the whole hive from what the parser finds.
class HiveBuilder {
 public:
  using Comments = std::vector<std::string>;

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
  using Comments = CommentsSeen;

  KeyFinder(std::string_view key, std::optional<std::string_view> value)
      : key_(key), value_(value) {}

  void Section(std::string_view name, Comments& comments) {
    comments.clear();
    in_key_ = SameName(name, key_);
    // A section below the key means the key exists too.
    if (in_key_ || (name.size() > key_.size() && name[key_.size()] == '\\' &&
                    SameName(name.substr(0, key_.size()), key_))) {
      result_.key_exists = true;
    }
  }

  void Value(HiveValue&& value, Comments& comments) {
    comments.clear();
    if (in_key_ && value_ && SameName(value.name, *value_)) result_.value = std::move(value);
  }

  void End(Comments& comments) { comments.clear(); }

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

// The bytes of one 64-byte block of a text: bit i of each mask tells
// whether byte i of the block is a control byte, a backslash, a quote.
// Past the text's end every byte reads as "\n".
struct ByteMasks {
  std::uint64_t control = 0;
  std::uint64_t backslash = 0;
  std::uint64_t quote = 0;
};

constexpr std::size_t kBlock = 64;

// Inlined where it is used, so that the masks stay in registers.
[[gnu::always_inline]] inline ByteMasks MasksOfBlock(std::string_view text, std::size_t block) {
  const std::size_t at = block * kBlock;
  alignas(16) char padded[kBlock];
  const char* p = text.data() + at;
  if (at >= text.size() || text.size() - at < kBlock) {
    std::memset(padded, '\n', kBlock);
    if (at < text.size()) std::memcpy(padded, p, text.size() - at);
    p = padded;
  }
  ByteMasks m;
#if defined(__SSE2__)
  const auto add = [&m, p](int i) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const __m128i control = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1F)), v),
                                         _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)));
    const auto bits = [i](__m128i found) {
      return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(found))) << i;
    };
    m.control |= bits(control);
    m.backslash |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('\\')));
    m.quote |= bits(_mm_cmpeq_epi8(v, _mm_set1_epi8('"')));
  };
  add(0);
  add(16);
  add(32);
  add(48);
#else
  for (std::size_t i = 0; i < kBlock; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    m.control |= std::uint64_t{IsControl(c)} << i;
    m.backslash |= std::uint64_t{c == '\\'} << i;
    m.quote |= std::uint64_t{c == '"'} << i;
  }
#endif
  return m;
}

// A line shorter than 64 bytes with no control byte before its "\n" (or the
// text's end): its size, and bit i of each mask for its byte i.
struct PlainLine {
  std::size_t size = 0;
  std::uint64_t backslashes = 0;
  std::uint64_t quotes = 0;
};

// Looks at the lines of a text through a window of 64 bytes from where each
// starts, every byte classed once, 64 at a time.
class LineScanner {
 public:
  explicit LineScanner(std::string_view text) : text_(text) { Load(0); }

  // The line that starts at `start`, when it is a plain line; false for any
  // other, which is then read the ordinary way.
  bool Look(std::size_t start, PlainLine& line) {
    const std::size_t block = start / kBlock;
    if (block == block_ + 1) {
      block_ = block;
      this_ = next_;
      next_ = MasksOfBlock(text_, block + 1);
    } else if (block != block_) {
      Load(block);
    }
    const unsigned shift = static_cast<unsigned>(start % kBlock);
    const auto window = [shift](std::uint64_t here, std::uint64_t after) {
      return shift == 0 ? here : (here >> shift) | (after << (kBlock - shift));
    };
    const std::uint64_t control = window(this_.control, next_.control);
    if (control == 0) return false;  // 64 bytes or more
    const auto size = static_cast<unsigned>(std::countr_zero(control));
    // The padding past the text's end ends its last line.
    if (start + size < text_.size() && text_[start + size] != '\n') return false;
    const std::uint64_t in_line = (std::uint64_t{1} << size) - 1;
    line.size = size;
    line.backslashes = window(this_.backslash, next_.backslash) & in_line;
    line.quotes = window(this_.quote, next_.quote) & in_line;
    return true;
  }

 private:
  void Load(std::size_t block) {
    block_ = block;
    this_ = MasksOfBlock(text_, block);
    next_ = MasksOfBlock(text_, block + 1);
  }

  std::string_view text_;
  std::size_t block_ = 0;
  ByteMasks this_;  // block_'s bytes
  ByteMasks next_;  // the block after it
};

// The lowest set bit of `bits` taken away.
constexpr std::uint64_t WithoutLowest(std::uint64_t bits) { return bits & (bits - 1); }

class Parser {
 public:
  // `body`: the text is the value lines of one section of a whole hive, as
  // HiveIndex keeps them, with no header line above them.
  explicit Parser(std::string_view text, bool body = false)
      : text_(text), body_(body), header_(body), in_section_(body) {}

  // Hands every section and value line to `sink` in file order; false when
  // the text is no whole hive (the sink then holds part of it).
  template <typename Sink>
  bool Run(Sink& sink) {
    SkipByteOrderMark();
    typename Sink::Comments comments;  // waiting for the line they stand above
    std::string_view line;
    while (NextLine(line)) {
      if (!Take(line, comments, sink)) return false;
    }
    return Finish(comments, sink);
  }

  // Run for a sink that keeps no values (ValueSeen), with the same answer.
  // The lines most hives are made of, blank lines, section headers and a
  // plain quoted name with a dword or a plain string, are checked from where
  // their quotes, backslashes and control bytes lie (LineScanner); every
  // other line goes Run's way.
  template <typename Sink>
  bool RunQuick(Sink& sink) {
    SkipByteOrderMark();
    typename Sink::Comments comments;
    LineScanner scanner(text_);
    std::string_view line;
    while (pos_ < text_.size()) {
      PlainLine plain;
      if (!scanner.Look(pos_, plain)) {
        NextLine(line);
        if (!Take(line, comments, sink)) return false;
        continue;
      }
      line = text_.substr(pos_, plain.size);
      pos_ = std::min(pos_ + plain.size + 1, text_.size());
      if (line.empty()) continue;
      if (header_ && PlainSection(line, plain)) {
        sink.Section(line.substr(1, line.size() - 2), comments);
        in_section_ = true;
      } else if (in_section_ && PlainValueLine(line, plain)) {
        sink.ValueSeen(comments);
      } else if (!Take(line, comments, sink)) {
        return false;
      }
    }
    return Finish(comments, sink);
  }

 private:
  static bool ValidKeyName(std::string_view name) {
    if (name.empty() || name.front() == '\\' || name.back() == '\\' || HasControl(name))
      return false;
    return name.find("\\\\") == std::string_view::npos;
  }

  void SkipByteOrderMark() {
    if (!body_ && pos_ == 0 && text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
  }

  // One line as read; false when it makes the text no whole hive.
  template <typename Sink>
  bool Take(std::string_view line, typename Sink::Comments& comments, Sink& sink) {
    const std::string_view s = TrimLeft(TrimRight(line));
    if (s.empty()) return true;
    if (s.front() == ';') {
      comments.emplace_back(s);
      return true;
    }
    if (!header_) {
      if (s != kHeader) return false;
      header_ = true;
      return true;
    }
    if (s.front() == '[') {
      if (s.size() < 3 || s.back() != ']' || s[1] == '-') return false;
      const std::string_view name = s.substr(1, s.size() - 2);
      if (!ValidKeyName(name)) return false;
      sink.Section(name, comments);
      in_section_ = true;
      return true;
    }
    if (!in_section_) return false;
    if constexpr (requires { sink.ValueSeen(comments); }) {
      // A sink that keeps no values is spared building them.
      if (!TakesValueLine(s)) return false;
      sink.ValueSeen(comments);
    } else {
      auto value = ParseValueLine(s);
      if (!value) return false;
      sink.Value(std::move(*value), comments);
    }
    return true;
  }

  template <typename Sink>
  bool Finish(typename Sink::Comments& comments, Sink& sink) {
    // Blank lines alone are an empty file; comments alone are no hive.
    if (!header_ && !comments.empty()) return false;
    sink.End(comments);
    return true;
  }

  // Whether the plain line `line` is a section header Take accepts: with no
  // control byte in it, nothing needs trimming, and the name needs no other
  // look than for its backslashes.
  static bool PlainSection(std::string_view line, const PlainLine& plain) {
    return line.size() >= 3 && line.front() == '[' && line.back() == ']' && line[1] != '-' &&
           line[1] != '\\' && line[line.size() - 2] != '\\' &&
           (plain.backslashes & (plain.backslashes >> 1)) == 0;
  }

  // Whether the plain line `line` is a value line Take accepts, told from its
  // quotes alone: a quoted name without backslashes, "=", and a string
  // without backslashes or a dword of one to eight hex digits.
  static bool PlainValueLine(std::string_view line, const PlainLine& plain) {
    if (line.front() != '"' || plain.backslashes != 0) return false;
    const std::uint64_t after_first = WithoutLowest(plain.quotes);  // the first is at 0
    if (after_first == 0) return false;
    const auto name_end = static_cast<std::size_t>(std::countr_zero(after_first));
    if (name_end + 2 >= line.size() || line[name_end + 1] != '=') return false;
    const std::uint64_t data_quotes = WithoutLowest(after_first);
    if (data_quotes != 0) {
      // A string: quotes just after "=" and at the end, none between.
      return std::popcount(data_quotes) == 2 &&
             static_cast<std::size_t>(std::countr_zero(data_quotes)) == name_end + 2 &&
             (data_quotes >> (line.size() - 1)) == 1;
    }
    const std::string_view data = line.substr(name_end + 2);
    return data.starts_with("dword:") && data.size() > 6 && data.size() <= 14 &&
           std::all_of(data.begin() + 6, data.end(), [](char c) { return HexDigit(c) >= 0; });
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
  bool header_ = false;      // the REGEDIT4 line has been read
  bool in_section_ = false;  // a section header has been read
  std::size_t pos_ = 0;
};

// The value of one name in a section's lines; the last line wins.
class ValueFinder {
 public:
  using Comments = CommentsSeen;

  explicit ValueFinder(std::string_view name) : name_(name) {}

  void Section(std::string_view, Comments& comments) { comments.clear(); }
  void Value(HiveValue&& value, Comments& comments) {
    comments.clear();
    if (SameName(value.name, name_)) found_ = std::move(value);
  }
  void End(Comments& comments) { comments.clear(); }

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
    using Comments = CommentsSeen;
    HiveIndex& index;
    void Section(std::string_view name, Comments& comments) {
      comments.clear();
      index.sections_.push_back(
          {static_cast<std::size_t>(name.data() - index.text_.data()), name.size()});
    }
    void ValueSeen(Comments& comments) { comments.clear(); }
    void End(Comments& comments) { comments.clear(); }
  } sink{*this};
  // Room for a section every 64 bytes, as many as most hives hold, so that
  // the list is not grown and copied again and again.
  sections_.reserve(text_.size() / 64 + 8);
  whole_ = Parser(text_).RunQuick(sink);
  if (!whole_) sections_ = {};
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
  // In file order, so that the last line wins as it does on import. A
  // section's value lines run from the line after its header to the next
  // section's header.
  ValueFinder finder(*value);
  const std::string_view text(text_);
  for (const std::size_t number : found_key.sections) {
    const Section& section = sections_[number];
    const std::size_t header_end = text.find('\n', section.name + section.name_size);
    const std::size_t body = header_end == std::string_view::npos ? text.size() : header_end + 1;
    const std::size_t end =
        number + 1 < sections_.size() ? sections_[number + 1].name - 1 : text.size();
    Parser(text.substr(body, end - body), true).Run(finder);
  }
  found.value = std::move(finder.found());
  return found;
}

std::optional<std::string> HiveIndex::Below(std::string_view key) const {
  if (!whole_) return std::nullopt;
  const std::string_view text(text_);
  std::string out(kHeader);
  out += "\n\n";
  for (std::size_t number = 0; number < sections_.size(); ++number) {
    const Section& section = sections_[number];
    const std::string_view name = text.substr(section.name, section.name_size);
    if (!SameName(name, key) && !(name.size() > key.size() && name[key.size()] == '\\' &&
                                  SameName(name.substr(0, key.size()), key))) {
      continue;
    }
    // The header as the parser took it, then the value lines exactly as
    // LookUp reads them.
    const std::size_t header_end = text.find('\n', section.name + section.name_size);
    const std::size_t body = header_end == std::string_view::npos ? text.size() : header_end + 1;
    const std::size_t end =
        number + 1 < sections_.size() ? sections_[number + 1].name - 1 : text.size();
    out += '[';
    out += name;
    out += "]\n";
    out += text.substr(body, end - body);
    if (out.back() != '\n') out += '\n';
  }
  return out;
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
