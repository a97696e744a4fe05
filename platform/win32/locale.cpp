#include "platform/locale.h"

#include <windows.h>

namespace sweepling::platform {

namespace {

// The first character of one locale setting: one byte, or two where the code
// page is a double-byte one and the first byte leads a pair. Empty when the
// locale gives nothing.
std::string FirstCharacter(LCTYPE type) {
  char text[16] = {};
  const int n = GetLocaleInfoA(LOCALE_USER_DEFAULT, type, text, static_cast<int>(sizeof text));
  if (n <= 1 || text[0] == '\0') return {};
  if (IsDBCSLeadByte(static_cast<BYTE>(text[0])) && text[1] != '\0') return std::string(text, 2);
  return std::string(text, 1);
}

}  // namespace

LocaleSeparators ReadLocaleSeparators() {
  LocaleSeparators seps;
  if (std::string s = FirstCharacter(LOCALE_SDECIMAL); !s.empty()) seps.decimal = s;
  if (std::string s = FirstCharacter(LOCALE_STHOUSAND); !s.empty()) seps.thousands = s;
  if (std::string s = FirstCharacter(LOCALE_SDATE); !s.empty()) seps.date = s;
  if (std::string s = FirstCharacter(LOCALE_STIME); !s.empty()) seps.time = s;
  return seps;
}

}  // namespace sweepling::platform
