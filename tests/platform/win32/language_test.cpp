// The user's languages as Windows names them.
#include "platform/language.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sweepling::platform {
namespace {

// The display language Windows gives this process, as it names it.
std::string DisplayLanguage() {
  // Starts zeroed, so if the conversion below fails the loop sees an empty name and returns "",
  // which the test's first assertion reports.
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
  LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name, LOCALE_NAME_MAX_LENGTH,
                   0);
  std::string narrow;
  // Locale names such as "en-US" are plain ASCII, so casting each character to char loses nothing.
  for (const wchar_t* c = name; *c != L'\0'; ++c) narrow += static_cast<char>(*c);
  return narrow;
}

// Sets LANGUAGE for one scope and puts the earlier value back in the destructor, so one block's
// setting does not leak into the next. A null value removes the variable.
class LanguageVariable {
 public:
  explicit LanguageVariable(const char* value) {
    // Must run before the next line overwrites the variable.
    had_ = GetEnvironmentVariableA("LANGUAGE", saved_, sizeof saved_) > 0;
    SetEnvironmentVariableA("LANGUAGE", value);
  }
  ~LanguageVariable() { SetEnvironmentVariableA("LANGUAGE", had_ ? saved_ : nullptr); }
  // A copy would restore the variable a second time, at the end of its own scope.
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
    // Two entries separated by a colon: "ja" and "pt_BR" come first, and the display language
    // follows as the third name.
    const LanguageVariable set("ja:pt_BR");
    const std::vector<std::string> names = UserLanguageNames();
    // An ASSERT, because the lines below index up to names[2].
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
    // Removed before the checks, since a failing ASSERT returns at once and would leave both
    // variables set for later tests.
    SetEnvironmentVariableA("LC_ALL", nullptr);
    SetEnvironmentVariableA("LANG", nullptr);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), display);
  }
}

}  // namespace
}  // namespace sweepling::platform
