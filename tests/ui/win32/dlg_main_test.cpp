// The real Win32 main window and log viewer, created in the test process
// and driven with the messages a user's actions send, over the real engine,
// a fixture folder as Temp and the sandbox's registry.
#include "ui/win32/dlg_main.h"

#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/activity_log.h"
#include "app/program.h"
#include "app/settings_store.h"
#include "engine/stats.h"
#include "languages.h"
#include "log/log_file.h"
#include "platform/locale.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "platform/translate.h"
#include "settings/global.h"
#include "settings/options.h"
#include "support/sandbox.h"
#include "support/tree.h"
#include "ui/win32/controls.h"
#include "ui/win32/resource.h"
#include "window_fixture.h"

namespace sweepling::ui {
namespace {

using test::Click;
using test::Pump;
using test::SwitchPage;
using test::Text;

class Win32MainWindow : public ::testing::Test {
 protected:
  // The log lies in the sandbox, not beside the test program.
  Win32MainWindow() : log_(sandbox_.path() + "\\sweepling.log") {}

  std::unique_ptr<TDlgMain> Open(app::SettingsHooks& settings) {
    auto window = std::make_unique<TDlgMain>(app::ShellServices{settings, log_}, help_);
    return window;
  }
  std::unique_ptr<TDlgMain> Open() { return Open(no_settings_); }

  void WriteLog(const std::string& text) {
    std::ofstream(log_.LogFileName(), std::ios::binary) << text;
  }

  test::Sandbox sandbox_;
  app::ActivityLog log_;
  app::SettingsHooks no_settings_;
  test::RecordingHelp help_;
};

// `control`'s rectangle in `parent`'s client coordinates.
RECT RectIn(HWND parent, HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// 1536 + 100 + 0 bytes in three files and two folders.
void BuildFixture(const std::string& root) {
  test::BuildTree(root, {test::File("a.bin", 1536), test::File("sub/b.txt", 100),
                         test::File("sub/deeper/empty"), test::Folder("sub/deeper")});
}

TEST_F(Win32MainWindow, StartShowsTheFixtureFolder) {
  BuildFixture(sandbox_.temp());
  const auto window = Open();
  EXPECT_EQ(Text(window->Handle()), "Sweepling");
  EXPECT_EQ(Text(window->Item(IDC_LBL_TEMP_DATA)), sandbox_.temp());
  EXPECT_EQ(Text(window->Item(IDC_LBL_CONTENTS_DATA)), "3 Files, 2 Folders");
  EXPECT_EQ(Text(window->Item(IDC_LBL_SPACE_DATA)), "1.60 KB (1,636 bytes)");
  EXPECT_TRUE(::IsWindowEnabled(window->Item(IDC_BTN_CLEAR)));
  EXPECT_FALSE(::IsWindowEnabled(window->Item(IDC_BTN_LOG))) << "no log file yet";
  EXPECT_FALSE(::IsWindowVisible(window->Handle())) << "the start sequence shows nothing itself";
  EXPECT_EQ(::SendMessageA(window->Item(IDC_PROGRESS_BAR), PBM_GETRANGE, FALSE, 0), 3);
  // A fixed dialog frame with the system menu and the caption's help button.
  const LONG style = ::GetWindowLongA(window->Handle(), GWL_STYLE);
  EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
            WS_CAPTION | WS_SYSMENU);
  EXPECT_NE(::GetWindowLongA(window->Handle(), GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
}

TEST_F(Win32MainWindow, TabOrderRunsFromTheTabsThroughThePageToTheButtons) {
  WriteLog("06/19/99 10:22PM Reclaimed 1 bytes\r\n");  // so that View Log takes part
  BuildFixture(sandbox_.temp());
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  const int clear_page[] = {IDC_PAGE_MAIN, IDC_BTN_CLEAR, IDC_BTN_LOG,
                            IDC_BTN_EXIT,  IDC_BTN_HELP,  IDC_PAGE_MAIN};
  for (std::size_t i = 0; i + 1 < std::size(clear_page); ++i) {
    SCOPED_TRACE("after control " + std::to_string(clear_page[i]));
    EXPECT_EQ(::GetNextDlgTabItem(window->Handle(), window->Item(clear_page[i]), FALSE),
              window->Item(clear_page[i + 1]));
  }
  SwitchPage(*window, 1);
  // The hours take part only while "Keep files changed in the last" is ticked.
  const std::vector<int> options_page[] = {
      {IDC_PAGE_MAIN, IDC_CHK_STARTUP, IDC_CHK_LOG, IDC_CHK_KEEP_RECENT, IDC_BTN_LOG},
      {IDC_PAGE_MAIN, IDC_CHK_STARTUP, IDC_CHK_LOG, IDC_CHK_KEEP_RECENT, IDC_EDT_KEEP_HOURS,
       IDC_BTN_LOG}};
  for (const std::vector<int>& order : options_page) {
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
      SCOPED_TRACE("after control " + std::to_string(order[i]));
      EXPECT_EQ(::GetNextDlgTabItem(window->Handle(), window->Item(order[i]), FALSE),
                window->Item(order[i + 1]));
    }
    Click(window->Item(IDC_CHK_KEEP_RECENT), window->Handle());
  }
}

TEST_F(Win32MainWindow, LinkLabelsOpenTheirAddressesAndTurnRedOnlyUnderThePointer) {
  const auto window = Open();
  HWND web = window->Item(IDC_URL_WEB);
  HWND mail = window->Item(IDC_URL_MAIL);
  EXPECT_EQ(ui::win32::UrlAddress(web), SWEEPLING_WEB_URL);
  EXPECT_EQ(Text(mail), SWEEPLING_MAIL_ADDRESS);
  EXPECT_EQ(ui::win32::UrlAddress(mail), std::string("mailto:") + SWEEPLING_MAIL_ADDRESS);
  EXPECT_EQ(std::string(SWEEPLING_WEB_URL).find(Text(web)) != std::string::npos, true)
      << "the caption is the address without its scheme";
  EXPECT_NE(::GetWindowLongA(web, GWL_STYLE) & WS_TABSTOP, 0) << "a tab stop";

  window->Show();
  Pump(window->Handle());
  ::SetCursorPos(0, 0);  // the pointer elsewhere
  ::SendMessageA(web, WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
  EXPECT_TRUE(ui::win32::UrlIsHot(web));
  // The 100 ms timer notices that the pointer is not over it.
  const ULONGLONG until = ::GetTickCount64() + 2000;
  while (ui::win32::UrlIsHot(web) && ::GetTickCount64() < until) {
    Pump(window->Handle());
    ::Sleep(20);
  }
  EXPECT_FALSE(ui::win32::UrlIsHot(web));
}

// On the "About" page Tab runs from "&Help" to the web link, then the mail
// link, each drawn with its focus frame; Enter and Space (key messages
// through the dialog manager, as the keyboard sends them) open them.
TEST_F(Win32MainWindow, TabReachesBothLinksAndEnterOrSpaceOpensThem) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  HWND tabs = window->Item(IDC_PAGE_MAIN);
  SwitchPage(*window, 2);
  HWND web = window->Item(IDC_URL_WEB);
  HWND mail = window->Item(IDC_URL_MAIL);
  std::vector<std::string> opened;
  for (HWND link : {web, mail}) {
    ui::win32::SetUrlOpener(link, [&opened](const std::string& address) {
      opened.push_back(address);
      return true;
    });
  }
  const auto key = [&](WPARAM vk) {
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, vk, 0xC0000001);
    Pump(window->Handle());
  };
  ::SetFocus(window->Item(IDC_BTN_HELP));
  key(VK_TAB);
  ASSERT_EQ(::GetFocus(), web);
  key(VK_RETURN);
  key(VK_TAB);
  ASSERT_EQ(::GetFocus(), mail);
  key(VK_SPACE);
  key(VK_RETURN);
  key(VK_TAB);
  EXPECT_EQ(::GetFocus(), tabs) << "then round to the tabs";
  EXPECT_EQ(opened, (std::vector<std::string>{SWEEPLING_WEB_URL,
                                              std::string("mailto:") + SWEEPLING_MAIL_ADDRESS,
                                              std::string("mailto:") + SWEEPLING_MAIL_ADDRESS}));
  EXPECT_TRUE(::IsWindow(window->Handle())) << "Enter on a link presses no button";
}

// Ctrl+Tab and Ctrl+Shift+Tab turn the pages wherever the focus is (after a
// clear it is on a button below the panel), and the focus never stays on a
// control of a page that went out of sight.
TEST_F(Win32MainWindow, CtrlTabTurnsThePageWhereverTheFocusIs) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  HWND tabs = window->Item(IDC_PAGE_MAIN);
  BYTE keys[256] = {};
  ASSERT_TRUE(::GetKeyboardState(keys));
  const auto ctrl_tab = [&](bool shift) {
    keys[VK_CONTROL] = 0x80;
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    ::SetKeyboardState(keys);
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_TAB, 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, VK_TAB, 0xC0000001);
    Pump(window->Handle());
    keys[VK_CONTROL] = 0;
    keys[VK_SHIFT] = 0;
    ::SetKeyboardState(keys);
    return static_cast<int>(::SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
  };
  const auto shown = [&] {
    std::vector<int> visible;
    for (int i = 0; i < 3; ++i) {
      if (::IsWindowVisible(window->Page(i))) visible.push_back(i);
    }
    return visible;
  };
  ::SetFocus(window->Item(IDC_BTN_EXIT));
  EXPECT_EQ(ctrl_tab(false), 1);
  EXPECT_EQ(shown(), std::vector<int>{1});
  EXPECT_EQ(::GetFocus(), window->Item(IDC_BTN_EXIT)) << "a button below the panel keeps it";
  EXPECT_EQ(ctrl_tab(false), 2);
  EXPECT_EQ(ctrl_tab(false), 0) << "from the last page to the first";
  EXPECT_EQ(ctrl_tab(true), 2) << "Ctrl+Shift+Tab goes back";
  EXPECT_EQ(shown(), std::vector<int>{2});

  SwitchPage(*window, 1);
  ::SetFocus(window->Item(IDC_CHK_LOG));
  EXPECT_EQ(ctrl_tab(false), 2);
  EXPECT_EQ(::GetFocus(), tabs) << "not left on a hidden check box";
  EXPECT_TRUE(::IsWindow(window->Handle()));
}

// MSAA and UI Automation name a control without text of its own after the
// label just before it: the bar's is a hidden "Clear progress". The values
// follow their captions in the same way (and are annotated with the
// captions' names where oleacc's annotation service exists).
TEST_F(Win32MainWindow, TheBarAndTheValuesFollowTheirCaptions) {
  const auto window = Open();
  HWND bar = window->Item(IDC_PROGRESS_BAR);
  HWND caption = ::GetWindow(bar, GW_HWNDPREV);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(::GetDlgCtrlID(caption), IDC_LBL_PROGRESS);
  EXPECT_EQ(Text(caption), "Clear progress");
  EXPECT_FALSE(::IsWindowVisible(caption)) << "the page looks as before";
  const std::pair<int, const char*> values[] = {{IDC_LBL_TEMP_DATA, "Temp Folder:"},
                                                {IDC_LBL_CONTENTS_DATA, "Contains:"},
                                                {IDC_LBL_SPACE_DATA, "Disk Space:"}};
  for (const auto& [value, text] : values) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Text(::GetWindow(window->Item(value), GW_HWNDPREV)), text);
  }
}

// The same through the shell's "open" verb, which Wine hands to the
// desktop's URL handler: a stand-in (tests/ui/win32/url_stand_in) records
// each address in SWEEPLING_URL_RECORD.
TEST_F(Win32MainWindow, TabAndEnterOpenBothLinksThroughTheShell) {
  const char* record = std::getenv("SWEEPLING_URL_RECORD");
  if (record == nullptr || *record != '/')
    GTEST_SKIP() << "run by ctest, which sets up the stand-in";
  std::string dos = std::string("Z:") + record;
  for (char& c : dos) {
    if (c == '/') c = '\\';
  }
  ::DeleteFileA(dos.c_str());
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  SwitchPage(*window, 2);
  const auto key = [&](WPARAM vk) {
    ::PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
    ::PostMessageA(::GetFocus(), WM_KEYUP, vk, 0xC0000001);
    Pump(window->Handle());
  };
  ::SetFocus(window->Item(IDC_BTN_HELP));
  key(VK_TAB);
  ASSERT_EQ(::GetFocus(), window->Item(IDC_URL_WEB));
  key(VK_RETURN);
  key(VK_TAB);
  ASSERT_EQ(::GetFocus(), window->Item(IDC_URL_MAIL));
  key(VK_RETURN);
  // The handlers run as programs of their own: wait for both lines.
  std::vector<std::string> opened;
  const ULONGLONG until = ::GetTickCount64() + 20000;
  while (::GetTickCount64() < until) {
    opened.clear();
    std::ifstream in(dos);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) opened.push_back(line);
    }
    if (opened.size() >= 2) break;
    Pump(window->Handle());
    ::Sleep(100);
  }
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{SWEEPLING_WEB_URL,
                                              std::string("mailto:") + SWEEPLING_MAIL_ADDRESS}));
}

// Every position the bar is given while the subclass is on.
std::vector<WPARAM> g_bar_positions;
LRESULT CALLBACK RecordBar(HWND bar, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                           DWORD_PTR) {
  if (message == PBM_SETPOS) g_bar_positions.push_back(wparam);
  return ::DefSubclassProc(bar, message, wparam, lparam);
}

TEST_F(Win32MainWindow, ClearEmptiesTheFolderAndLogsIt) {
  BuildFixture(sandbox_.temp());
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  ::SendMessageA(window->Item(IDC_CHK_LOG), BM_SETCHECK, BST_CHECKED, 0);
  g_bar_positions.clear();
  ASSERT_TRUE(::SetWindowSubclass(window->Item(IDC_PROGRESS_BAR), RecordBar, 1, 0));
  ASSERT_EQ(::GetFocus(), window->Item(IDC_BTN_CLEAR));
  ASSERT_TRUE(test::ClickAndWait(window->Item(IDC_BTN_CLEAR), *window));
  ::RemoveWindowSubclass(window->Item(IDC_PROGRESS_BAR), RecordBar, 1);
  // As far as the clear went between two looks of the window, up to every
  // file, then back to 0.
  ASSERT_GE(g_bar_positions.size(), 2u);
  EXPECT_TRUE(std::is_sorted(g_bar_positions.begin(), g_bar_positions.end() - 1));
  EXPECT_EQ(g_bar_positions[g_bar_positions.size() - 2], 3u);
  EXPECT_EQ(g_bar_positions.back(), 0u);

  EXPECT_TRUE(test::ListTree(sandbox_.temp()).empty());
  EXPECT_TRUE(platform::TempRootProblem(sandbox_.temp()).empty()) << "the folder itself stays";
  EXPECT_EQ(Text(window->Item(IDC_LBL_CONTENTS_DATA)), "0 Files, 0 Folders");
  EXPECT_EQ(Text(window->Item(IDC_LBL_SPACE_DATA)), "0 Bytes (0 bytes)");
  EXPECT_FALSE(::IsWindowEnabled(window->Item(IDC_BTN_CLEAR)));
  // The focus does not stay on the disabled button: it goes on to Exit, and
  // Tab goes on from there.
  EXPECT_EQ(::GetFocus(), window->Item(IDC_BTN_EXIT));
  ::PostMessageA(::GetFocus(), WM_KEYDOWN, VK_TAB, 1);
  ::PostMessageA(::GetFocus(), WM_KEYUP, VK_TAB, 0xC0000001);
  Pump(window->Handle());
  EXPECT_EQ(::GetFocus(), window->Item(IDC_BTN_HELP));
  EXPECT_EQ(window->ProgressPosition(), 0) << "the bar returns to 0";
  const std::vector<LogLine> lines = ReadLogLines(log_.LogFileName());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].details, "Reclaimed 1,636 bytes");
  EXPECT_TRUE(::IsWindowEnabled(window->Item(IDC_BTN_LOG)))
      << "the first logged clear enables View Log";
}

// After a clear the page says what it reclaimed, by its text for a screen
// reader too, until the next scan (F5); a refused folder says why there,
// its path keeping the reason as its tip.
TEST_F(Win32MainWindow, ThePageShowsTheClearsResultOrWhyTheFolderIsRefused) {
  BuildFixture(sandbox_.temp());
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  HWND result = window->Item(IDC_LBL_RESULT);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(Text(result), "");
  ASSERT_TRUE(test::ClickAndWait(window->Item(IDC_BTN_CLEAR), *window));
  EXPECT_EQ(Text(result), "Reclaimed 1.60 KB (1,636 bytes)");
  EXPECT_TRUE(::IsWindowVisible(result));
  RECT bar = RectIn(window->Page(0), window->Item(IDC_PROGRESS_BAR));
  RECT line = RectIn(window->Page(0), result);
  RECT page;
  ::GetClientRect(window->Page(0), &page);
  EXPECT_GE(line.top, bar.bottom);
  EXPECT_LE(line.bottom, page.bottom);

  // F5 on a control of the page, through the program's own loop; a key of
  // another window is not the window's.
  MSG key{};
  key.hwnd = nullptr;
  key.message = WM_KEYDOWN;
  key.wParam = VK_F5;
  EXPECT_FALSE(window->PreTranslate(key));
  key.hwnd = window->Item(IDC_BTN_CLEAR);
  key.message = WM_KEYDOWN;
  key.wParam = VK_F5;
  ASSERT_TRUE(window->PreTranslate(key));
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_EQ(Text(result), "") << "until the next scan";

  ASSERT_TRUE(::SetEnvironmentVariableA("Temp", "C:\\"));
  const auto refused = Open();
  const std::string why = platform::TempRootProblem("C:\\");
  ASSERT_NE(why, "");
  EXPECT_EQ(Text(refused->Item(IDC_LBL_RESULT)), why);
  EXPECT_EQ(refused->TipText(refused->Item(IDC_LBL_TEMP_DATA)), why);
}

// During a clear "&Clear" reads "&Stop", the other buttons and the tabs are
// disabled; Esc stops it, and what it removed is shown, logged and followed
// by the statistics. Closing the window during a clear stops it first.
TEST_F(Win32MainWindow, AClearCanBeStoppedWithEscOrByClosingTheWindow) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed" : "Esc");
    std::vector<test::TreeEntry> tree;
    for (int i = 0; i < 2000; ++i)
      tree.push_back(test::File("d" + std::to_string(i % 20) + "\\f" + std::to_string(i), 1));
    test::BuildTree(sandbox_.temp(), tree);
    const auto window = Open();
    window->Show();
    Pump(window->Handle());
    ::SendMessageA(window->Item(IDC_CHK_LOG), BM_SETCHECK, BST_CHECKED, 0);
    ::DeleteFileA(log_.LogFileName().c_str());
    HWND clear = window->Item(IDC_BTN_CLEAR);
    ::SendMessageA(clear, BM_CLICK, 0, 0);
    EXPECT_EQ(Text(clear), "&Stop");
    EXPECT_TRUE(::IsWindowEnabled(clear));
    for (const int id : {IDC_BTN_LOG, IDC_BTN_EXIT, IDC_BTN_HELP, IDC_PAGE_MAIN})
      EXPECT_FALSE(::IsWindowEnabled(window->Item(id))) << id;
    if (close) {
      ::SendMessageA(window->Handle(), WM_CLOSE, 0, 0);
      EXPECT_TRUE(window->Closed());
      EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 1u) << "logged before the close";
      continue;
    }
    // Esc reaches the dialog as IDCANCEL.
    ::SendMessageA(window->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    ASSERT_TRUE(test::WaitForShell(*window));
    EXPECT_EQ(Text(clear), "&Clear");
    for (const int id : {IDC_BTN_LOG, IDC_BTN_EXIT, IDC_BTN_HELP, IDC_PAGE_MAIN})
      EXPECT_TRUE(::IsWindowEnabled(window->Item(id))) << id;
    const std::string text = Text(window->Item(IDC_LBL_RESULT));
    EXPECT_NE(text.find(" before the clear was stopped"), std::string::npos) << text;
    EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 1u);
    EXPECT_EQ(Text(window->Item(IDC_LBL_CONTENTS_DATA)),
              RefreshStats(sandbox_.temp(), window->Shell().separators()).contents_text);
    test::RemoveTree(sandbox_.temp());
    ::CreateDirectoryA(sandbox_.temp().c_str(), nullptr);
  }
}

// Coming back to the front after another program had the focus scans the
// folder again (at most once a second): an empty file made since enables
// "&Clear".
TEST_F(Win32MainWindow, ComingBackToTheFrontRescans) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  EXPECT_FALSE(::IsWindowEnabled(window->Item(IDC_BTN_CLEAR)));
  test::BuildTree(sandbox_.temp(), {test::File("new\\empty", 0)});
  ::SendMessageA(window->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_FALSE(window->Shell().Busy()) << "it never lost the focus";
  ::SendMessageA(window->Handle(), WM_ACTIVATEAPP, FALSE, 0);
  ::SendMessageA(window->Handle(), WM_ACTIVATEAPP, TRUE, 0);
  EXPECT_TRUE(window->Shell().Busy());
  EXPECT_FALSE(window->Rescan()) << "one at a time, one a second";
  ASSERT_TRUE(test::WaitForShell(*window));
  EXPECT_EQ(Text(window->Item(IDC_LBL_CONTENTS_DATA)), "1 Files, 1 Folders");
  EXPECT_TRUE(::IsWindowEnabled(window->Item(IDC_BTN_CLEAR)));
}

// A Temp text with a newline or another control character in it (no folder
// on Windows can be so named) shows whole, on one line, written as the
// preview writes paths; the sequences keep the text itself.
TEST_F(Win32MainWindow, ATempTextWithControlCharactersShowsWholeOnOneLine) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\new\nline", "C:\\\\new\\nline"},
      {"C:\\cr\rtab\t\x7f", "C:\\\\cr\\x0dtab\\t\\x7f"},
      {"C:\\Temp", "C:\\Temp"},
  };
  for (const auto& [temp, shown] : cases) {
    SCOPED_TRACE(shown);
    ASSERT_TRUE(::SetEnvironmentVariableA("Temp", temp));
    const auto window = Open();
    HWND label = window->Item(IDC_LBL_TEMP_DATA);
    EXPECT_EQ(Text(label), shown);
    EXPECT_EQ(window->TempText(), temp);
    RECT caption;
    RECT contents;
    ::GetWindowRect(label, &caption);
    ::GetWindowRect(window->Item(IDC_LBL_CONTENTS_DATA), &contents);
    EXPECT_EQ(caption.bottom - caption.top, contents.bottom - contents.top) << "one line";
  }
}

// A folder that is refused reads as empty and says why in the tip of its
// path and to a screen reader; an accepted one has no such tip.
TEST_F(Win32MainWindow, ARefusedFolderSaysWhyInThePathsTip) {
  for (const std::string& temp : {std::string("C:\\"), sandbox_.temp()}) {
    SCOPED_TRACE(temp);
    ASSERT_TRUE(::SetEnvironmentVariableA("Temp", temp.c_str()));
    const std::string why = platform::TempRootProblem(temp);
    EXPECT_EQ(why.empty(), temp != "C:\\");
    const auto window = Open();
    HWND label = window->Item(IDC_LBL_TEMP_DATA);
    EXPECT_EQ(Text(label), temp);
    const std::string tip = window->TipText(label);
    if (why.empty()) {
      EXPECT_TRUE(tip.empty() || tip == temp) << "the whole path where it is cut: " << tip;
    } else {
      EXPECT_EQ(tip, why);
    }
  }
}

TEST_F(Win32MainWindow, FocusGoesToClearOrToExitWhenTheFolderIsEmpty) {
  for (const bool empty : {true, false}) {
    SCOPED_TRACE(empty ? "empty folder" : "folder with files");
    if (!empty) BuildFixture(sandbox_.temp());
    const auto window = Open();
    EXPECT_EQ(::IsWindowEnabled(window->Item(IDC_BTN_CLEAR)) != FALSE, !empty);
    window->Show();
    Pump(window->Handle());
    EXPECT_EQ(::GetFocus(), window->Item(empty ? IDC_BTN_EXIT : IDC_BTN_CLEAR));
  }
}

TEST_F(Win32MainWindow, TabsShowTheirPages) {
  const auto window = Open();
  HWND tabs = window->Item(IDC_PAGE_MAIN);
  ASSERT_EQ(::SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0), 3);
  const char* captions[] = {"Clear", "Options", "About"};
  for (int i = 0; i < 3; ++i) {
    char text[32] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    ::SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(text, captions[i]);
  }
  window->Show();
  Pump(window->Handle());
  EXPECT_TRUE(::IsWindowVisible(window->Page(0))) << "opens on the Clear page";
  for (const int page : {1, 2, 0}) {
    SCOPED_TRACE(captions[page]);
    SwitchPage(*window, page);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(::IsWindowVisible(window->Page(i)) != FALSE, i == page);
  }
}

// Where each control lands, in client pixels of its window, at 96 DPI with
// "MS Sans Serif" 8 point: the dialog units must give the pixel positions and
// sizes the Qt window uses too.
TEST_F(Win32MainWindow, LayoutMatchesThePixelSizes) {
  const auto window = Open();
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  if (dpi != 96) GTEST_SKIP() << "the pixel sizes hold at 96 DPI; this display has " << dpi;
  // The dialog units are chosen for the base units of "MS Sans Serif" 8
  // point, the bitmap face of Windows (sserife.fon; wine-run installs it).
  RECT units{0, 0, 4, 8};
  ::MapDialogRect(window->Handle(), &units);
  ASSERT_EQ(units.right, 6) << "horizontal base unit: is sserife.fon in the prefix's Fonts folder?";
  ASSERT_EQ(units.bottom, 13) << "vertical base unit: is sserife.fon in the prefix's Fonts folder?";

  RECT client;
  ::GetClientRect(window->Handle(), &client);
  EXPECT_NEAR(client.right, 306, 1);
  EXPECT_NEAR(client.bottom, 235, 1);
  struct Expected {
    int id;
    int page;   // -1: the window itself
    RECT rect;  // left, top, right, bottom
  };
  const Expected table[] = {
      {IDC_PNL_MAIN, -1, {0, 0, 306, 202}},
      {IDC_PAGE_MAIN, -1, {17, 16, 17 + 272, 16 + 174}},
      {IDC_BTN_LOG, -1, {56, 206, 56 + 75, 206 + 25}},
      {IDC_BTN_EXIT, -1, {142, 206, 142 + 75, 206 + 25}},
      {IDC_BTN_HELP, -1, {227, 206, 227 + 75, 206 + 25}},
      {IDC_GRP_STATS, 0, {6, 6, 6 + 252, 6 + 75}},
      {IDC_BTN_CLEAR, 0, {6, 88, 6 + 75, 88 + 25}},
      {IDC_PROGRESS_BAR, 0, {88, 88, 88 + 170, 88 + 25}},
      {IDC_GRP_STARTUP, 1, {6, 6, 6 + 252, 6 + 34}},
      {IDC_CHK_STARTUP, 1, {14, 20, 14 + 97, 20 + 17}},
      {IDC_GRP_LOG, 1, {6, 42, 6 + 252, 42 + 34}},
      {IDC_CHK_LOG, 1, {14, 57, 14 + 81, 57 + 17}},
      {IDC_GRP_SAFETY, 1, {6, 80, 6 + 252, 80 + 61}},
      {IDC_CHK_KEEP_RECENT, 1, {14, 94, 14 + 169, 94 + 17}},
  };
  for (const Expected& want : table) {
    SCOPED_TRACE("control " + std::to_string(want.id));
    HWND control = window->Item(want.id);
    HWND parent = want.page < 0 ? window->Handle() : window->Page(want.page);
    const RECT rect = RectIn(parent, control);
    EXPECT_NEAR(rect.left, want.rect.left, 1);
    EXPECT_NEAR(rect.top, want.rect.top, 1);
    EXPECT_NEAR(rect.right - rect.left, want.rect.right - want.rect.left, 1);
    EXPECT_NEAR(rect.bottom - rect.top, want.rect.bottom - want.rect.top, 1);
  }
}

// The Safety group's row below the check box: the arrows at the right end of
// the hours, the label after them, all of it inside the group and the group
// inside the page; the caption of the check box fits beside its box.
TEST_F(Win32MainWindow, TheSafetyGroupFitsTheOptionsPage) {
  const auto window = Open();
  HWND page = window->Page(1);
  const auto rect_in_page = [page](HWND control) { return RectIn(page, control); };
  RECT area;
  ::GetClientRect(page, &area);
  const RECT group = rect_in_page(window->Item(IDC_GRP_SAFETY));
  EXPECT_LE(group.bottom, area.bottom);
  EXPECT_LE(group.right, area.right);
  const RECT edit = rect_in_page(window->Item(IDC_EDT_KEEP_HOURS));
  const RECT arrows = rect_in_page(window->Item(IDC_UPD_KEEP_HOURS));
  const RECT label = rect_in_page(window->Item(IDC_LBL_KEEP_HOURS));
  EXPECT_NEAR(edit.left, 32, 1);
  EXPECT_NEAR(edit.top, 114, 1);
  EXPECT_NEAR(arrows.right - edit.left, 49, 1)
      << "the hours and their arrows as wide as the table's";
  // The arrows take over the box's right border.
  EXPECT_NEAR(arrows.left, edit.right, 2) << "the arrows sit against the hours";
  EXPECT_GT(label.left, arrows.right);
  EXPECT_EQ(Text(window->Item(IDC_LBL_KEEP_HOURS)), "hours");
  for (const RECT& r : {edit, arrows, label}) {
    EXPECT_GT(r.right - r.left, 0);
    EXPECT_GE(r.top, group.top);
    EXPECT_LE(r.bottom, group.bottom);
    EXPECT_LE(r.right, group.right);
  }

  HWND check = window->Item(IDC_CHK_KEEP_RECENT);
  EXPECT_EQ(Text(check), "&Keep files changed in the last");
  HDC dc = ::GetDC(check);
  const HGDIOBJ old =
      ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageA(check, WM_GETFONT, 0, 0)));
  SIZE text{};
  const char caption[] = "Keep files changed in the last";
  ::GetTextExtentPoint32A(dc, caption, static_cast<int>(sizeof caption - 1), &text);
  ::SelectObject(dc, old);
  ::ReleaseDC(check, dc);
  const RECT box = rect_in_page(check);
  EXPECT_LE(::GetSystemMetrics(SM_CXMENUCHECK) + 4 + text.cx, box.right - box.left);
}

// The hours box holds its widest value, 8760, beside its arrows in the font
// it got, with "hours" after them inside the group. This and the other
// "InItsFont" tests run in the classic prefix and in one with the fonts of
// a new prefix (Win32DefaultFonts).
TEST_F(Win32MainWindow, TheHoursBoxHoldsItsWidestValueInItsFont) {
  const auto window = Open();
  HWND page = window->Page(1);
  HWND hours = window->Item(IDC_EDT_KEEP_HOURS);
  Options shown = window->ShownOptions();
  shown.keep_hours = 8760;
  window->ShowOptions(shown);
  ASSERT_EQ(Text(hours), "8760");
  const RECT edit = RectIn(page, hours);
  const RECT arrows = RectIn(page, window->Item(IDC_UPD_KEEP_HOURS));
  // The room the digits have: the box's inside, up to where the arrows
  // begin should they lie over it.
  RECT inside;
  ::GetClientRect(hours, &inside);
  ::MapWindowPoints(hours, page, reinterpret_cast<POINT*>(&inside), 2);
  const auto margins = static_cast<DWORD>(::SendMessageA(hours, EM_GETMARGINS, 0, 0));
  const LONG room = std::min(inside.right, arrows.left) - inside.left;
  EXPECT_LE(ui::win32::TextWidth(hours, "8760") + LOWORD(margins) + HIWORD(margins), room);
  const RECT label = RectIn(page, window->Item(IDC_LBL_KEEP_HOURS));
  const RECT group = RectIn(page, window->Item(IDC_GRP_SAFETY));
  EXPECT_NEAR(arrows.left, edit.right, 2) << "the arrows sit against the hours";
  EXPECT_GT(label.left, arrows.right);
  EXPECT_LE(label.right, group.right);
}

// The About page's links show their whole text inside the page, in the font
// the page got.
TEST_F(Win32MainWindow, TheLinksShowTheirWholeTextInItsFont) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  HWND page = window->Page(2);
  RECT area;
  ::GetClientRect(page, &area);
  for (const int id : {IDC_URL_WEB, IDC_URL_MAIL}) {
    HWND link = window->Item(id);
    SCOPED_TRACE(Text(link));
    RECT inside;
    ::GetClientRect(link, &inside);
    EXPECT_LE(ui::win32::TextWidth(link, Text(link)), inside.right);
    const RECT placed = RectIn(page, link);
    EXPECT_LE(placed.right, area.right);
  }
}

// Each link paints its text inside the width it was measured and sized to.
// Wine's X11 driver, with a TrueType face standing in for "MS Sans Serif",
// spaces glyphs wider than GetTextExtentPoint32 measures them unless told
// each advance ("www.tarnix-software.example": 151 pixels painted for 144
// measured, and the link read "...examp"). The null driver paints as it
// measures, so this runs where ctest gives the X11 driver on Xvfb
// (Win32DefaultFonts.EveryTextIsPaintedInsideItsControl).
TEST_F(Win32MainWindow, TheLinksPaintTheirTextInsideTheirWidthInItsFont) {
  const char* graphics = std::getenv("SWEEPLING_WINE_GRAPHICS");
  if (graphics == nullptr || std::string(graphics) != "x11")
    GTEST_SKIP() << "the painted pixels are those of Wine's X11 driver";
  const auto window = Open();
  window->Show();
  ::SendMessageA(window->Item(IDC_PAGE_MAIN), TCM_SETCURSEL, 2, 0);
  ::ShowWindow(window->Page(0), SW_HIDE);
  ::ShowWindow(window->Page(2), SW_SHOWNA);
  for (const int id : {IDC_URL_WEB, IDC_URL_MAIL}) {
    HWND link = window->Item(id);
    SCOPED_TRACE(Text(link));
    RECT measured;
    ::GetClientRect(link, &measured);
    ASSERT_GT(measured.right, 0);
    // Room beyond the measure, where a text painted wider than it shows.
    const int spare = 40;
    ::SetWindowPos(link, nullptr, 0, 0, measured.right + spare, measured.bottom,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ::RedrawWindow(link, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Pump(window->Handle());
    HDC dc = ::GetDC(link);
    int painted = 0;  // columns holding the link's blue (or red, pointed at)
    int rightmost = -1;
    for (int x = 0; x < measured.right + spare; ++x) {
      for (int y = 0; y < measured.bottom; ++y) {
        const COLORREF pixel = ::GetPixel(dc, x, y);
        const bool ink = (GetBValue(pixel) > 200 || GetRValue(pixel) > 200) &&
                         GetGValue(pixel) < 100 &&
                         std::min(GetBValue(pixel), GetRValue(pixel)) < 100;
        if (ink) {
          ++painted;
          rightmost = x;
          break;
        }
      }
    }
    ::ReleaseDC(link, dc);
    ASSERT_GT(painted, measured.right / 2) << "the text is painted";
    // A last glyph may overhang its advance by a pixel.
    EXPECT_LE(rightmost, measured.right)
        << "painted to " << rightmost << " in " << measured.right << " measured pixels";
  }
}

// A value longer than its row (the usual C:\Users\<name>\AppData\Local\Temp
// of a long user name, say) stays inside the "Statistics:" group, shortened
// with an ellipsis, its whole text in the tip under the pointer and in the
// label for screen readers; a value that fits has no tip.
TEST_F(Win32MainWindow, LongValuesStayInsideTheGroupWithTheirWholeTextInTheTip) {
  const auto window = Open();
  HWND page = window->Page(0);
  const auto rect_in_page = [page](HWND control) { return RectIn(page, control); };
  const RECT group = rect_in_page(window->Item(IDC_GRP_STATS));
  struct Case {
    int id;
    void (TDlgMain::*set)(const std::string&);
    LONG ellipsis;
    std::string text;
  };
  const Case cases[] = {
      {IDC_LBL_TEMP_DATA, &TDlgMain::SetTempText, SS_PATHELLIPSIS,
       "C:\\Users\\Administrator.WORKSTATION-0042\\AppData\\Local\\Temp"},
      {IDC_LBL_CONTENTS_DATA, &TDlgMain::SetContentsText, SS_ENDELLIPSIS,
       "1,234,567,890 Files, 1,234,567,890 Folders"},
      {IDC_LBL_SPACE_DATA, &TDlgMain::SetSpaceText, SS_ENDELLIPSIS,
       "1,117,254.68 TB (1,228,411,254,845,440,000 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    HWND label = window->Item(c.id);
    ((*window).*c.set)(c.text);
    RECT room;
    ::GetClientRect(label, &room);
    ASSERT_GT(ui::win32::TextWidth(label, c.text), room.right) << "the case must not fit";
    EXPECT_EQ(::GetWindowLongA(label, GWL_STYLE) & SS_ELLIPSISMASK, c.ellipsis);
    const RECT rect = rect_in_page(label);
    EXPECT_LT(rect.right, group.right) << "inside the group's frame";
    EXPECT_GT(rect.bottom, rect.top);
    EXPECT_EQ(Text(label), c.text);
    EXPECT_EQ(window->TipText(label), c.text);

    ((*window).*c.set)("C:\\Temp");
    EXPECT_EQ(window->TipText(label), "") << "no tip for a value that fits";
    EXPECT_EQ(rect_in_page(label).right, rect.right) << "the row keeps its width";
  }
}

// In a face wider than the dialog's own (a larger desktop font, another
// face in its place), a link with no room beside its caption goes to the
// line below it, whole and inside the page, and nothing overlaps.
TEST_F(Win32MainWindow, ALinkWithNoRoomBesideItsCaptionGoesBelowIt) {
  const auto window = Open();
  HWND page = window->Page(2);
  const auto rect_in_page = [page](HWND control) { return RectIn(page, control); };
  HWND controls[] = {window->Item(IDC_LBL_WEB), window->Item(IDC_URL_WEB),
                     window->Item(IDC_LBL_MAIL), window->Item(IDC_URL_MAIL)};
  RECT area;
  ::GetClientRect(page, &area);
  // Each link beside its caption or on the line below it, whole, inside the
  // page; the mail link's place is `mail_beside`.
  const auto check_page = [&](bool mail_beside) {
    for (int row = 0; row < 2; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      const RECT caption = rect_in_page(controls[2 * row]);
      const RECT link = rect_in_page(controls[2 * row + 1]);
      EXPECT_LE(link.right, area.right);
      EXPECT_GE(link.right - link.left,
                ui::win32::TextWidth(controls[2 * row + 1], Text(controls[2 * row + 1])))
          << "the whole caption of the link";
      const bool beside = link.top == caption.top;
      if (beside) {
        EXPECT_GT(link.left, caption.right);
      } else {
        EXPECT_GE(link.top, caption.bottom);
        EXPECT_EQ(link.left, caption.left);
      }
      if (row == 1) {
        EXPECT_EQ(beside, mail_beside);
      }
    }
    for (HWND a : controls) {
      for (HWND b : controls) {
        RECT ra = rect_in_page(a);
        RECT rb = rect_in_page(b);
        RECT overlap;
        if (a != b) {
          EXPECT_FALSE(::IntersectRect(&overlap, &ra, &rb)) << "controls overlap";
        }
      }
    }
  };
  check_page(true);

  ui::win32::Font wide(::CreateFontA(-15, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                     DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
  ASSERT_NE(wide.get(), nullptr);
  for (HWND control : controls)
    ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(wide.get()), FALSE);
  window->PlaceLinks();
  EXPECT_EQ(Text(controls[3]), SWEEPLING_MAIL_ADDRESS);
  check_page(false);
  // The links were given a copy of the face; the labels keep a handle to it.
  for (HWND control : controls) ::SendMessageA(control, WM_SETFONT, 0, FALSE);
}

TEST_F(Win32MainWindow, KeepRecentAndItsHoursRoundTripThroughCloseAndStart) {
  BuildFixture(sandbox_.temp());  // made just now: recent for any number of hours
  app::SettingsStore settings(platform::ExecutablePath());
  const auto window = Open(settings);
  HWND keep = window->Item(IDC_CHK_KEEP_RECENT);
  HWND hours = window->Item(IDC_EDT_KEEP_HOURS);
  EXPECT_FALSE(::SendMessageA(keep, BM_GETCHECK, 0, 0) == BST_CHECKED) << "off on a first run";
  EXPECT_EQ(Text(hours), "24");
  // What the box makes of what may be typed into it.
  for (const auto& [typed, read] :
       {std::pair{"0", 1u}, {"", 24u}, {"9999", 8760u}, {"1", 1u}, {"72", 72u}}) {
    SCOPED_TRACE(typed);
    ::SetWindowTextA(hours, typed);
    EXPECT_EQ(window->ShownOptions().keep_hours, read);
  }
  window->Show();
  Pump(window->Handle());
  Click(keep, window->Handle());
  EXPECT_TRUE(window->ShownOptions().keep_recent);
  Click(window->Item(IDC_BTN_EXIT), window->Handle());
  EXPECT_TRUE(window->Closed());
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), 1);
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 72);

  const auto again = Open(settings);
  EXPECT_TRUE(::SendMessageA(again->Item(IDC_CHK_KEEP_RECENT), BM_GETCHECK, 0, 0) == BST_CHECKED);
  EXPECT_EQ(Text(again->Item(IDC_EDT_KEEP_HOURS)), "72");
  again->Show();
  Pump(again->Handle());
  ASSERT_TRUE(test::ClickAndWait(again->Item(IDC_BTN_CLEAR), *again));
  EXPECT_EQ(test::ListTree(sandbox_.temp()).size(), 5u) << "the clear kept the recent files";
  ::SendMessageA(again->Handle(), WM_CLOSE, 0, 0);
}

// The hours count only while their box is ticked: greyed out otherwise
// (the edit box, its arrows and "hours"), for the eye, for Tab and for a
// screen reader, at start as stored and on every toggle, with the hours kept
// either way.
TEST_F(Win32MainWindow, TheHoursAreEnabledOnlyWhileKeepRecentIsTicked) {
  app::SettingsStore settings(platform::ExecutablePath());
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored ticked" : "stored unticked");
    RegKeyPresent(kKeyOptions, true);
    RegPutInteger(kKeyOptions, kValueKeepRecent, stored ? 1 : 0);
    RegPutInteger(kKeyOptions, kValueKeepHours, 48);
    const auto window = Open(settings);
    window->Show();
    Pump(window->Handle());
    HWND keep = window->Item(IDC_CHK_KEEP_RECENT);
    const auto expect_enabled = [&](bool on) {
      EXPECT_EQ(window->ShownOptions().keep_recent, on);
      for (const int id : {IDC_EDT_KEEP_HOURS, IDC_UPD_KEEP_HOURS, IDC_LBL_KEEP_HOURS}) {
        SCOPED_TRACE("control " + std::to_string(id));
        EXPECT_EQ(::IsWindowEnabled(window->Item(id)) != FALSE, on);
      }
      EXPECT_EQ(::GetNextDlgTabItem(window->Handle(), keep, FALSE),
                window->Item(on ? IDC_EDT_KEEP_HOURS : IDC_BTN_EXIT));
      // What MSAA tells a screen reader.
      IAccessible* object = nullptr;
      ASSERT_EQ(
          ::AccessibleObjectFromWindow(window->Item(IDC_EDT_KEEP_HOURS), OBJID_CLIENT,
                                       __uuidof(IAccessible), reinterpret_cast<void**>(&object)),
          S_OK);
      VARIANT self;
      self.vt = VT_I4;
      self.lVal = CHILDID_SELF;
      VARIANT state;
      ::VariantInit(&state);
      EXPECT_EQ(object->get_accState(self, &state), S_OK);
      object->Release();
      EXPECT_EQ(state.vt, VT_I4);
      EXPECT_EQ((state.lVal & STATE_SYSTEM_UNAVAILABLE) != 0, !on);
      EXPECT_EQ(Text(window->Item(IDC_EDT_KEEP_HOURS)), "48") << "the hours are kept";
      EXPECT_EQ(window->ShownOptions().keep_hours, 48u);
    };
    expect_enabled(stored);
    Click(keep, window->Handle());
    expect_enabled(!stored);
    Click(keep, window->Handle());
    expect_enabled(stored);
    Click(keep, window->Handle());
    expect_enabled(!stored);
    Click(window->Item(IDC_BTN_EXIT), window->Handle());
    EXPECT_TRUE(window->Closed());
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepRecent, -1), stored ? 0 : 1);
    EXPECT_EQ(RegGetInteger(kKeyOptions, kValueKeepHours, -1), 48)
        << "the hours are stored whether or not they are greyed out";
  }
}

TEST_F(Win32MainWindow, AltKTicksKeepRecentOnTheOptionsPage) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  SwitchPage(*window, 1);
  ::SendMessageA(window->Handle(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(window->Item(IDC_CHK_LOG)), TRUE);
  Pump(window->Handle());
  INPUT keys[4] = {};
  for (INPUT& key : keys) key.type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[3].ki.wVk = VK_MENU;
  keys[1].ki.wVk = keys[2].ki.wVk = 'K';
  keys[2].ki.dwFlags = keys[3].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(4, keys, sizeof(INPUT));
  for (int i = 0; i < 20 && !window->ShownOptions().keep_recent; ++i) {
    Pump(window->Handle());
    ::Sleep(10);
  }
  EXPECT_TRUE(window->ShownOptions().keep_recent);
  EXPECT_EQ(::GetFocus(), window->Item(IDC_CHK_KEEP_RECENT));
  EXPECT_TRUE(::IsWindowEnabled(window->Item(IDC_EDT_KEEP_HOURS))) << "the mnemonic enables them";
  EXPECT_FALSE(window->ShownOptions().log_results) << "the key reached no other control";
}

TEST_F(Win32MainWindow, HelpAsksForTheControlsContext) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  struct Case {
    int id;
    DWORD context;  // 0: no help, nothing is asked
  };
  for (const Case& c :
       {Case{IDC_BTN_CLEAR, HELP_MAIN_CLEAR}, Case{IDC_BTN_LOG, HELP_MAIN_LOG},
        Case{IDC_BTN_EXIT, HELP_MAIN_EXIT}, Case{IDC_BTN_HELP, HELP_MAIN_HELP},
        Case{IDC_CHK_STARTUP, HELP_MAIN_STARTUP}, Case{IDC_CHK_LOG, HELP_MAIN_LOG_RESULTS},
        Case{IDC_CHK_KEEP_RECENT, HELP_MAIN_KEEP_RECENT},
        Case{IDC_EDT_KEEP_HOURS, HELP_MAIN_KEEP_HOURS}, Case{IDC_LBL_TEMP, 0},
        Case{IDC_PROGRESS_BAR, HELP_MAIN_PROGRESS}}) {
    SCOPED_TRACE("control " + std::to_string(c.id));
    help_.calls.clear();
    HWND control = window->Item(c.id);
    // What F1 and the caption's help button deliver to the control; its
    // default handling passes it up to the window.
    HELPINFO info{sizeof info, HELPINFO_WINDOW, c.id, control, 0, {0, 0}};
    ::SendMessageA(control, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
    if (c.context == 0) {
      EXPECT_TRUE(help_.calls.empty());
      continue;
    }
    RECT rect;
    ::GetWindowRect(control, &rect);
    ASSERT_EQ(help_.calls.size(), 2u) << "context id " << ::GetWindowContextHelpId(control);
    EXPECT_EQ(help_.calls[0].command, static_cast<UINT>(HELP_SETPOPUP_POS));
    EXPECT_EQ(help_.calls[0].data, static_cast<ULONG_PTR>(MAKELONG(rect.left, rect.top)));
    EXPECT_EQ(help_.calls[1].command, static_cast<UINT>(HELP_CONTEXTPOPUP));
    EXPECT_EQ(help_.calls[1].data, c.context);
    for (const auto& call : help_.calls) {
      EXPECT_EQ(call.owner, window->Handle());
      EXPECT_EQ(call.file, window->HelpFileName());
    }
  }
  // F1 itself, on the focused control.
  help_.calls.clear();
  ::SendMessageA(window->Handle(), WM_NEXTDLGCTL,
                 reinterpret_cast<WPARAM>(window->Item(IDC_CHK_LOG)), TRUE);
  INPUT keys[2] = {};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, keys, sizeof(INPUT));
  for (int i = 0; i < 20 && help_.calls.empty(); ++i) {
    Pump(window->Handle());
    ::Sleep(10);
  }
  ASSERT_EQ(help_.calls.size(), 2u) << "F1 on Log Results";
  EXPECT_EQ(help_.calls[1].data, static_cast<ULONG_PTR>(HELP_MAIN_LOG_RESULTS));

  help_.calls.clear();
  Click(window->Item(IDC_BTN_HELP), window->Handle());
  ASSERT_EQ(help_.calls.size(), 1u);
  EXPECT_EQ(help_.calls[0].command, static_cast<UINT>(HELP_FINDER));
  EXPECT_EQ(help_.calls[0].data, 0u);
  const std::string exe = platform::ExecutablePath();
  EXPECT_EQ(window->HelpFileName(), exe.substr(0, exe.find_last_of('\\') + 1) + "sweeplng.hlp");
}

// Keys as the user types them, each pressed and then let go in reverse.
void TypeKeys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = key;
    inputs.push_back(down);
  }
  for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
    INPUT up{};
    up.type = INPUT_KEYBOARD;
    up.ki.wVk = *key;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    inputs.push_back(up);
  }
  ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// A left click at the middle of `control`, as the user's mouse gives it.
void ClickAt(HWND control) {
  RECT rect;
  ::GetWindowRect(control, &rect);
  ::SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  INPUT clicks[2] = {};
  clicks[0].type = clicks[1].type = INPUT_MOUSE;
  clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  ::SendInput(2, clicks, sizeof(INPUT));
}

// Shift+F1, or the caption's help button, and a click: the clicked
// control's pop-up, and the click does nothing else; Esc leaves the mode.
TEST_F(Win32MainWindow, WhatsThisShowsTheClickedControlsHelp) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  const auto wait_for = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 300 && !done(); ++i) {
      Pump(window->Handle());
      ::Sleep(10);
    }
    return done();
  };
  struct Case {
    const char* how;
    std::function<void()> enter;
    int id;
    DWORD context;
  };
  const Case cases[] = {
      {"Shift+F1",
       [] {
         TypeKeys({VK_SHIFT, VK_F1});
       },
       IDC_BTN_EXIT, HELP_MAIN_EXIT},
      {"the caption's help button",
       [&] { ::PostMessageA(window->Handle(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0); }, IDC_BTN_CLEAR,
       HELP_MAIN_CLEAR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    help_.calls.clear();
    c.enter();
    ASSERT_TRUE(wait_for([&] { return window->InWhatsThis(); })) << "no What's This mode";
    EXPECT_EQ(::GetCapture(), window->Handle());
    EXPECT_EQ(::GetCursor(), ::LoadCursor(nullptr, IDC_HELP));
    EXPECT_TRUE(help_.calls.empty()) << "Shift+F1 asked for help on the focus itself";
    ClickAt(window->Item(c.id));
    ASSERT_TRUE(wait_for([&] { return help_.calls.size() >= 2; }));
    EXPECT_FALSE(window->InWhatsThis());
    EXPECT_NE(::GetCapture(), window->Handle());
    EXPECT_EQ(help_.calls[1].command, static_cast<UINT>(HELP_CONTEXTPOPUP));
    EXPECT_EQ(help_.calls[1].data, c.context);
    EXPECT_FALSE(window->Closed()) << "the click on Exit acted as well";
  }
  // Over a group box, the control it frames; a label without help, nothing.
  ::PostMessageA(window->Handle(), WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
  ASSERT_TRUE(wait_for([&] { return window->InWhatsThis(); }));
  help_.calls.clear();
  ClickAt(window->Item(IDC_LBL_TEMP));
  ASSERT_TRUE(wait_for([&] { return !window->InWhatsThis(); }));
  EXPECT_TRUE(help_.calls.empty());

  // Esc leaves, and the next click is an ordinary one.
  TypeKeys({VK_SHIFT, VK_F1});
  ASSERT_TRUE(wait_for([&] { return window->InWhatsThis(); }));
  TypeKeys({VK_ESCAPE});
  ASSERT_TRUE(wait_for([&] { return !window->InWhatsThis(); }));
  EXPECT_NE(::GetCapture(), window->Handle());
  EXPECT_TRUE(help_.calls.empty());
  EXPECT_FALSE(window->Closed()) << "Esc went on to the window";
}

TEST(Win32Help, OnlyAWinHelpFileIsHandedToWinHelp) {
  test::Sandbox sandbox;
  struct Case {
    const char* name;
    std::string content;  // nullptr name: no file at all
    bool usable;
  };
  const Case cases[] = {
      {"winhelp.hlp", std::string("\x3F\x5F\x03\x00", 4) + std::string(60, '\0'), true},
      {"own-format.hlp", "[contents] Sweepling Help\nText.\n", false},
      {"short.hlp", std::string("\x3F\x5F", 2), false},
      {"missing.hlp", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = sandbox.path() + "\\" + c.name;
    if (std::string(c.name) != "missing.hlp") std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_EQ(ui::win32::IsWinHelpFile(path), c.usable);
  }
}

TEST_F(Win32MainWindow, AMissingHelpFileIsSaidSoInTheUsersLanguage) {
  ui::win32::HelpChannel real;  // checks the file; no WinHelp file lies beside the tests
  for (const std::string& language : test::ShippedLanguages()) {
    SCOPED_TRACE(language);
    const test::Speaking speaking(language);
    ASSERT_TRUE(speaking.loaded());
    TDlgMain window(app::ShellServices{no_settings_, log_}, real);
    window.Show();
    Pump(window.Handle());
    const std::string shown = test::MessageBoxShownBy(
        window.Handle(), [&] { Click(window.Item(IDC_BTN_HELP), window.Handle()); });
    const std::string meant = platform::Tr(app::text::kHelpUnusable, {window.HelpFileName()});
    EXPECT_EQ(shown, test::InCodePage(meant));
    if (language == "en") {
      EXPECT_NE(shown.find("missing or is not a Windows help file"), std::string::npos) << shown;
    } else {
      EXPECT_EQ(meant.find("missing or is not a Windows help file"), std::string::npos)
          << "not translated: " << meant;
    }
  }
}

// What the error box says of an error that is no exception of the standard
// library, in the user's language.
TEST_F(Win32MainWindow, AnUnexpectedErrorIsSaidInTheUsersLanguage) {
  const test::Speaking speaking("de");
  ASSERT_TRUE(speaking.loaded());
  TDlgMain window(app::ShellServices{no_settings_, log_}, help_);
  window.Show();
  Pump(window.Handle());
  const std::string shown = test::MessageBoxShownBy(
      window.Handle(), [&] { ui::win32::Guarded(window.Handle(), [] { throw 42; }); });
  EXPECT_EQ(shown, test::InCodePage("Ein unerwarteter Fehler ist aufgetreten."));
}

TEST_F(Win32MainWindow, RunAtStartupIsWrittenAtClose) {
  app::SettingsStore settings(platform::ExecutablePath());
  const auto window = Open(settings);
  EXPECT_TRUE(::SendMessageA(window->Item(IDC_CHK_LOG), BM_GETCHECK, 0, 0) == BST_CHECKED)
      << "a first run starts with logging on";
  EXPECT_EQ(RegGetString(kKeyRun, kValueStartup, ""), "");
  window->Show();
  Pump(window->Handle());
  Click(window->Item(IDC_CHK_STARTUP), window->Handle());
  EXPECT_EQ(RegGetString(kKeyRun, kValueStartup, ""), "") << "nothing is stored before the close";
  Click(window->Item(IDC_BTN_EXIT), window->Handle());
  EXPECT_TRUE(window->Closed());
  EXPECT_EQ(RegGetString(kKeyRun, kValueStartup, ""), StartupCommand(platform::ExecutablePath()));
  EXPECT_EQ(RegGetInteger(kKeyOptions, kValueLogResults, -1), 1);

  // The next start ticks the box again; unticking it removes the entry.
  const auto again = Open(settings);
  EXPECT_TRUE(::SendMessageA(again->Item(IDC_CHK_STARTUP), BM_GETCHECK, 0, 0) == BST_CHECKED);
  ::SendMessageA(again->Item(IDC_CHK_STARTUP), BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendMessageA(again->Handle(), WM_CLOSE, 0, 0);  // the system menu's Close
  EXPECT_TRUE(again->Closed());
  EXPECT_EQ(RegGetString(kKeyRun, kValueStartup, ""), "");
}

TEST_F(Win32MainWindow, EnterAndEscapeDoNotCloseTheWindow) {
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  // What the dialog manager sends for Enter and Esc without a default or a
  // cancel button.
  ::SendMessageA(window->Handle(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  ::SendMessageA(window->Handle(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  Pump(window->Handle());
  EXPECT_FALSE(window->Closed());
}

// The log viewer, opened by "View &Log" and acted on inside its modal loop.
class Win32LogViewer : public Win32MainWindow {
 protected:
  void SetUp() override {
    WriteLog(
        "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n06/20/99 08:01AM Reclaimed 0 Bytes (Files "
        "In Use)\r\n");
    window_ = Open();
    window_->Show();
    Pump(window_->Handle());
    ASSERT_TRUE(::IsWindowEnabled(window_->Item(IDC_BTN_LOG))) << "the log exists at start";
  }

  // Opens the viewer, checks what it lists, clears the list and leaves
  // through `exit_id`.
  void ClearAndLeave(int exit_id) {
    test::WhileModal(
        "Sweepling Log", window_->Handle(),
        [&](HWND viewer) {
          HWND list = ::GetDlgItem(viewer, IDC_LOG_LV_MAIN);
          EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 2);
          char text[64] = {};
          LVITEMA item{};
          item.iSubItem = 1;
          item.pszText = text;
          item.cchTextMax = sizeof text;
          ::SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
          EXPECT_STREQ(text, "Reclaimed 1,234,567 bytes");
          item.iSubItem = 0;
          ::SendMessageA(list, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
          EXPECT_STREQ(text, "06/19/99 10:22PM ");
          EXPECT_TRUE(::IsWindowEnabled(list));
          EXPECT_EQ(::GetFocus(), ::GetDlgItem(viewer, IDOK));
          ::SendMessageA(::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR), BM_CLICK, 0, 0);
          EXPECT_EQ(::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 0);
          EXPECT_FALSE(::IsWindowEnabled(list));
          EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR)));
          EXPECT_TRUE(LogFileExists(log_.LogFileName())) << "Clear Log alone deletes nothing";
          ::SendMessageA(::GetDlgItem(viewer, exit_id), BM_CLICK, 0, 0);
        },
        [&] { Click(window_->Item(IDC_BTN_LOG), window_->Handle()); });
    EXPECT_EQ(test::FindOwnedWindow("Sweepling Log", nullptr), nullptr) << "the viewer is gone";
  }

  std::unique_ptr<TDlgMain> window_;
};

// A control byte in a line (edited by hand, a Ctrl-Z inside the file) is
// shown escaped, on either side of the split, and does not move it.
TEST_F(Win32MainWindow, TheLogViewerShowsControlBytesEscaped) {
  WriteLog(
      "01/02/27 03:38AM Reclaimed 2 bytes\x1a odd \x01 line\tx\r\n"
      "01/02/27\x7f 03:38AM Reclaimed C:\\x\r\n");
  const auto window = Open();
  window->Show();
  Pump(window->Handle());
  std::vector<std::string> shown;
  test::WhileModal(
      "Sweepling Log", window->Handle(),
      [&](HWND viewer) {
        HWND list = ::GetDlgItem(viewer, IDC_LOG_LV_MAIN);
        for (int row = 0; row < 2; ++row) {
          for (int column = 0; column < 2; ++column) {
            char text[128] = {};
            LVITEMA item{};
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            ::SendMessageA(list, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
            shown.emplace_back(text);
          }
        }
        ::SendMessageA(::GetDlgItem(viewer, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { Click(window->Item(IDC_BTN_LOG), window->Handle()); });
  EXPECT_EQ(shown, (std::vector<std::string>{"01/02/27 03:38AM ",
                                             "Reclaimed 2 bytes\\x1a odd \\x01 line\\tx",
                                             "01/02/27\\x7f 03:38AM ", "Reclaimed C:\\x"}));
}

TEST_F(Win32LogViewer, CancelKeepsTheLog) {
  ClearAndLeave(IDCANCEL);
  EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 2u);
  EXPECT_TRUE(::IsWindowEnabled(window_->Item(IDC_BTN_LOG)));
}

TEST_F(Win32LogViewer, OkDeletesTheClearedLog) {
  ClearAndLeave(IDOK);
  EXPECT_FALSE(LogFileExists(log_.LogFileName()));
  EXPECT_FALSE(::IsWindowEnabled(window_->Item(IDC_BTN_LOG)));
}

// OK after "Clear Log" says so when the log cannot be deleted (another
// program holds it without delete sharing), which keeps its lines.
TEST_F(Win32LogViewer, ALogThatCannotBeDeletedIsSaidSo) {
  std::string shown;
  {
    const HANDLE held = ::CreateFileA(log_.LogFileName().c_str(), GENERIC_READ, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    test::WhileModal(
        "Sweepling Log", window_->Handle(),
        [&](HWND viewer) {
          ::SendMessageA(::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR), BM_CLICK, 0, 0);
          shown = test::MessageBoxShownBy(
              viewer, [&] { ::SendMessageA(::GetDlgItem(viewer, IDOK), BM_CLICK, 0, 0); });
        },
        [&] { Click(window_->Item(IDC_BTN_LOG), window_->Handle()); });
    ::CloseHandle(held);
  }
  EXPECT_EQ(shown, app::LogNotDeletedText(log_.LogFileName()));
  EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 2u);
  EXPECT_TRUE(::IsWindowEnabled(window_->Item(IDC_BTN_LOG)));
}

TEST_F(Win32LogViewer, OkWithoutClearingKeepsTheLogAndHelpGoesToTheMainWindow) {
  test::WhileModal(
      "Sweepling Log", window_->Handle(),
      [&](HWND viewer) {
        HWND ok = ::GetDlgItem(viewer, IDOK);
        HELPINFO info{sizeof info, HELPINFO_WINDOW, IDOK, ok, 0, {0, 0}};
        ::SendMessageA(ok, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
        ::SendMessageA(::GetDlgItem(viewer, IDC_LOG_BTN_HELP), BM_CLICK, 0, 0);
        ::SendMessageA(ok, BM_CLICK, 0, 0);
      },
      [&] { Click(window_->Item(IDC_BTN_LOG), window_->Handle()); });
  EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 2u);
  ASSERT_EQ(help_.calls.size(), 3u);
  EXPECT_EQ(help_.calls[1].command, static_cast<UINT>(HELP_CONTEXTPOPUP));
  EXPECT_EQ(help_.calls[1].data, static_cast<ULONG_PTR>(HELP_LOG_OK));
  EXPECT_EQ(help_.calls[2].command, static_cast<UINT>(HELP_FINDER));
  for (const auto& call : help_.calls) EXPECT_EQ(call.owner, window_->Handle());
}

// Shift+F1 in the log viewer: the next click shows the clicked control's
// pop-up there too, and does nothing else (the viewer stays open).
TEST_F(Win32LogViewer, WhatsThisWorksInTheViewerToo) {
  bool asked_in_mode = false;
  bool still_open = false;
  test::WhileModal(
      "Sweepling Log", window_->Handle(),
      [&](HWND viewer) {
        TypeKeys({VK_SHIFT, VK_F1});
        for (int i = 0; i < 300 && ::GetCapture() != viewer; ++i) {
          Pump(viewer);
          ::Sleep(10);
        }
        ASSERT_EQ(::GetCapture(), viewer) << "no What's This mode in the viewer";
        ClickAt(::GetDlgItem(viewer, IDOK));
        for (int i = 0; i < 300 && help_.calls.size() < 2; ++i) {
          Pump(viewer);
          ::Sleep(10);
        }
        asked_in_mode = help_.calls.size() >= 2;
        still_open = ::IsWindow(viewer) != FALSE;
        ::SendMessageA(::GetDlgItem(viewer, IDCANCEL), BM_CLICK, 0, 0);
      },
      [&] { Click(window_->Item(IDC_BTN_LOG), window_->Handle()); });
  ASSERT_TRUE(asked_in_mode);
  EXPECT_TRUE(still_open) << "the click on OK acted as well";
  EXPECT_EQ(help_.calls[1].command, static_cast<UINT>(HELP_CONTEXTPOPUP));
  EXPECT_EQ(help_.calls[1].data, static_cast<ULONG_PTR>(HELP_LOG_OK));
  EXPECT_EQ(ReadLogLines(log_.LogFileName()).size(), 2u);
}

// The viewer can be made larger (never smaller than its template): the list
// grows, the buttons keep to their corner, and the next viewer opens at the
// size this one closed at. It opens at the newest entry; a line ended by a
// line feed alone, by CR LF, or by nothing at the end is one row each.
TEST_F(Win32MainWindow, TheLogViewerResizesOpensAtTheNewestAndIsRemembered) {
  std::string text;
  for (int i = 0; i < 100; ++i) {
    text += "06/19/99 10:22PM Reclaimed " + std::to_string(i) + " bytes" +
            (i % 3 == 0   ? "\n"
             : i % 3 == 1 ? "\r\n"
                          : "\r");
  }
  text += "06/20/99 08:01AM Reclaimed 100 bytes";
  WriteLog(text);
  struct RememberedSize final : app::SettingsHooks {
    ViewerSize LoadLogViewerSize() override { return stored; }
    void StoreLogViewerSize(ViewerSize size) override { stored = size; }
    ViewerSize stored;
  } settings;
  const auto window = Open(settings);
  window->Show();
  Pump(window->Handle());
  SIZE table{};
  test::WhileModal(
      "Sweepling Log", window->Handle(),
      [&](HWND viewer) {
        HWND list = ::GetDlgItem(viewer, IDC_LOG_LV_MAIN);
        const auto count = ::SendMessageA(list, LVM_GETITEMCOUNT, 0, 0);
        EXPECT_EQ(count, 101);
        Pump(viewer);
        const auto top = ::SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
        const auto per_page = ::SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0);
        EXPECT_GT(top, 0) << "scrolled";
        EXPECT_GE(top + per_page, count) << "the newest entry in view";

        RECT rect;
        ::GetWindowRect(viewer, &rect);
        table = {rect.right - rect.left, rect.bottom - rect.top};
        MINMAXINFO limits{};
        ::SendMessageA(viewer, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
        EXPECT_EQ(limits.ptMinTrackSize.x, table.cx);
        EXPECT_EQ(limits.ptMinTrackSize.y, table.cy);
        EXPECT_NE(::GetWindowLongA(viewer, GWL_STYLE) & WS_THICKFRAME, 0) << "a sizing frame";
        const RECT list_before = RectIn(viewer, list);
        const RECT ok_before = RectIn(viewer, ::GetDlgItem(viewer, IDOK));
        const RECT clear_before = RectIn(viewer, ::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR));
        ::SetWindowPos(viewer, nullptr, 0, 0, table.cx + 120, table.cy + 80,
                       SWP_NOMOVE | SWP_NOZORDER);
        const RECT list_after = RectIn(viewer, list);
        EXPECT_EQ(list_after.left, list_before.left);
        EXPECT_EQ(list_after.right - list_after.left, list_before.right - list_before.left + 120);
        EXPECT_EQ(list_after.bottom - list_after.top, list_before.bottom - list_before.top + 80);
        for (const auto& [id, before] :
             {std::pair{IDOK, ok_before}, std::pair{IDC_LOG_BTN_CLEAR, clear_before}}) {
          const RECT after = RectIn(viewer, ::GetDlgItem(viewer, id));
          EXPECT_EQ(after.left, before.left + 120) << id;
          EXPECT_EQ(after.top, before.top + 80) << id;
        }
        ::SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      },
      [&] { Click(window->Item(IDC_BTN_LOG), window->Handle()); });
  EXPECT_EQ(settings.stored, (ViewerSize{table.cx + 120, table.cy + 80}));

  test::WhileModal(
      "Sweepling Log", window->Handle(),
      [&](HWND viewer) {
        RECT rect;
        ::GetWindowRect(viewer, &rect);
        EXPECT_EQ(rect.right - rect.left, table.cx + 120);
        EXPECT_EQ(rect.bottom - rect.top, table.cy + 80);
        ::SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      },
      [&] { Click(window->Item(IDC_BTN_LOG), window->Handle()); });
}

// An exception escaping a handler is shown, and the window carries on.
struct FailingLog final : app::LogHooks {
  bool LogFileExists() override { return false; }
  void AppendLogLine(double, bool, const platform::LocaleSeparators&) override {
    throw std::runtime_error("The log is on fire.");
  }
};

TEST_F(Win32MainWindow, AnEscapedErrorIsShownAndTheProgramCarriesOn) {
  BuildFixture(sandbox_.temp());
  FailingLog failing;
  TDlgMain window(app::ShellServices{no_settings_, failing}, help_);
  window.Show();
  Pump(window.Handle());
  ::SendMessageA(window.Item(IDC_CHK_LOG), BM_SETCHECK, BST_CHECKED, 0);
  const std::string shown = test::MessageBoxShownBy(
      window.Handle(), [&] { test::ClickAndWait(window.Item(IDC_BTN_CLEAR), window); });
  EXPECT_EQ(shown, "The log is on fire.");
  EXPECT_FALSE(window.Closed());
  EXPECT_TRUE(test::ListTree(sandbox_.temp()).empty()) << "the clear itself went through";
}

TEST_F(Win32MainWindow, SettingChangeRereadsTheSeparators) {
  char saved[16] = {};
  ASSERT_GT(::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, saved, sizeof saved), 0);
  const auto window = Open();
  ASSERT_TRUE(::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, "'"));
  EXPECT_EQ(window->Shell().separators().thousands, saved) << "read at start only";
  ::SendMessageA(window->Handle(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>("intl"));
  EXPECT_EQ(window->Shell().separators().thousands, "'");
  ::SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, saved);
}

}  // namespace
}  // namespace sweepling::ui
