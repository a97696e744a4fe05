#include "platform/posix/locale.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sweepling::platform
