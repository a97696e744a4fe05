/*
 * Pins the program's fixed display strings and checks, address by address, how a web address is
 * shortened to a caption and to a bare host.
 */
#include "app/program.h"

#include <gtest/gtest.h>

#include <string>

namespace sweepling::app {
namespace {

TEST(ProgramTest, TitleAndCopyrightAsTheAboutPageShowsThem) {
  EXPECT_STREQ(kTitle, "Sweepling 1.0");
  EXPECT_STREQ(kLogCaption, "Sweepling Log");
  EXPECT_STREQ(kCopyrightUtf8, "Copyright \u00A9 2026 Tarnix Software");
}

TEST(ProgramTest, WebAddressCaptionAndHost) {
  struct Case {
    const char* address;
    const char* caption;
    const char* host;
  };
  for (const Case& c : {
           Case{"https://www.tarnix-software.example/sweepling/",
                "www.tarnix-software.example/sweepling", "www.tarnix-software.example"},
           Case{"http://example.org", "example.org", "example.org"},
           Case{"http://example.org/", "example.org", "example.org"},
           Case{"https://example.org/a/b", "example.org/a/b", "example.org"},
           Case{"https://example.org?q=1", "example.org?q=1", "example.org"},
           Case{"example.org/sweepling/", "example.org/sweepling/", "example.org/sweepling/"},
           Case{"file:///tmp/", "file:///tmp/", "file:///tmp/"},
           Case{"", "", ""},
       }) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(WebCaption(c.address), c.caption);
    EXPECT_EQ(WebHost(c.address), c.host);
  }
}

}  // namespace
}  // namespace sweepling::app
