#include "platform/language.h"

#include <windows.h>

#include <string_view>

namespace sweepling::platform {

namespace {

// ASCII names ("de-DE") as narrow text; anything else is no language name.
bool AsciiName(const wchar_t* name, std::string& out) {
  out.clear();
  for (const wchar_t* c = name; *c != L'\0'; ++c) {
    if (*c > 0x7F) return false;
    out += static_cast<char>(*c);
  }
  return !out.empty();
}

// The user's display languages, best first: what Settings' "Windows display
// language" and its preferred languages name.
std::vector<std::string> DisplayLanguages() {
  std::vector<std::string> names;
  ULONG count = 0;
  ULONG size = 0;
  if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
    std::wstring buffer(size, L'\0');
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, buffer.data(), &size)) {
      for (const wchar_t* name = buffer.c_str(); *name != L'\0'; name += wcslen(name) + 1) {
        std::string narrow;
        if (AsciiName(name, narrow)) names.push_back(std::move(narrow));
      }
    }
  }
  if (names.empty()) {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    std::string narrow;
    if (LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                         LOCALE_NAME_MAX_LENGTH, 0) > 0 &&
        AsciiName(name, narrow)) {
      names.push_back(std::move(narrow));
    }
  }
  return names;
}

}  // namespace

std::vector<std::string> UserLanguageNames() {
  std::vector<std::string> names;
  wchar_t value[256] = {};
  const DWORD n = GetEnvironmentVariableW(L"LANGUAGE", value, 256);
  std::string list;
  if (n > 0 && n < 256 && AsciiName(value, list)) {
    for (std::string_view rest = list; !rest.empty();) {
      const std::size_t colon = rest.find(':');
      names.emplace_back(rest.substr(0, colon));
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  for (std::string& name : DisplayLanguages()) names.push_back(std::move(name));
  return names;
}

}  // namespace sweepling::platform
