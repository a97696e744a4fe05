// The registry functions and the start-up entry on the real (Wine) registry,
// with values of every type written by plain Win32 calls. The sandbox
// redirects HKEY_CURRENT_USER, so no test reaches the user's settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/startup.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/sandbox.h"
#include "win32_fixture.h"

namespace sweepling {
namespace {

// Checks the program's registry functions against plain Win32 calls in both directions. SetRaw
// stores a value of any type and length, creating the key if needed, and the program's readers
// must then accept it or fall back to their default. The other way round, the program writes and
// GetRaw shows the type and bytes that were stored. The start-up tests use the same pair on the
// Run key and on the Task Manager's separate switch for it. Each test constructs its Sandbox
// first, because the redirection has to be in place before a key is touched. Sizes given to SetRaw
// are in bytes and count the terminating NUL only where the caller includes it.
void SetRaw(const char* key, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY h = nullptr;
  ASSERT_EQ(
      RegCreateKeyExA(HKEY_CURRENT_USER, key, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &h, nullptr),
      ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExA(h, name, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
  RegCloseKey(h);
}

// The value as the registry holds it: type and bytes; type REG_NONE when absent.
std::pair<DWORD, std::string> GetRaw(const char* key, const char* name) {
  char data[512];
  // In and out: the buffer's capacity going in, the number of bytes read coming back.
  DWORD size = sizeof data;
  DWORD type = REG_NONE;
  // RRF_NOEXPAND keeps "%NAME%" texts as they are stored. RegGetValueA also adds a missing
  // terminating NUL to string types, so this helper cannot show that one was absent. A failure of
  // another kind, such as a value over 512 bytes, looks like an absent value too.
  if (RegGetValueA(HKEY_CURRENT_USER, key, name, RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size) !=
      ERROR_SUCCESS) {
    return {REG_NONE, {}};
  }
  // Built with an explicit length, so NUL bytes inside the data and at its end stay in the
  // comparison.
  return {type, std::string(data, size)};
}

TEST(Win32Registry, TypeRulesOnTheRealRegistry) {
  test::Sandbox sandbox;
  const char* key = kKeyOptions;
  const std::uint32_t one = 1;
  const std::uint64_t wide = 1;
  // On a little-endian machine this lies in memory as 00 00 00 01, which is 1 in big-endian order.
  // A reader that converted the type would return 1 instead of the default.
  const std::uint32_t big_endian_one = 0x01000000;
  SetRaw(key, "Log Results", REG_SZ, "1", 2);  // a string where a double word belongs
  SetRaw(key, "Dword", REG_DWORD, &one, 4);
  SetRaw(key, "Qword", REG_QWORD, &wide, 8);
  SetRaw(key, "BigEndian", REG_DWORD_BIG_ENDIAN, &big_endian_one, 4);
  SetRaw(key, "Binary", REG_BINARY, &one, 4);
  // Nine bytes: the eight characters of C:\Tools and the NUL.
  SetRaw(key, "Text", REG_SZ, "C:\\Tools", 9);
  SetRaw(key, "Empty", REG_SZ, "", 1);
  SetRaw(key, "Expand", REG_EXPAND_SZ, "%TEMP%\\x", 9);
  SetRaw(key, "NoNul", REG_SZ, "abc", 3);  // stored without its terminating NUL
  // Five bytes: "a", NUL, "b", NUL and the literal's own NUL, which makes the double NUL that ends
  // a REG_MULTI_SZ list.
  SetRaw(key, "Multi", REG_MULTI_SZ, "a\0b\0", 5);

  struct IntegerCase {
    const char* name;
    std::int32_t expected;
  };
  // No value here holds -7, so getting it back proves that the default was used. "Binary" has the
  // same four bytes as "Dword", so the type alone decides between them.
  for (const IntegerCase& c : {IntegerCase{"Log Results", -7},
                               {"Dword", 1},
                               {"Qword", -7},
                               {"BigEndian", -7},
                               {"Binary", -7},
                               {"Text", -7},
                               {"Missing", -7}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RegGetInteger(key, c.name, -7), c.expected);
  }
  struct StringCase {
    const char* name;
    const char* expected;
  };
  // An empty string counts as no value and gives the default, while a REG_EXPAND_SZ text comes
  // back with %TEMP% unexpanded.
  for (const StringCase& c : {StringCase{"Text", "C:\\Tools"},
                              {"Empty", "def"},
                              {"Expand", "%TEMP%\\x"},
                              {"NoNul", "abc"},
                              {"Multi", "def"},
                              {"Dword", "def"},
                              {"Missing", "def"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RegGetString(key, c.name, "def"), c.expected);
  }
}

TEST(Win32Registry, WritersStoreTheTypesWindowsProgramsExpect) {
  test::Sandbox sandbox;
  ASSERT_TRUE(
      RegPutString(kKeyProgramInfo, kValuePath, "C:\\Program Files\\Sweepling\\sweepling.exe"));
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  // The path has 40 characters, so 41 bytes means the terminating NUL was stored with it.
  EXPECT_EQ(GetRaw(kKeyProgramInfo, kValuePath),
            std::make_pair(DWORD{REG_SZ},
                           std::string("C:\\Program Files\\Sweepling\\sweepling.exe", 41)));
  // The double word 1 as its four little-endian bytes.
  EXPECT_EQ(GetRaw(kKeyOptions, kValueLogResults),
            std::make_pair(DWORD{REG_DWORD}, std::string("\1\0\0\0", 4)));

  // With false an absent key is only reported as absent. With true the key is created, including
  // the missing levels above it, which the plain open below confirms.
  EXPECT_FALSE(RegKeyPresent("Software\\Sweepling Probe", false));
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Probe\\A\\B", true));
  HKEY h = nullptr;
  EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Sweepling Probe\\A\\B", 0, KEY_READ, &h),
            ERROR_SUCCESS);
  // The EXPECT above does not end the test, so the handle may still be null here.
  if (h != nullptr) RegCloseKey(h);
  EXPECT_TRUE(RegRemoveValue(kKeyOptions, kValueLogResults));
  EXPECT_EQ(GetRaw(kKeyOptions, kValueLogResults).first, DWORD{REG_NONE});
}

TEST(Win32Startup, IsTheSweeplingValueOfTheRunKey) {
  test::Sandbox sandbox;
  EXPECT_EQ(platform::ReadStartupCommand(), "");
  // Removing an entry that does not exist returns false rather than counting as success.
  EXPECT_FALSE(platform::RemoveStartupCommand());
  const std::string command = "\"C:\\Program Files\\Sweepling\\sweepling.exe\" /Clean";
  ASSERT_TRUE(platform::WriteStartupCommand(command));
  EXPECT_EQ(GetRaw(kKeyRun, kValueStartup), std::make_pair(DWORD{REG_SZ}, command + '\0'));
  EXPECT_EQ(platform::ReadStartupCommand(), command);

  // 28 bytes: 27 characters and the NUL. The command must come back unexpanded, just as it was
  // stored.
  SetRaw(kKeyRun, kValueStartup, REG_EXPAND_SZ, "%ProgramFiles%\\s.exe /Clean", 28);
  EXPECT_EQ(platform::ReadStartupCommand(), "%ProgramFiles%\\s.exe /Clean");
  const std::uint32_t one = 1;
  SetRaw(kKeyRun, kValueStartup, REG_DWORD, &one, 4);
  EXPECT_EQ(platform::ReadStartupCommand(), "") << "a value of another type is no command";

  // A neighbour in the same key, to show that removal takes out one value and not the whole key.
  SetRaw(kKeyRun, "Other Program", REG_SZ, "other.exe", 10);
  EXPECT_TRUE(platform::RemoveStartupCommand());
  EXPECT_EQ(GetRaw(kKeyRun, kValueStartup).first, DWORD{REG_NONE});
  EXPECT_EQ(GetRaw(kKeyRun, "Other Program").second, std::string("other.exe", 10))
      << "other entries stay";
}

// The switch lives in its own key, apart from the command. The cases show that the first byte of a
// REG_BINARY value decides: 3 reads as off, 2 as on, even when that byte is the only one. Empty
// data or another type leaves the entry on.
TEST(Win32Startup, TheTaskManagersSwitchIsReadAndClearedByAWrite) {
  test::Sandbox sandbox;
  constexpr const char* kApproved =
      "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
  const std::string command = "\"C:\\Tools\\sweepling.exe\" /Clean";
  ASSERT_TRUE(platform::WriteStartupCommand(command));
  struct Case {
    std::string bytes;
    DWORD type;
    bool off;
  };
  const Case cases[] = {
      {std::string("\x03\0\0\0\x11\x22\x33\x44\x55\x66\x77\x01", 12), REG_BINARY, true},
      {std::string("\x02\0\0\0\0\0\0\0\0\0\0\0", 12), REG_BINARY, false},
      {std::string("\x03", 1), REG_BINARY, true},
      {std::string(), REG_BINARY, false},
      {std::string("\x03\0\0\0", 4), REG_DWORD, false},  // not the Task Manager's value
  };
  for (const Case& c : cases) {
    // -1 marks the case without bytes, where there is no first byte to show.
    SCOPED_TRACE(static_cast<int>(c.bytes.empty() ? -1 : c.bytes[0]));
    SetRaw(kApproved, kValueStartup, c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
    const platform::StartupEntry entry = platform::ReadStartupEntry();
    // The command is reported even while the entry is switched off, so a caller can tell "off"
    // from "not set up".
    EXPECT_EQ(entry.command, command);
    EXPECT_EQ(entry.switched_off, c.off);
  }
  // The loop ended on a value that does not switch the entry off, so a real "off" is stored again
  // before the write that has to clear it.
  SetRaw(kApproved, kValueStartup, REG_BINARY, "\x03\0\0\0", 4);
  SetRaw(kApproved, "Other Program", REG_BINARY, "\x03\0\0\0", 4);
  ASSERT_TRUE(platform::WriteStartupCommand(command));
  EXPECT_EQ(GetRaw(kApproved, kValueStartup).first, DWORD{REG_NONE})
      << "ticking and closing switches it back on";
  EXPECT_FALSE(platform::ReadStartupEntry().switched_off);
  EXPECT_EQ(GetRaw(kApproved, "Other Program").first, DWORD{REG_BINARY})
      << "other entries' switches stay";
}

}  // namespace
}  // namespace sweepling
