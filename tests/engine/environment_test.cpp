/*
 * Checks, on blocks passed in as lists of strings, how a variable is looked up by name, and that
 * upper-casing leaves non-ASCII bytes alone.
 */
#include "engine/environment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ascii.h"

namespace sweepling {
namespace {

// A missing variable, an empty value and an entry without "=" all give an empty string, so a
// caller cannot tell them apart.
TEST(GetEnvVar, MatchesTheWholeNameIgnoringAsciiCase) {
  struct Case {
    std::vector<std::string> block;
    std::string name;
    std::string expected;
  };
  const Case cases[] = {
      {{}, "Temp", ""},
      {{"PATH=/bin", "HOME=/home/u"}, "Temp", ""},
      {{"TEMP=/t"}, "Temp", "/t"},
      {{"temp=/lower"}, "Temp", "/lower"},
      {{"TEMPDIR=/not-it", "TEMP=/t"}, "Temp", "/t"},  // a longer name is no match
      {{"TEM=/short", "TEMP=/t"}, "Temp", "/t"},
      {{"TEMP=/first", "Temp=/second"}, "Temp", "/first"},  // the first match wins
      {{"TEMP="}, "Temp", ""},
      {{"TEMP=a=b"}, "Temp", "a=b"},                       // only the first "=" splits
      {{"TEMP"}, "Temp", ""},                              // no "=" at all
      {{"\xC3\x84X=1", "\xC3\xA4X=2"}, "\xC3\xA4x", "2"},  // non-ASCII bytes compare exactly
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " in a block of " + std::to_string(c.block.size()));
    EXPECT_EQ(GetEnvVar(c.name, c.block), c.expected);
  }
}

TEST(UpperAscii, ChangesOnlyAsciiLetters) {
  EXPECT_EQ(platform::UpperAscii("/clean"), "/CLEAN");
  // The last byte, 0xFF, never occurs in valid UTF-8; it must pass through unchanged as well.
  EXPECT_EQ(platform::UpperAscii("a-z_09\xC3\xA4\xFF"), "A-Z_09\xC3\xA4\xFF");
}

}  // namespace
}  // namespace sweepling
