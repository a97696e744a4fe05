// GetFileVersionText over real version resources: Sweepling's own, one
// whose first translation is not U.S. English, one without a translation
// table, and files without any.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/system.h"
#include "settings/global.h"
#include "support/sandbox.h"
#include "win32_fixture.h"

namespace sweepling {
namespace {

// A build-tree path as Windows programs name it.
std::string WindowsPath(const char* path) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? test::win32::Native(full) : std::string();
}

TEST(Win32FileVersionText, ReadsTheFirstTranslationsFileVersion) {
  test::Sandbox sandbox;
  test::win32::MakeFile(sandbox.path() + "\\plain.txt", 100);
  struct Case {
    std::string file;
    std::string expected;
  };
  const Case cases[] = {
      {WindowsPath(SWEEPLING_EXE), "1.0.0.0"},
      {platform::ExecutablePath(), "1.0.0.0"},  // every test program carries the same resource
      {WindowsPath(PROBE_GERMAN), "2.5.0.1"},
      {WindowsPath(PROBE_UNTRANSLATED), ""},
      {sandbox.path() + "\\plain.txt", ""},
      {sandbox.path() + "\\missing.exe", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(GetFileVersionText(c.file), c.expected);
  }
}

// The program's icon: one group of a 32 x 32 and a 48 x 48 image of 256
// colours, the first icon of the executable (what Explorer shows).
TEST(Win32Icon, TheExecutableCarriesBothImages) {
  HMODULE exe =
      LoadLibraryExA(WindowsPath(SWEEPLING_EXE).c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(exe, nullptr);
  HRSRC group = FindResourceA(exe, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* data = static_cast<const unsigned char*>(LockResource(LoadResource(exe, group)));
  ASSERT_NE(data, nullptr);
  ASSERT_GE(SizeofResource(exe, group), 6u + 2 * 14u);
  EXPECT_EQ(data[4] | (data[5] << 8), 2);   // images in the group
  std::vector<std::pair<int, int>> images;  // size, bits per pixel
  for (int i = 0; i < 2; ++i) {
    const unsigned char* entry = data + 6 + 14 * i;
    images.emplace_back(entry[0], entry[6] | (entry[7] << 8));
  }
  std::sort(images.begin(), images.end());
  EXPECT_EQ(images, (std::vector<std::pair<int, int>>{{32, 8}, {48, 8}}));
  FreeLibrary(exe);
}

}  // namespace
}  // namespace sweepling
