// Shows one view of the Win32 windows for scripts/screenshots-windows, which
// photographs the X screen while it is up: a page of the main window
// ("clear", "options", "about"), the "Clear" page during a clear ("stop")
// or after a real one ("result"), the log viewer ("log") over a small
// demonstration log, or the help from the shipped help file: its window
// ("help") or the pop-up of "&Clear" over the main window ("popup"), or the
// window --help shows without a console ("usage"), or the box that says the
// help file is missing ("help-missing"). Writes
// the window's screen rectangle ("x y width height") to RECT-FILE once it is
// drawn, then stays up for a few seconds. SWEEPLING_SCREENSHOT_CATALOG, when
// set, names the compiled catalog of the language the windows speak.
#include <windows.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/activity_log.h"
#include "app/catalog.h"
#include "app/command_line.h"
#include "app/program.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"
#include "ui/win32/dlg_log.h"
#include "ui/win32/dlg_main.h"
#include "ui/win32/help.h"
#include "ui/win32/help_window.h"
#include "ui/win32/message_window.h"
#include "ui/win32/resource.h"

#ifndef SWEEPLING_HELP_FILE
#error "SWEEPLING_HELP_FILE must name the help file the build ships"
#endif

namespace {

constexpr DWORD kStayUpMs = 6000;

const char* g_rect_file = nullptr;
std::optional<sweepling::app::Catalog> g_catalog;

std::string FromCatalog(const char* context, const char* source, const char* comment, int count) {
  return g_catalog->Translate(context, source, comment, count);
}

// The boxes as a user who logs clears would have them.
struct DemoSettings final : sweepling::app::SettingsHooks {
  sweepling::Options LoadOptions() override {
    sweepling::Options options;
    options.log_results = true;
    return options;
  }
};

// The shipped help file, wherever this helper runs from.
class ShippedHelp final : public sweepling::ui::win32::HelpChannel {
 public:
  sweepling::ui::win32::HelpSource Open(const std::string&) const override {
    std::string path = SWEEPLING_HELP_FILE;
    for (char& c : path) {
      if (c == '/') c = '\\';
    }
    return sweepling::ui::win32::ReadHelpSource(path);
  }
};

// No help file at all, as where none lies beside the program.
class NoHelp final : public sweepling::ui::win32::HelpChannel {
 public:
  sweepling::ui::win32::HelpSource Open(const std::string&) const override { return {}; }
};

void WriteRect(HWND window, HWND also = nullptr) {
  RECT rect;
  ::GetWindowRect(window, &rect);
  if (also != nullptr) {
    RECT other;
    ::GetWindowRect(also, &other);
    ::UnionRect(&rect, &rect, &other);
  }
  std::ofstream(g_rect_file) << rect.left << ' ' << rect.top << ' ' << rect.right - rect.left << ' '
                             << rect.bottom - rect.top << '\n';
}

void RunFor(DWORD ms, HWND dialog) {
  const ULONGLONG end = ::GetTickCount64() + ms;
  while (::GetTickCount64() < end) {
    MSG message;
    while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (dialog != nullptr && ::IsDialogMessageA(dialog, &message)) continue;
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    ::Sleep(20);
  }
}

void CALLBACK ShootViewer(HWND, UINT, UINT_PTR timer, DWORD) {
  static int ticks = 0;
  const std::wstring caption =
      sweepling::ui::win32::FromUtf8(sweepling::platform::Tr(sweepling::app::text::kLogTitle));
  HWND viewer = ::FindWindowW(nullptr, caption.c_str());
  if (viewer == nullptr) return;
  ++ticks;
  if (ticks == 10) WriteRect(viewer);  // half a second to draw
  if (ticks == 10 + static_cast<int>(kStayUpMs / 50)) {
    ::KillTimer(nullptr, timer);
    ::PostMessageA(viewer, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  }
}

// The message box captioned "Sweepling" that a click has opened, photographed
// and then closed with OK, from inside its modal loop.
void CALLBACK ShootBox(HWND, UINT, UINT_PTR timer, DWORD) {
  static int ticks = 0;
  HWND box = ::FindWindowA("#32770", sweepling::app::kProgramName);
  if (box == nullptr) return;
  ++ticks;
  if (ticks == 10) WriteRect(box);  // half a second to draw
  if (ticks == 10 + static_cast<int>(kStayUpMs / 50)) {
    ::KillTimer(nullptr, timer);
    ::PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: win32_screenshots "
                 "clear|options|about|log|help|popup|stop|result|usage|help-missing RECT-FILE\n";
    return 2;
  }
  g_rect_file = argv[2];
  if (const char* catalog = std::getenv("SWEEPLING_SCREENSHOT_CATALOG"); catalog != nullptr) {
    g_catalog = sweepling::app::Catalog::Load(catalog);
    if (!g_catalog) {
      std::cerr << "win32_screenshots: no catalog in " << catalog << "\n";
      return 2;
    }
    sweepling::platform::SetTranslator(FromCatalog);
  }
  const std::string view = argv[1];
  if (view == "usage") {
    HWND usage = sweepling::ui::win32::CreateMessageWindow(
        sweepling::app::UsageMessageText(sweepling::app::CurrentUsagePlaces(), true), false);
    if (usage == nullptr) return 1;
    ::ShowWindow(usage, SW_SHOW);
    RunFor(500, usage);
    WriteRect(usage);
    RunFor(kStayUpMs, usage);
    ::DestroyWindow(usage);
    return 0;
  }
  char folder[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, folder, MAX_PATH);
  std::string log_path = folder;
  log_path = log_path.substr(0, log_path.find_last_of('\\') + 1) + "screenshots-demo.log";
  std::ofstream(log_path, std::ios::binary)
      << "06/19/99 10:22PM Reclaimed 1,234,567 bytes\r\n"
         "06/21/99 09:05AM Reclaimed 48,213 bytes\r\n"
         "06/22/99 08:47AM Reclaimed 0 Bytes (Files In Use)\r\n";
  // The pointer away from the link labels, which would turn red under it.
  ::SetCursorPos(0, 0);
  DemoSettings settings;
  sweepling::app::ActivityLog log(log_path);
  ShippedHelp shipped_help;
  NoHelp no_help;
  sweepling::ui::win32::HelpChannel& help =
      view == "help-missing" ? static_cast<sweepling::ui::win32::HelpChannel&>(no_help)
                             : shipped_help;
  try {
    sweepling::ui::TDlgMain window({settings, log}, help);
    window.Show();
    const int page = view == "options" ? 1 : view == "about" ? 2 : 0;
    HWND tabs = window.Item(IDC_PAGE_MAIN);
    ::SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    NMHDR change{tabs, IDC_PAGE_MAIN, TCN_SELCHANGE};
    ::SendMessageA(window.Handle(), WM_NOTIFY, IDC_PAGE_MAIN, reinterpret_cast<LPARAM>(&change));
    RunFor(500, window.Handle());
    if (view == "help" || view == "popup") {
      if (view == "help") {
        ::SendMessageA(window.Item(IDC_BTN_HELP), BM_CLICK, 0, 0);
      } else {
        HWND clear = window.Item(IDC_BTN_CLEAR);
        HELPINFO info{sizeof info, HELPINFO_WINDOW, IDC_BTN_CLEAR, clear, 0, {0, 0}};
        ::SendMessageA(clear, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      }
      RunFor(500, window.Handle());
      const char* shown = view == "help" ? sweepling::ui::win32::kHelpWindowClass
                                         : sweepling::ui::win32::kHelpPopupClass;
      HWND help_window = ::FindWindowA(shown, nullptr);
      if (help_window == nullptr) throw std::runtime_error("no help window appeared");
      if (view == "help") {
        WriteRect(help_window);
      } else {
        WriteRect(window.Handle(), help_window);
      }
      RunFor(kStayUpMs, nullptr);
    } else if (view == "help-missing") {
      ::SetTimer(nullptr, 0, 50, ShootBox);
      ::SendMessageA(window.Item(IDC_BTN_HELP), BM_CLICK, 0, 0);
    } else if (view == "log") {
      ::SetTimer(nullptr, 0, 50, ShootViewer);
      ::SendMessageA(window.Item(IDC_BTN_LOG), BM_CLICK, 0, 0);
    } else {
      if (view == "stop") {
        // The look of a clear a third of the way through.
        window.SetClearRunning(true);
        const auto files = ::SendMessageA(window.Item(IDC_PROGRESS_BAR), PBM_GETRANGE, FALSE, 0);
        window.ShowProgress(static_cast<std::uint64_t>(files / 3 + 1));
        RunFor(300, window.Handle());
      } else if (view == "result") {
        // A real clear of the demonstration folder, and its result.
        ::SendMessageA(window.Item(IDC_BTN_CLEAR), BM_CLICK, 0, 0);
        for (int i = 0; i < 500 && window.Shell().Busy(); ++i) RunFor(20, window.Handle());
        RunFor(300, window.Handle());
      }
      WriteRect(window.Handle());
      RunFor(kStayUpMs, window.Handle());
    }
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    std::remove(log_path.c_str());
    return 1;
  }
  std::remove(log_path.c_str());
  return 0;
}
