// The built sweepling.exe: without "/CLEAN" it shows the main window, with
// it the silent clear runs and no window appears.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/startup.h"
#include "support/program_run.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/win32/resource.h"
#include "ui/win32/window_fixture.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling::ui {
namespace {

// A started sweepling.exe, killed if a test leaves it running.
class Program {
 public:
  explicit Program(const std::vector<std::string>& args) : process_(SWEEPLING_EXECUTABLE, args) {}

  bool Started() const { return process_.Started(); }
  // The exit status, or -1 when it is still running after `ms`.
  long Wait(DWORD ms) const { return process_.Wait(ms); }
  // Its visible top-level window with `caption`, waiting up to `ms`.
  HWND FindWindowOf(const char* caption, DWORD ms) const {
    for (DWORD waited = 0; waited <= ms; waited += 50) {
      Search search{process_.ProcessId(), caption, nullptr};
      ::EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr) return search.found;
      if (process_.Wait(50) != -1) return nullptr;
    }
    return nullptr;
  }

 private:
  struct Search {
    DWORD process;
    const char* caption;
    HWND found;
  };
  static BOOL CALLBACK Match(HWND window, LPARAM lparam) {
    auto& search = *reinterpret_cast<Search*>(lparam);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == search.process && ::IsWindowVisible(window) &&
        test::Text(window) == search.caption) {
      search.found = window;
      return FALSE;
    }
    return TRUE;
  }

  test::StartedProgram process_;
};

struct ById {
  int id;
  HWND found;
};

BOOL CALLBACK MatchId(HWND child, LPARAM lparam) {
  auto& search = *reinterpret_cast<ById*>(lparam);
  if (::GetDlgCtrlID(child) == search.id) {
    search.found = child;
    return FALSE;
  }
  return TRUE;
}

// A control of another process's window, found among all its descendants.
HWND Descendant(HWND window, int id) {
  ById search{id, nullptr};
  ::EnumChildWindows(window, MatchId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

TEST(Win32Entry, WithoutCleanTheWindowShowsAndClosesTheProgram) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("keep.txt", 10)});
  Program program({});
  ASSERT_TRUE(program.Started());
  HWND window = program.FindWindowOf("Sweepling", 20000);
  ASSERT_NE(window, nullptr) << "no main window appeared";
  EXPECT_EQ(test::Text(Descendant(window, IDC_LBL_TEMP_DATA)), sandbox.temp());
  EXPECT_EQ(test::Text(Descendant(window, IDC_LBL_CONTENTS_DATA)), "1 Files, 0 Folders");
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(20000), 0) << "closing the window ends the program";
  EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 1u) << "nothing was cleared";
}

// The program's manifest, as Windows reads it from the executable.
TEST(Win32Entry, TheProgramCarriesItsManifest) {
  HMODULE image = ::LoadLibraryExA(SWEEPLING_EXECUTABLE, nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(image, nullptr);
  std::string manifest;
  if (HRSRC found = ::FindResourceA(image, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24))) {
    const char* data = static_cast<const char*>(::LockResource(::LoadResource(image, found)));
    if (data != nullptr) manifest.assign(data, ::SizeofResource(image, found));
  }
  ::FreeLibrary(image);
  ASSERT_FALSE(manifest.empty()) << "no manifest resource 1 (type 24, what a program's is)";
  const char* declared[] = {
      R"(level="asInvoker")",
      R"(uiAccess="false")",
      "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // Windows 7
      "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
      "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
      "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10 and 11
      ">true/pm</dpiAware>",
      ">PerMonitorV2, PerMonitor</dpiAwareness>",
      ">true</longPathAware>",
      ">UTF-8</activeCodePage>",
      R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")",
  };
  for (const char* each : declared) EXPECT_NE(manifest.find(each), std::string::npos) << each;
}

// Under the manifest's UTF-8 code page an ANSI byte of Windows Latin 1
// would be no character at all: the sign must still read as one.
TEST(Win32Entry, TheAboutPageShowsTheCopyrightSignUnderTheProgramsCodePage) {
  test::Sandbox sandbox;
  Program program({});
  ASSERT_TRUE(program.Started());
  HWND window = program.FindWindowOf("Sweepling", 20000);
  ASSERT_NE(window, nullptr) << "no main window appeared";
  wchar_t text[128] = {};
  ::GetWindowTextW(Descendant(window, IDC_LBL_COPYRIGHT), text, 128);
  EXPECT_EQ(std::wstring(text), L"Copyright \u00A9 2026 Tarnix Software");
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(20000), 0);
}

TEST(Win32Entry, HelpShowsTheHelpFileShippedBesideTheProgram) {
  test::Sandbox sandbox;
  Program program({});
  ASSERT_TRUE(program.Started());
  HWND window = program.FindWindowOf("Sweepling", 20000);
  ASSERT_NE(window, nullptr) << "no main window appeared";
  HWND help_button = Descendant(window, IDC_BTN_HELP);
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_BTN_HELP, BN_CLICKED),
                 reinterpret_cast<LPARAM>(help_button));
  HWND help = program.FindWindowOf("Sweepling Help", 20000);
  EXPECT_NE(help, nullptr) << "no help window: is sweeplng.hlp beside the program?";
  if (help != nullptr) {
    EXPECT_EQ(::GetWindow(help, GW_OWNER), window);
  }
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(20000), 0);
}

TEST(Win32Entry, CleanClearsWithoutAWindow) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10), test::File("sub/older.tmp", 20)});
  Program program({"/cLeAn"});
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.Wait(20000), 0);
  EXPECT_TRUE(test::ListTree(sandbox.temp()).empty());
  EXPECT_EQ(program.FindWindowOf("Sweepling", 0), nullptr);
}

// A mistyped switch ("-" or "/" first) and a folder after /Clean are usage
// errors: said on the redirected output, status 2, no window, nothing
// cleared. A clear to a pipe, which is no console, prints nothing.
TEST(Win32Entry, AMistypedSwitchIsAUsageErrorAndAPipeGetsNoSummary) {
  struct UsageCase {
    std::vector<std::string> arguments;
    const char* problem;
  };
  const UsageCase cases[] = {
      {{"--foo"}, "sweepling: unknown option '--foo'"},
      {{"/Clean2"}, "sweepling: unknown option '/Clean2'"},
      {{"-v"}, "sweepling: unknown option '-v'"},
      {{"/Clean", "C:\\some\\dir"},
       "sweepling: unexpected argument 'C:\\some\\dir': the folder is chosen by Temp (set "
       "Temp=DIR, then sweepling /Clean)"},
  };
  for (const UsageCase& c : cases) {
    SCOPED_TRACE(c.problem);
    test::Sandbox sandbox;
    test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10)});
    const test::ProgramRun run = test::RunProgram(SWEEPLING_EXECUTABLE, c.arguments);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 2);
    // Standard error is in text mode: every line ends with CR LF.
    EXPECT_EQ(run.errors, std::string(c.problem) +
                              "\r\nUsage: sweepling [/Clean | --dry-run | --help | --version]\r\n");
    EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 1u) << "nothing was cleared";
  }
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10)});
  const test::ProgramRun clear = test::RunProgram(SWEEPLING_EXECUTABLE, {"/Clean"});
  EXPECT_EQ(clear.status, 0);
  EXPECT_EQ(clear.errors, "") << "a pipe is no console: no summary";
  EXPECT_TRUE(test::ListTree(sandbox.temp()).empty());
}

// The switches that answer in text write to standard output when it is
// redirected, show no window and leave the folder alone.
TEST(Win32Entry, HelpVersionAndDryRunWriteToRedirectedOutput) {
  struct TextCase {
    std::vector<std::string> arguments;
    const char* expected;  // a part of the output
  };
  const TextCase cases[] = {
      {{"--version"}, "Sweepling 1.0.0.0"},
      {{"/?"}, "-h, --help, /?"},
      {{"--help"}, "HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling"},
      {{"--dry-run"}, "delete\tfile\t10\t-\t"},
      // The summary on standard error, which this run gets with the output.
      {{"/Clean", "--dry-run"},
       "A clear would reclaim 30 Bytes (30 bytes), deleting 3 entries and keeping 0."},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    test::Sandbox sandbox;
    test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10), test::File("sub/older.tmp", 20)});
    // A window would keep the program from ending.
    const test::ProgramRun run = test::RunProgram(SWEEPLING_EXECUTABLE, c.arguments);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0);
    const std::string& printed = run.errors;  // standard output and error
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 3u) << "nothing was cleared";
  }
}

TEST(Win32Entry, TheDryRunEscapesTheBackslashesOfWindowsPaths) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("sub/f.tmp", 4)});
  const test::ProgramRun run = test::RunProgram(SWEEPLING_EXECUTABLE, {"--dry-run"});
  EXPECT_EQ(run.status, 0);
  std::string escaped;
  for (const char c : sandbox.temp() + "\\sub\\f.tmp") {
    escaped += c;
    if (c == '\\') escaped += c;
  }
  const std::string& printed = run.errors;
  EXPECT_NE(printed.find("delete\tfile\t4\t-\t" + escaped + "\r\n"), std::string::npos) << printed;
}

// Another copy's Run value outlives this copy's start and an untouched
// close; a tick the user takes away in this session removes it.
TEST(Win32Entry, AnotherCopysRunValueStaysUnlessTheUserUnticksTheBox) {
  test::Sandbox sandbox;
  // The program reads the prefix's own registry: so does this test.
  ASSERT_EQ(::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
  const std::string other = "\"C:\\Program Files\\Sweepling\\sweepling.exe\" /Clean";
  for (const bool untick : {false, true}) {
    SCOPED_TRACE(untick ? "ticked and unticked by the user" : "untouched");
    ASSERT_TRUE(platform::WriteStartupCommand(other));
    Program program({});
    ASSERT_TRUE(program.Started());
    HWND window = program.FindWindowOf("Sweepling", 20000);
    ASSERT_NE(window, nullptr) << "no main window appeared";
    HWND box = Descendant(window, IDC_CHK_STARTUP);
    EXPECT_EQ(::SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
    if (untick) {
      // What two clicks on the box do, the second leaving it unticked.
      for (const WPARAM state : {BST_CHECKED, BST_UNCHECKED}) {
        ::SendMessageA(box, BM_SETCHECK, state, 0);
        ::SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_CHK_STARTUP, BN_CLICKED),
                       reinterpret_cast<LPARAM>(box));
      }
    }
    ::PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.Wait(20000), 0);
    EXPECT_EQ(platform::ReadStartupCommand(), untick ? "" : other);
  }
  platform::RemoveStartupCommand();
}

// "> NUL" takes the text as a file would; an output that refuses every
// write is said so on standard error, with status 1.
TEST(Win32Entry, TheNullDeviceTakesTheTextAndAFailedWriteIsSaid) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10)});
  test::RunOptions null_device;
  null_device.output = "NUL";
  for (const char* argument : {"--dry-run", "--help", "--version"}) {
    SCOPED_TRACE(argument);
    const test::ProgramRun run = test::RunProgram(SWEEPLING_EXECUTABLE, {argument}, null_device);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, 0) << run.errors;
    // Only the preview's summary goes to standard error.
    EXPECT_EQ(run.errors.find("could not write"), std::string::npos) << run.errors;
    if (std::string(argument) != "--dry-run") {
      EXPECT_EQ(run.errors, "");
    }
  }
  test::RunOptions unwritable;
  unwritable.output = sandbox.path() + "\\out.txt";
  unwritable.output_unwritable = true;
  const test::ProgramRun run = test::RunProgram(SWEEPLING_EXECUTABLE, {"--dry-run"}, unwritable);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("sweepling: could not write to standard output."), std::string::npos)
      << run.errors;
  EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 1u) << "nothing was cleared";
}

}  // namespace
}  // namespace sweepling::ui
