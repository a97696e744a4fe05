// GetFileVersionText over real version resources: Sweepling's own, one
// whose first translation is not U.S. English, one without a translation
// table, and files without any.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace sweepling
