// The user's languages as Windows names them, and the translations in the
// code page the program's narrow calls take. Built into the suite of the
// system's code page and into the one of the UTF-8 code page.
#include "platform/language.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace sweepling::platform {
namespace {

// The display language Windows gives this process, as it names it.
std::string DisplayLanguage() {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                   0);
  std::string narrow;
  for (const wchar_t* c = name; *c != L'\0'; ++c) narrow += static_cast<char>(*c);
  return narrow;
}

class LanguageVariable {
 public:
  explicit LanguageVariable(const char* value) {
    had_ = GetEnvironmentVariableA("LANGUAGE", saved_, sizeof saved_) > 0;
    SetEnvironmentVariableA("LANGUAGE", value);
  }
  ~LanguageVariable() { SetEnvironmentVariableA("LANGUAGE", had_ ? saved_ : nullptr); }
  LanguageVariable(const LanguageVariable&) = delete;
  LanguageVariable& operator=(const LanguageVariable&) = delete;

 private:
  bool had_ = false;
  char saved_[256] = {};
};

TEST(Win32UserLanguageNames, TheDisplayLanguagesAfterLanguagesList) {
  const std::string display = DisplayLanguage();
  ASSERT_FALSE(display.empty());
  {
    const LanguageVariable unset(nullptr);
    const std::vector<std::string> names = UserLanguageNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), display);
  }
  {
    const LanguageVariable set("ja:pt_BR");
    const std::vector<std::string> names = UserLanguageNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "ja");
    EXPECT_EQ(names[1], "pt_BR");
    EXPECT_EQ(names[2], display);
  }
  {
    // LC_ALL and LANG name a Unix-like shell's locale, not the user's choice.
    const LanguageVariable unset(nullptr);
    SetEnvironmentVariableA("LC_ALL", "de_DE.UTF-8");
    SetEnvironmentVariableA("LANG", "de_DE.UTF-8");
    const std::vector<std::string> names = UserLanguageNames();
    SetEnvironmentVariableA("LC_ALL", nullptr);
    SetEnvironmentVariableA("LANG", nullptr);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), display);
  }
}

TEST(Win32InSystemEncoding, TakesWhatTheCodePageHoldsAndRefusesTheRest) {
  const std::string german = "Ordner \xC3\xA4";             // "Ordner ä"
  const std::string japanese = "\xE3\x83\x95\xE3\x82\xA9";  // "フォ"
  if (GetACP() == CP_UTF8) {
    EXPECT_EQ(InSystemEncoding(german), german);
    EXPECT_EQ(InSystemEncoding(japanese), japanese);
    return;
  }
  ASSERT_EQ(GetACP(), 1252u) << "the test prefix's code page is Windows Latin 1";
  EXPECT_EQ(InSystemEncoding(german), std::string("Ordner \xE4"));
  EXPECT_EQ(InSystemEncoding(japanese), std::nullopt);
  EXPECT_EQ(InSystemEncoding("plain"), std::string("plain"));
  EXPECT_EQ(InSystemEncoding("\xC3"), std::nullopt);  // no UTF-8
}

}  // namespace
}  // namespace sweepling::platform
