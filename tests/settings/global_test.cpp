/*
 * Checks the functions that keep strings and 32-bit integers under a key path, and those that find
 * a file's version text. The getters return the caller's default when a value is missing or of the
 * other type, so each check passes a default unlike the stored value. The registry tests rely on a
 * fresh Sandbox in which the test keys do not exist yet.
 */
#include "settings/global.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/system.h"
#include "platform/version.h"
#include "support/sandbox.h"

namespace sweepling {
namespace {

constexpr const char* kKey = "Software\\Sweepling Tests\\Values";

TEST(RegFunctions, WriteReadAndRemove) {
  test::Sandbox sandbox;
  // The second argument says whether to create a missing key; false only asks.
  EXPECT_FALSE(RegKeyPresent(kKey, false));
  EXPECT_FALSE(RegRemoveValue(kKey, "absent"));
  EXPECT_FALSE(RegKeyPresent(kKey, false)) << "removing from a missing key created it";

  EXPECT_TRUE(RegKeyPresent(kKey, true));
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Tests", false)) << "parents are created too";
  // Besides letter case, a leading backslash makes no difference.
  EXPECT_TRUE(RegKeyPresent("\\SOFTWARE\\sweepling tests\\values", false))
      << "key names ignore case";

  EXPECT_TRUE(RegPutString(kKey, "Text", "a value"));
  EXPECT_EQ(RegGetString(kKey, "Text", "def"), "a value");
  EXPECT_EQ(RegGetString(kKey, "TEXT", "def"), "a value");
  EXPECT_TRUE(RegPutString(kKey, "Text", "replaced"));
  EXPECT_EQ(RegGetString(kKey, "Text", "def"), "replaced");

  // The limits and -1 show that the sign survives storage; 12345 is not in the list, so getting it
  // back would mean a failed read.
  for (const std::int32_t n : {0, 1, -1, INT_MAX, INT_MIN}) {
    EXPECT_TRUE(RegPutInteger(kKey, "Number", n));
    EXPECT_EQ(RegGetInteger(kKey, "Number", 12345), n);
  }

  EXPECT_TRUE(RegRemoveValue(kKey, "Text"));
  EXPECT_FALSE(RegRemoveValue(kKey, "Text"));
  EXPECT_EQ(RegGetString(kKey, "Text", "def"), "def");
  // INT_MIN is what the last pass of the loop stored.
  EXPECT_EQ(RegGetInteger(kKey, "Number", 7), INT_MIN) << "the other value stays";

  // Reading creates the key it reads from.
  const char* fresh = "Software\\Sweepling Tests\\Created By Reading";
  EXPECT_EQ(RegGetString(fresh, "x", "def"), "def");
  EXPECT_TRUE(RegKeyPresent(fresh, false));
  const char* fresh2 = "Software\\Sweepling Tests\\Created By Reading 2";
  EXPECT_EQ(RegGetInteger(fresh2, "x", 3), 3);
  EXPECT_TRUE(RegKeyPresent(fresh2, false));
}

TEST(RegFunctions, TypeRulesOfThePortableWriters) {
  test::Sandbox sandbox;
  RegPutString(kKey, "Empty", "");
  RegPutString(kKey, "Digit", "1");
  RegPutInteger(kKey, "One", 1);
  EXPECT_EQ(RegGetString(kKey, "Empty", "def"), "def") << "an empty string reads as the default";
  EXPECT_EQ(RegGetInteger(kKey, "Digit", 9), 9) << "a string is no double word";
  EXPECT_EQ(RegGetString(kKey, "One", "def"), "def") << "a double word is no string";
}

TEST(FileVersionText, TheRunningExecutableOnly) {
  const std::string exe = platform::ExecutablePath();
  EXPECT_EQ(GetFileVersionText(exe), "1.0.0.0");
  EXPECT_EQ(GetFileVersionText(""), "");
  EXPECT_EQ(GetFileVersionText(exe + ".missing"), "");
  EXPECT_EQ(platform::FileVersionQuery(0x0409, 0x04E4), "\\StringFileInfo\\040904E4\\FileVersion");
  // Both numbers become four upper-case hex digits with leading zeros: 0x0407 and 0x04b0 give
  // "040704B0".
  EXPECT_EQ(platform::FileVersionQuery(0x0407, 0x04b0), "\\StringFileInfo\\040704B0\\FileVersion");
}

}  // namespace
}  // namespace sweepling
