#include "platform/posix/locale.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <string>

namespace sweepling::platform {
namespace {

TEST(FirstSeparator, SkipsConversionsAndExpandsComposites) {
  struct Case {
    const char* format;
    const char* expected;
  };
  const Case cases[] = {
      {"%m/%d/%y", "/"},
      {"%d.%m.%Y", "."},
      {"%Y-%m-%d", "-"},
      {"%D", "/"},
      {"%F", "-"},
      {"%T", ":"},
      {"%R", ":"},
      {"%r", ":"},
      {"%H.%M.%S", "."},
      {"%-d/%-m", "/"},
      {"%Ey\xE5\xB9\xB4%m", "\xE5\xB9\xB4"},  // a whole UTF-8 character
      {"%H%M", ""},
      {"", ""},
      {"%e %b %Y", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(FirstSeparator(c.format), c.expected);
  }
}

TEST(IsDateTimeSeparator, TakesPunctuationAndSpacesNotWords) {
  struct Case {
    const char* character;
    bool separator;
  };
  const Case cases[] = {
      {"/", true},
      {".", true},
      {"-", true},
      {":", true},
      {",", true},
      {"\xE2\x80\xAF", true},   // narrow no-break space
      {"\xD9\xAB", true},       // Arabic decimal separator
      {"\xE5\xB9\xB4", false},  // ja_JP: 年
      {"\xE6\x99\x82", false},  // ja_JP: 時
      {"\xEB\x85\x84", false},  // ko_KR: 년
      {"\xD8\xAF", false},      // ps_AF: د
      {"k", false},             // nb_NO: "kl. %H.%M"
      {"7", false},
      {"", false},
      {"/.", false},        // two characters
      {"\xE5\xB9", false},  // a cut UTF-8 character
      {"\xFF", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.character);
    EXPECT_EQ(IsDateTimeSeparator(c.character), c.separator);
  }
}

TEST(IsDateTimeSeparator, TellsEveryAsciiCharacterAsIcuClassesIt) {
  // ASCII is told without loading ICU; the answer is ICU's all the same.
  for (int c = 0; c < 0x80; ++c) {
    SCOPED_TRACE(c);
    const auto type = static_cast<UCharCategory>(u_charType(c));
    const bool punctuation_or_space =
        type == U_DASH_PUNCTUATION || type == U_START_PUNCTUATION || type == U_END_PUNCTUATION ||
        type == U_CONNECTOR_PUNCTUATION || type == U_OTHER_PUNCTUATION ||
        type == U_INITIAL_PUNCTUATION || type == U_FINAL_PUNCTUATION || type == U_SPACE_SEPARATOR;
    EXPECT_EQ(IsDateTimeSeparator(std::string(1, static_cast<char>(c))), punctuation_or_space);
  }
}

}  // namespace
}  // namespace sweepling::platform
