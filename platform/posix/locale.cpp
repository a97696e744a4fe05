/*
 * Reads the number, date and time separators of the user's locale. ReadLocaleSeparators opens a
 * private locale object, so the process-wide locale stays untouched, and asks it for the radix
 * character, the grouping character and the date and time formats. FirstSeparator reduces a format
 * to one candidate character, and IsDateTimeSeparator accepts or refuses it, using ICU for
 * characters outside ASCII. Whatever is missing or refused leaves the default in LocaleSeparators
 * as it was.
 */
#include "platform/posix/locale.h"

#include <langinfo.h>
#include <locale.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/locale.h"
#include "platform/posix/icu.h"

namespace sweepling::platform {

namespace {

class Locale {
 public:
  Locale() : handle_(newlocale(LC_ALL_MASK, "", nullptr)) {
    // newlocale fails when the environment names a locale that is not installed; "C" then stands
    // in.
    if (handle_ == nullptr) handle_ = newlocale(LC_ALL_MASK, "C", nullptr);
  }
  ~Locale() {
    if (handle_ != nullptr) freelocale(handle_);
  }
  Locale(const Locale&) = delete;
  Locale& operator=(const Locale&) = delete;

  std::string Info(nl_item item) const {
    if (handle_ == nullptr) return {};
    const char* text = nl_langinfo_l(item, handle_);
    return text != nullptr ? text : "";
  }

 private:
  locale_t handle_;
};

// The length of the UTF-8 character that starts at `text[i]` (1 for a stray
// byte, so that ill-formed text still advances).
std::size_t CharLength(const std::string& text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  std::size_t n = 1;
  if (lead >= 0xF0)
    n = 4;
  else if (lead >= 0xE0)
    n = 3;
  else if (lead >= 0xC0)
    n = 2;
  // A sequence cut off by the end of the text counts as a stray byte, which keeps the reads below
  // in bounds.
  if (i + n > text.size()) return 1;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Spells out conversions that hide their separators: "%D" becomes "%m/%d/%y", so the "/" can be
// found. Other text is copied unchanged.
std::string ExpandComposites(const std::string& format) {
  std::string out;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      const char c = format[i + 1];
      const char* expansion = nullptr;
      switch (c) {
        case 'D':
          expansion = "%m/%d/%y";
          break;
        case 'F':
          expansion = "%Y-%m-%d";
          break;
        case 'T':
          expansion = "%H:%M:%S";
          break;
        case 'R':
          expansion = "%H:%M";
          break;
        case 'r':
          expansion = "%I:%M:%S %p";
          break;
        default:
          break;
      }
      if (expansion != nullptr) {
        out += expansion;
        ++i;
        continue;
      }
    }
    out.push_back(format[i]);
  }
  return out;
}

}  // namespace

// Skips whole conversions and plain blanks, then returns the first character left. In "%-d. %m.
// %Y" the flag and the "d" are consumed and "." is returned; "%d %m %Y" has nothing but blanks
// between its parts and gives an empty string.
std::string FirstSeparator(const std::string& raw_format) {
  const std::string format = ExpandComposites(raw_format);
  std::size_t i = 0;
  while (i < format.size()) {
    if (format[i] == '%') {
      ++i;
      // flags, width and the E/O modifiers, then the conversion itself
      while (i < format.size() && std::string("_-0^#").find(format[i]) != std::string::npos) ++i;
      while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
      if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
      if (i < format.size()) ++i;
      continue;
    }
    if (format[i] == ' ') {
      ++i;
      continue;
    }
    return format.substr(i, CharLength(format, i));
  }
  return {};
}

// The ASCII characters whose Unicode class is punctuation (Pd, Ps, Pe, Pc,
// Po) or a space separator (Zs); "$+<=>^`|~" are symbols, not punctuation.
constexpr std::string_view kAsciiSeparators = " !\"#%&'()*,-./:;?@[\\]_{}";

bool IsDateTimeSeparator(const std::string& character) {
  if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x80)
    return kAsciiSeparators.find(character[0]) != std::string_view::npos;
  // A UTF-8 character takes at most four bytes, so longer input cannot be a single one; the bound
  // also keeps the length cast below harmless.
  if (character.empty() || character.size() > 4) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(character.data());
  const auto length = static_cast<std::int32_t>(character.size());
  std::int32_t at = 0;
  UChar32 c = 0;
  U8_NEXT(bytes, at, length, c);
  if (c < 0 || at != length) return false;  // ill-formed, or more than one character
  const posix::IcuFunctions* icu = posix::Icu();
  // Without ICU the class of a non-ASCII character is unknown, so it is refused; ASCII was already
  // decided above.
  if (icu == nullptr) return false;
  switch (icu->char_type(c)) {
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_CONNECTOR_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_SPACE_SEPARATOR:
      return true;
    default:
      return false;
  }
}

LocaleSeparators ReadLocaleSeparators() {
  const Locale locale;
  LocaleSeparators seps;
  if (std::string s = locale.Info(RADIXCHAR); !s.empty()) seps.decimal = s;
  if (std::string s = locale.Info(THOUSEP); !s.empty()) {
    seps.thousands = s;
  } else if (seps.decimal == ",") {
    // A locale without grouping of its own whose decimal separator is ","
    // (pt_PT): the default "," would make 1,536 bytes read as one and a half.
    seps.thousands.assign(1, '.');
  }
  // An empty result is refused as well, so a format without a separator keeps the default.
  if (std::string s = FirstSeparator(locale.Info(D_FMT)); IsDateTimeSeparator(s)) seps.date = s;
  if (std::string s = FirstSeparator(locale.Info(T_FMT)); IsDateTimeSeparator(s)) seps.time = s;
  return seps;
}

}  // namespace sweepling::platform
