// The built sweepling.exe: without "/CLEAN" it shows the main window, with
// it the silent clear runs and no window appears.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/win32/resource.h"
#include "window_fixture.h"

#ifndef SWEEPLING_EXECUTABLE
#error "SWEEPLING_EXECUTABLE must name the built program"
#endif

namespace sweepling::ui {
namespace {

// A started sweepling.exe, killed if a test leaves it running.
class Program {
 public:
  // With `output`, standard output and error go to that file.
  explicit Program(const std::string& arguments, const std::string& output = "") {
    std::string exe = SWEEPLING_EXECUTABLE;
    for (char& c : exe) {
      if (c == '/') c = '\\';
    }
    std::string command = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    HANDLE file = INVALID_HANDLE_VALUE;
    if (!output.empty()) {
      SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
      file = ::CreateFileA(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
      startup.dwFlags = STARTF_USESTDHANDLES;
      startup.hStdInput = nullptr;
      startup.hStdOutput = file;
      startup.hStdError = file;
    }
    if (::CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, file != INVALID_HANDLE_VALUE, 0,
                         nullptr, nullptr, &startup, &info_)) {
      ::CloseHandle(info_.hThread);
    } else {
      info_.hProcess = nullptr;
    }
    if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  }
  ~Program() {
    if (info_.hProcess == nullptr) return;
    if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(info_.hProcess, 99);
    ::CloseHandle(info_.hProcess);
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  // The exit status, or -1 when it is still running after `ms`.
  long Wait(DWORD ms) const {
    if (::WaitForSingleObject(info_.hProcess, ms) != WAIT_OBJECT_0) return -1;
    DWORD status = 0;
    ::GetExitCodeProcess(info_.hProcess, &status);
    return static_cast<long>(status);
  }
  // Its visible top-level window with `caption`, waiting up to `ms`.
  HWND FindWindowOf(const char* caption, DWORD ms) const {
    for (DWORD waited = 0; waited <= ms; waited += 50) {
      Search search{info_.dwProcessId, caption, nullptr};
      ::EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
      if (search.found != nullptr) return search.found;
      if (::WaitForSingleObject(info_.hProcess, 50) == WAIT_OBJECT_0) return nullptr;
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
    if (process == search.process && ::IsWindowVisible(window) && test::Text(window) == search.caption) {
      search.found = window;
      return FALSE;
    }
    return TRUE;
  }

  PROCESS_INFORMATION info_{};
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
  Program program("-clean");  // a dash is no switch
  ASSERT_TRUE(program.Started());
  HWND window = program.FindWindowOf("Sweepling", 20000);
  ASSERT_NE(window, nullptr) << "no main window appeared";
  EXPECT_EQ(test::Text(Descendant(window, IDC_LBL_TEMP_DATA)), sandbox.temp());
  EXPECT_EQ(test::Text(Descendant(window, IDC_LBL_CONTENTS_DATA)), "1 Files, 0 Folders");
  ::PostMessageA(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.Wait(20000), 0) << "closing the window ends the program";
  EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 1u) << "nothing was cleared";
}

TEST(Win32Entry, HelpShowsTheHelpFileShippedBesideTheProgram) {
  test::Sandbox sandbox;
  Program program("");
  ASSERT_TRUE(program.Started());
  HWND window = program.FindWindowOf("Sweepling", 20000);
  ASSERT_NE(window, nullptr) << "no main window appeared";
  HWND help_button = Descendant(window, IDC_BTN_HELP);
  ::PostMessageA(window, WM_COMMAND, MAKEWPARAM(IDC_BTN_HELP, BN_CLICKED), reinterpret_cast<LPARAM>(help_button));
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
  Program program("/cLeAn extra");
  ASSERT_TRUE(program.Started());
  EXPECT_EQ(program.Wait(20000), 0);
  EXPECT_TRUE(test::ListTree(sandbox.temp()).empty());
  EXPECT_EQ(program.FindWindowOf("Sweepling", 0), nullptr);
}

// The switches that answer in text write to standard output when it is
// redirected, show no window and leave the folder alone.
TEST(Win32Entry, HelpVersionAndDryRunWriteToRedirectedOutput) {
  struct TextCase {
    const char* arguments;
    const char* expected;  // a part of the output
  };
  const TextCase cases[] = {
      {"--version", "Sweepling 1.0.0.0"},
      {"/?", "-h, --help, /?"},
      {"--help", "HKEY_CURRENT_USER\\Software\\Tarnix Software\\Sweepling"},
      {"--dry-run", "delete\tfile\t10\t-\t"},
      {"/Clean --dry-run", "A clear would reclaim 30 Bytes (30 bytes), deleting 3 entries and keeping 0."},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    test::Sandbox sandbox;
    test::BuildTree(sandbox.temp(), {test::File("old.tmp", 10), test::File("sub/older.tmp", 20)});
    const std::string output = sandbox.Path("output.txt");
    {
      Program program(c.arguments, output);
      ASSERT_TRUE(program.Started());
      EXPECT_EQ(program.Wait(20000), 0);
      EXPECT_EQ(program.FindWindowOf("Sweepling", 0), nullptr);
    }
    const std::string printed = test::ReadFileBytes(output);
    EXPECT_NE(printed.find(c.expected), std::string::npos) << printed;
    EXPECT_EQ(test::ListTree(sandbox.temp()).size(), 3u) << "nothing was cleared";
  }
}

TEST(Win32Entry, TheDryRunEscapesTheBackslashesOfWindowsPaths) {
  test::Sandbox sandbox;
  test::BuildTree(sandbox.temp(), {test::File("sub/f.tmp", 4)});
  const std::string output = sandbox.Path("output.txt");
  {
    Program program("--dry-run", output);
    ASSERT_TRUE(program.Started());
    EXPECT_EQ(program.Wait(20000), 0);
  }
  std::string escaped;
  for (const char c : sandbox.temp() + "\\sub\\f.tmp") {
    escaped += c;
    if (c == '\\') escaped += c;
  }
  const std::string printed = test::ReadFileBytes(output);
  EXPECT_NE(printed.find("delete\tfile\t4\t-\t" + escaped + "\r\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace sweepling::ui
