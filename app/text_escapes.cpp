#include "app/text_escapes.h"

#include <cstdint>
#include <cstring>

#include "platform/translate.h"

namespace sweepling::app {

namespace {

// Whether a C1 control (U+0080 to U+009F) starts at `at`: in UTF-8, 0xC2
// and a byte from 0x80 to 0x9F.
bool C1At(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xc2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9f;
}

// Whether U+2028 or U+2029, at which a caption breaks its line, starts at `at`.
bool LineSeparatorAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  return byte(at) == 0xE2 && at + 2 < text.size() && byte(at + 1) == 0x80 &&
         (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9);
}

}  // namespace

bool HoldsControl(std::string_view text, bool utf8) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20 || byte == 0x7f || (utf8 && C1At(text, i))) return true;
  }
  return false;
}

std::string OneLineText(std::string_view text, bool utf8) {
  return HoldsControl(text, utf8) ? EscapePath(text, utf8) : std::string(text);
}

std::string EscapePath(std::string_view path, bool utf8) {
  std::string out;
  out.reserve(path.size());
  AppendEscaped(out, path, utf8);
  return out;
}

void AppendEscaped(std::string& out, std::string_view path, bool utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto plain = [utf8](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c != '\\' && byte >= 0x20 && byte != 0x7f && (!utf8 || byte != 0xc2);
  };
  // Most paths need nothing: they go in one piece, looked through eight
  // bytes at a time for a byte below 0x20, a 0x7F, a backslash or a 0xC2.
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  const auto any_below = [](std::uint64_t x, std::uint64_t n) {
    return ((x - kOnes * n) & ~x & kHigh) != 0;
  };
  std::size_t first = 0;
  for (; first + 8 <= path.size(); first += 8) {
    std::uint64_t x = 0;
    std::memcpy(&x, path.data() + first, 8);
    if (any_below(x, 0x20) || any_below(x ^ (kOnes * 0x7f), 1) ||
        any_below(x ^ (kOnes * '\\'), 1) || (utf8 && any_below(x ^ (kOnes * 0xc2), 1))) {
      break;
    }
  }
  while (first < path.size() && plain(path[first])) ++first;
  out.append(path.substr(0, first));
  const auto hex = [&](unsigned char byte) {
    out += "\\x";
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 15]);
  };
  for (std::size_t i = first; i < path.size(); ++i) {
    const char c = path[i];
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      hex(byte);
    } else if (utf8 && C1At(path, i)) {
      hex(byte);
      hex(static_cast<unsigned char>(path[++i]));
    } else {
      out.push_back(c);
    }
  }
}

std::string TempCaption(std::string_view path, bool utf8) {
  bool separators = false;
  for (std::size_t i = 0; utf8 && i < path.size() && !separators; ++i) {
    separators = LineSeparatorAt(path, i);
  }
  if (!separators && !HoldsControl(path, utf8)) return std::string(path);
  // Written as the preview writes paths, the line separators a byte at a
  // time besides.
  std::string caption;
  std::size_t done = 0;
  for (std::size_t i = 0; separators && i < path.size(); ++i) {
    if (!LineSeparatorAt(path, i)) continue;
    AppendEscaped(caption, path.substr(done, i - done), utf8);
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t k = i; k < i + 3; ++k) {
      const auto byte = static_cast<unsigned char>(path[k]);
      caption += "\\x";
      caption += kHex[byte >> 4];
      caption += kHex[byte & 15];
    }
    i += 2;
    done = i + 1;
  }
  AppendEscaped(caption, path.substr(done), utf8);
  return caption;
}

std::string RefusalMessage(const std::string& problem) {
  // The problem quotes the root as the environment gave it. A newline or an
  // escape sequence in it would split the message or work on the terminal;
  // such a text is written as the preview writes paths.
  return platform::Tr(SWEEPLING_TR("Messages", "sweepling: %1 Nothing was cleared."),
                      {OneLineText(problem)}) +
         "\n";
}

}  // namespace sweepling::app
