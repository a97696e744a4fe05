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
  explicit Program(const std::string& arguments) {
    std::string exe = SWEEPLING_EXECUTABLE;
    for (char& c : exe) {
      if (c == '/') c = '\\';
    }
    std::string command = "\"" + exe + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (::CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &info_)) {
      ::CloseHandle(info_.hThread);
    } else {
      info_.hProcess = nullptr;
    }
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

}  // namespace
}  // namespace sweepling::ui
