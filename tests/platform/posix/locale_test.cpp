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

}  // namespace
}  // namespace sweepling::platform
