// Entry names that the ANSI code page may not spell: a folder of Cyrillic
// names under Windows Latin 1, where only the short names reach them, and
// the same under the UTF-8 code page (65001), which the suite's second
// program asks for in its manifest.
#include <gtest/gtest.h>

#include <string>

#include "engine/clear.h"
#include "engine/environment.h"
#include "engine/stats.h"
#include "platform/locale.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "platform/win32/text.h"
#include "support/sandbox.h"
#include "win32_fixture.h"

namespace sweepling {
namespace {

// "данные" and "файлы": one word each, neither in Windows Latin 1.
const wchar_t kData[] = L"\x0434\x0430\x043D\x043D\x044B\x0435";
const wchar_t kFiles[] = L"\x0444\x0430\x0439\x043B\x044B";

void MakeWideFolderWithFile(const std::string& root, const wchar_t* name) {
  const std::wstring folder = test::win32::Long(root) + L"\\" + name;
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const HANDLE file = CreateFileW((folder + L"\\f").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, "12345", 5, &written, nullptr);
  CloseHandle(file);
}

// Two sibling folders whose names the code page cannot hold are two paths,
// counted and cleared each; neither becomes the other's "??????" spelling.
TEST(Win32Names, SiblingsInAnotherScriptAreCountedAndClearedApart) {
  test::Sandbox sandbox;
  MakeWideFolderWithFile(sandbox.temp(), kData);
  MakeWideFolderWithFile(sandbox.temp(), kFiles);
  const FolderStats stats = RefreshStats(sandbox.temp(), platform::LocaleSeparators{});
  EXPECT_EQ(stats.contents_text, "2 Files, 2 Folders");
  EXPECT_EQ(stats.bytes, 10);
  NullProgress progress;
  EXPECT_EQ(ClearFolder(sandbox.temp(), progress), 10);
  EXPECT_EQ(test::win32::List(sandbox.temp()), std::vector<std::string>{});
}

TEST(Win32Names, NarrowIsExactOrRefusesInTheCodePageInUse) {
#ifdef SWEEPLING_EXPECTED_CODE_PAGE
  ASSERT_EQ(GetACP(), static_cast<UINT>(SWEEPLING_EXPECTED_CODE_PAGE))
      << "the manifest took no effect";
#endif
  std::string out;
  if (GetACP() == CP_UTF8) {
    EXPECT_TRUE(platform::win32::Narrow(kData, 6, out));
    EXPECT_EQ(out, "\xD0\xB4\xD0\xB0\xD0\xBD\xD0\xBD\xD1\x8B\xD0\xB5");
    const wchar_t lone[] = {L'a', 0xD800, L'b'};  // a surrogate without its pair
    EXPECT_FALSE(platform::win32::Narrow(lone, 3, out));
  } else {
    EXPECT_EQ(GetACP(), 1252u) << "Wine's code page for the test locale";
    EXPECT_FALSE(platform::win32::Narrow(kData, 6, out));
    EXPECT_TRUE(platform::win32::Narrow(L"caf\x00E9", 4, out));
    EXPECT_EQ(out, "caf\xE9");
  }
}

// Temp set as a wide string to a name the code page cannot hold: under
// Windows Latin 1 it is refused, never best-fitted to the folder beside it
// ("\u0141data" to "Ldata"); under the UTF-8 code page it is used as it is.
TEST(Win32Names, ATempTheCodePageCannotNameIsRefusedNotBestFitted) {
  test::Sandbox sandbox;
  test::win32::MakeFolder(sandbox.temp() + "\\Ldata");
  test::win32::MakeFile(sandbox.temp() + "\\Ldata\\keep", 3);
  const std::wstring wide_temp(sandbox.temp().begin(), sandbox.temp().end());
  const wchar_t kStroke[] =
      L"\x0141"
      L"data";
  MakeWideFolderWithFile(sandbox.temp(), kStroke);
  ASSERT_TRUE(SetEnvironmentVariableW(L"Temp", (wide_temp + L"\\" + kStroke).c_str()));
  const std::string root = TempFolder();
  NullProgress progress;
  if (GetACP() == CP_UTF8) {
    EXPECT_EQ(root, sandbox.temp() +
                        "\\\xC5\x81"
                        "data");
    EXPECT_EQ(platform::TempRootProblem(root), "");
    EXPECT_EQ(ClearFolder(root, progress), 5);
  } else {
    EXPECT_EQ(root, sandbox.temp() + "\\?data");
    EXPECT_EQ(platform::TempRootProblem(root),
              "\"" + sandbox.temp() + "\\?data\" cannot be named in this system's code page.");
    EXPECT_EQ(ClearFolder(root, progress), 0);
    EXPECT_NE(GetFileAttributesW((wide_temp + L"\\" + kStroke + L"\\f").c_str()),
              INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_TRUE(test::win32::Exists(sandbox.temp() + "\\Ldata\\keep")) << "the best fit was cleared";
}

// A registry text (the Run value) and the executable's own path are read
// wide and narrowed without best fit too.
TEST(Win32Names, RegistryTextsAreNarrowedWithoutBestFit) {
  test::Sandbox sandbox;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\SweeplingNames", 0, nullptr, 0,
                            KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const wchar_t kCommand[] = L"\"C:\\\x0141x\\sweepling.exe\" /Clean";
  ASSERT_EQ(RegSetValueExW(key, L"Run", 0, REG_SZ, reinterpret_cast<const BYTE*>(kCommand),
                           sizeof kCommand),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const auto opened = platform::RegKey::Open("Software\\SweeplingNames", false);
  ASSERT_TRUE(opened);
  const auto value = opened->Read("Run");
  ASSERT_TRUE(value);
  const std::string text = value->bytes.substr(0, value->bytes.find('\0'));
  if (GetACP() == CP_UTF8) {
    EXPECT_EQ(text, "\"C:\\\xC5\x81x\\sweepling.exe\" /Clean");
    EXPECT_FALSE(platform::LostInCodePage(text));
  } else {
    EXPECT_EQ(text, "\"C:\\?x\\sweepling.exe\" /Clean");
    EXPECT_TRUE(platform::LostInCodePage(text));
  }
  EXPECT_FALSE(platform::LostInCodePage(platform::ExecutablePath()));
  EXPECT_FALSE(platform::LostInCodePage("\\\\?\\C:\\tt"));
}

}  // namespace
}  // namespace sweepling
