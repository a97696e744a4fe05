// The built sweepling.exe's silent "/CLEAN" start, run from a copy inside
// the sandbox. The program runs in a child process, which does not share the
// sandbox's registry redirection, so this runs only under Wine, whose
// registry is the throwaway prefix in the build folder.
#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_fixture.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/program_run.h"
#include "support/sandbox.h"

namespace sweepling {
namespace {

using test::win32::List;
using test::win32::MakeFile;
using test::win32::MakeFolder;
using test::win32::ReadText;
using test::win32::UnderWine;

std::string WindowsPath(const char* path) {
  char full[MAX_PATH];
  const DWORD n = GetFullPathNameA(path, MAX_PATH, full, nullptr);
  return n > 0 && n < MAX_PATH ? test::win32::Native(full) : std::string();
}

TEST(Win32SilentEntry, ClearsLogsBesideTheProgramAndRefusesNoTemporaryFolder) {
  if (!UnderWine())
    GTEST_SKIP() << "runs only under Wine, where the registry it reads is a throwaway";
  test::Sandbox sandbox;
  // A copy with a blank in its name, beside its own log, inside the sandbox.
  const std::string program = sandbox.path() + "\\bin\\Sweep Ling.exe";
  MakeFolder(sandbox.path() + "\\bin");
  ASSERT_TRUE(CopyFileA(WindowsPath(SWEEPLING_EXE).c_str(), program.c_str(), TRUE));
  const std::string log = sandbox.path() + "\\bin\\Sweep Ling.log";
  // The child sees the real HKEY_CURRENT_USER; from here on, so does this
  // test. Logging is on, as a first run leaves it.
  ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
  ASSERT_TRUE(RegPutInteger(kKeyOptions, kValueLogResults, 1));

  MakeFolder(sandbox.temp() + "\\a", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
  MakeFile(sandbox.temp() + "\\a\\f", 1000);
  MakeFile(sandbox.temp() + "\\g", 234, FILE_ATTRIBUTE_READONLY);

  const test::ProgramRun silent = test::RunProgram(program, {"/cLeAn"});
  EXPECT_EQ(silent.status, 0) << silent.errors;
  EXPECT_EQ(List(sandbox.temp()), std::vector<std::string>{});
  const std::string logged = ReadText(log);
  EXPECT_EQ(logged.size(), std::string("01/02/03 04:05PM Reclaimed 1,234 bytes\r\n").size())
      << logged;
  EXPECT_NE(logged.find(" Reclaimed 1,234 bytes\r\n"), std::string::npos) << logged;

  // A root that is no temporary folder: the reason, status 1, nothing logged.
  SetEnvironmentVariableA("Temp", (sandbox.path() + "\\home").c_str());
  MakeFile(sandbox.path() + "\\home\\precious", 5);
  const test::ProgramRun refused = test::RunProgram(program, {"/CLEAN"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.errors.find("is your profile folder"), std::string::npos) << refused.errors;
  EXPECT_TRUE(test::win32::Exists(sandbox.path() + "\\home\\precious"));
  EXPECT_EQ(ReadText(log), logged);
}

// Temp set wide to a name Windows Latin 1 cannot hold: the silent clear
// refuses it with its reason and leaves the best-fit folder beside it alone;
// a program that runs under the UTF-8 code page clears the folder named.
TEST(Win32SilentEntry, ATempTheCodePageCannotNameClearsNoOtherFolder) {
  if (!UnderWine())
    GTEST_SKIP() << "runs only under Wine, where the registry it reads is a throwaway";
  test::Sandbox sandbox;
  ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
  MakeFolder(sandbox.temp() + "\\Ldata");
  MakeFile(sandbox.temp() + "\\Ldata\\keep", 3);
  const std::wstring wide_temp(sandbox.temp().begin(), sandbox.temp().end());
  const std::wstring stroke = wide_temp +
                              L"\\\x0141"
                              L"data";
  ASSERT_TRUE(CreateDirectoryW(stroke.c_str(), nullptr));
  const HANDLE file = CreateFileW((stroke + L"\\f").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  ASSERT_TRUE(SetEnvironmentVariableW(L"Temp", stroke.c_str()));
  const test::ProgramRun run = test::RunProgram(WindowsPath(SWEEPLING_EXE), {"/Clean"});
  const bool kept = GetFileAttributesW((stroke + L"\\f").c_str()) != INVALID_FILE_ATTRIBUTES;
  if (kept) {
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find("\\?data\" cannot be named in this system's code page."),
              std::string::npos)
        << run.errors;
  } else {
    EXPECT_EQ(run.status, 0) << run.errors;  // the UTF-8 code page: the folder named
  }
  EXPECT_TRUE(test::win32::Exists(sandbox.temp() + "\\Ldata\\keep")) << "the best fit was cleared";
}

}  // namespace
}  // namespace sweepling
