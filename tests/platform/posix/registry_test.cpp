#include "platform/posix/hive_file.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include "platform/registry.h"
#include "settings/global.h"
#include "support/sandbox.h"
#include "support/tree.h"

namespace sweepling {
namespace {

namespace fs = std::filesystem;
using platform::RegKey;
using platform::RegType;

constexpr const char* kKey = "Software\\Sweepling Tests";

TEST(HiveFile, ReadsAndWritesTheRegedit4Format) {
  test::Sandbox sandbox;
  const std::string path = sandbox.Path("home/.config/sweepling/registry.reg");
  EXPECT_EQ(platform::posix::HiveFilePath(), path);
  RegKeyPresent(kKeySweepling, true);
  RegPutString(kKeyProgramInfo, kValuePath, "/home/user/bin/sweepling");
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
  RegPutString(kKeyOptions, "Quoted", "C:\\Tools\\\"x\"");
  EXPECT_EQ(test::ReadFileBytes(path),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling]\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Program Info]\n"
            "\"Path\"=\"/home/user/bin/sweepling\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling\\Options]\n"
            "\"Log Results\"=dword:00000001\n"
            "\"Quoted\"=\"C:\\\\Tools\\\\\\\"x\\\"\"\n"
            "\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "settings are the user's own";
}

TEST(HiveFile, AwkwardStringsRoundTrip) {
  test::Sandbox sandbox;
  struct Case {
    const char* what;
    std::string name;
    std::string value;
  };
  const Case cases[] = {
      {"blanks", "Path", "/home/user/My Programs/sweepling"},
      {"backslashes", "Path", "C:\\Program Files\\Sweepling\\"},
      {"quotes", "Path", "/opt/\"quoted\"/sweepling"},
      {"backslash before a quote", "Path", "a\\\"b\\\\\""},
      {"UTF-8", "Path", "/home/j\xC3\xBCrgen/\xE6\x97\xA5\xE6\x9C\xAC"},
      {"not UTF-8", "Path", "/home/\xFF\xFE\x80/x"},
      {"newline", "Path", "/tmp/line\nbreak"},
      {"carriage return and tab", "Path", "a\r\tb"},
      {"DEL", "Path", "a\x7F"},
      {"long with a control byte", "Path", std::string(200, 'x') + "\x01" + std::string(100, 'y')},
      {"inner NUL", "Path", std::string("a\0b", 3)},
      {"looks like syntax", "Path", "]\n[HKEY_CURRENT_USER\\Evil]\n\"x\"=dword:00000001"},
      {"equals and semicolons", "Path", "=;@\"=\""},
      {"blank at either end", "Path", "  padded  "},
      {"awkward name", "a \"name\" = \\ with [brackets]", "v"},
      {"default value", "", "the default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto key = RegKey::Open(kKey, true);
    ASSERT_TRUE(key);
    ASSERT_TRUE(key->WriteString(c.name, c.value));
    ASSERT_TRUE(key->WriteString("Neighbour", "stays"));
    const auto back = RegKey::Open(kKey, false)->Read(c.name);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->type, RegType::String);
    EXPECT_EQ(back->bytes, c.value + '\0');
    EXPECT_EQ(RegGetString(kKey, "Neighbour", "lost"), "stays");
    EXPECT_FALSE(fs::exists(platform::posix::HiveFilePath() + ".bad")) << "the writer's own file did not parse";
  }
}

TEST(HiveFile, ValuesOfEveryTypeFollowTheReadRules) {
  struct Case {
    const char* line;  // the value line as a Windows export or a hand edit has it
    std::string as_string;
    std::int32_t as_integer;
  };
  const Case cases[] = {
      {"\"v\"=\"text\"", "text", -7},
      {"\"v\"=\"\"", "def", -7},                                 // empty reads as the default
      {"\"v\"=hex(2):25,54,45,4d,50,25,5c,78,00", "%TEMP%\\x", -7},  // expandable, unexpanded
      {"\"v\"=hex(1):61,62,00,63,00", "ab", -7},                   // ends at the NUL
      {"\"v\"=hex(1):", "def", -7},
      {"\"v\"=dword:00000002", "def", 2},
      {"\"v\"=dword:ffffffff", "def", -1},
      {"\"v\"=hex(4):01,00,00,00,00", "def", -7},  // longer than four bytes
      {"\"v\"=hex(4):34,12", "def", 0x1234},       // shorter: zero-extended
      {"\"v\"=hex(4):", "def", -7},
      {"\"v\"=hex(5):00,00,00,01", "def", -7},  // big-endian double word: another type
      {"\"v\"=hex:01,00,00,00", "def", -7},
      {"\"v\"=hex(7):61,00,00", "def", -7},  // multi-string
      {"\"V\"=\"upper-case name\"", "upper-case name", -7},
      {"\"v\"=\"first\"\n\"V\"=\"second\"", "second", -7},  // the later line wins
      {"\"v\"=\"first\"\n[HKEY_CURRENT_USER\\Software\\sweepling tests]\n\"v\"=dword:00000003", "def", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::Sandbox sandbox;
    test::WriteFileBytes(platform::posix::HiveFilePath(),
              std::string("REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Sweepling Tests]\n") + c.line + "\n");
    EXPECT_EQ(RegGetString(kKey, "v", "def"), c.as_string);
    EXPECT_EQ(RegGetInteger(kKey, "v", -7), c.as_integer);
    EXPECT_FALSE(fs::exists(platform::posix::HiveFilePath() + ".bad"));
  }
}

TEST(HiveFile, KeepsWhatItDoesNotWriteItself) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  // As a Windows export has it: CRLF, a comment, a default value, a wrapped
  // hex list and types Sweepling never writes.
  test::WriteFileBytes(path,
            "REGEDIT4\r\n\r\n; exported\r\n"
            "[HKEY_CURRENT_USER\\Software\\Sweepling Tests]\r\n"
            "@=\"default\"\r\n"
            "\"Multi\"=hex(7):61,00,62,00,\\\r\n  00\r\n"
            "\"Blob\"=hex:de,ad,be,ef\r\n"
            "\r\n[HKEY_CURRENT_USER\\Software\\Sweepling Tests\\Empty Key]\r\n");
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Tests\\Empty Key", false));
  EXPECT_EQ(RegGetString(kKey, "", "def"), "default");
  ASSERT_TRUE(RegPutInteger(kKey, "New", 5));
  const auto key = RegKey::Open(kKey, false);
  ASSERT_TRUE(key);
  const auto multi = key->Read("Multi");
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->type, RegType::Other);
  EXPECT_EQ(multi->bytes, std::string("a\0b\0\0", 5));
  EXPECT_EQ(key->Read("Blob")->bytes, "\xDE\xAD\xBE\xEF");
  EXPECT_EQ(RegGetString(kKey, "", "def"), "default");
  EXPECT_TRUE(RegKeyPresent("Software\\Sweepling Tests\\Empty Key", false));
  EXPECT_EQ(RegGetInteger(kKey, "New", 0), 5);
  const std::string text = test::ReadFileBytes(path);
  EXPECT_NE(text.find("\"Multi\"=hex(7):61,00,62,00,00\n"), std::string::npos) << text;
}

TEST(HiveFile, AFileCutOffIsKeptAsideAndNotDestroyed) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  RegPutString(kKeyProgramInfo, kValuePath, "/home/user/bin/sweepling");
  RegPutString(kKeyProgramInfo, "Long", std::string(60, 'z') + "\n");  // a wrapped hex(1) list
  RegPutInteger(kKeyOptions, kValueLogResults, 1);
  const std::string whole = test::ReadFileBytes(path);
  const std::string cuts[] = {"\"Path\"=\"/home/us", "[HKEY_CURRENT_USER\\Software\\Tarn", "\"Long\"=hex(1):7a,7a,",
                              "\"Log Results\"=dword:000", "REGED"};
  int round = 0;
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut);
    const auto at = whole.find(cut);
    ASSERT_NE(at, std::string::npos);
    const std::string broken = whole.substr(0, at + cut.size());
    test::WriteFileBytes(path, broken);

    // Opening a key without creating it must not touch the file.
    EXPECT_FALSE(RegKeyPresent(kKeyOptions, false));
    EXPECT_EQ(test::ReadFileBytes(path), broken);

    // A read creates the key it reads from, so it is the first write here.
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 0), 0) << "reads as empty";
    const std::string kept = path + ".bad" + (round == 0 ? std::string() : "." + std::to_string(round));
    EXPECT_EQ(test::ReadFileBytes(kept), broken) << "an earlier copy kept aside was replaced, or this one lost";
    ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 0));
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 7), 0);
    EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "none"), "none");
    ++round;
  }
  for (int r = 0; r < round; ++r) {
    EXPECT_TRUE(fs::exists(path + ".bad" + (r == 0 ? std::string() : "." + std::to_string(r))));
  }
}

TEST(HiveFile, WhatCannotBeReadIsNeverWrittenOver) {
  test::Sandbox sandbox;
  const std::string path = platform::posix::HiveFilePath();
  fs::create_directories(path);  // a folder where the file should be
  EXPECT_FALSE(RegPutInteger(kKeyOptions, kValueLogResults, 1));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, 4), 4);
  EXPECT_TRUE(fs::is_directory(path));

  test::Sandbox other;
  test::WriteFileBytes(other.Path("home/.config/sweepling"), "a file where the folder should be");
  EXPECT_FALSE(RegKeyPresent(kKeySweepling, true));
  EXPECT_FALSE(RegPutString(kKeyProgramInfo, kValuePath, "x"));
  EXPECT_EQ(RegGetString(kKeyProgramInfo, kValuePath, "def"), "def");
}

TEST(HiveFile, ConcurrentWritersLoseNothingAndReadersNeverSeeHalfAFile) {
  test::Sandbox sandbox;
  constexpr int kWrites = 200;
  ASSERT_TRUE(RegKeyPresent(kKey, true));
  const std::string path = platform::posix::HiveFilePath();

  // The reader reads until the writers are done, which it learns from the
  // pipe's write end closing.
  int done[2];
  ASSERT_EQ(pipe(done), 0);
  const pid_t reader = fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    close(done[1]);
    int torn = 0, reads = 0;
    pollfd finished{done[0], POLLIN, 0};
    while (poll(&finished, 1, 0) == 0) {
      ++reads;
      if (!platform::posix::ParseHive(test::ReadFileBytes(path))) ++torn;
    }
    _exit(torn == 0 && reads > 0 ? 0 : 1);
  }
  close(done[0]);
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    int failed = 0;
    for (int i = 0; i < kWrites; ++i) failed += RegPutInteger(kKey, "child " + std::to_string(i), i) ? 0 : 1;
    _exit(failed == 0 ? 0 : 1);
  }
  int failed = 0;
  for (int i = 0; i < kWrites; ++i) failed += RegPutString(kKey, "parent " + std::to_string(i), std::to_string(i)) ? 0 : 1;
  int status = 0;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other writer failed a write";
  close(done[1]);
  ASSERT_EQ(waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a reader saw an incomplete file";
  EXPECT_EQ(failed, 0);

  int lost = 0;
  for (int i = 0; i < kWrites; ++i) {
    lost += RegGetInteger(kKey, "child " + std::to_string(i), -1) == i ? 0 : 1;
    lost += RegGetString(kKey, "parent " + std::to_string(i), "") == std::to_string(i) ? 0 : 1;
  }
  EXPECT_EQ(lost, 0);
  EXPECT_FALSE(fs::exists(path + ".bad"));
  // No temporary file is left behind beside the hive.
  int others = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) {
    const std::string name = entry.path().filename().string();
    others += (name != "registry.reg" && name != "registry.reg.lock") ? 1 : 0;
  }
  EXPECT_EQ(others, 0);
}

}  // namespace
}  // namespace sweepling
