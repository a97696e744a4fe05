/*
 * Drives real windows from the test's own thread by sending messages, pumping the queue and
 * polling for results. A modal window keeps its caller inside its own loop, so WhileModal sets a
 * thread timer first; that loop dispatches the ticks, which look for the window and act on it. A
 * file-level pointer holds the one request the ticks serve.
 */
#include "window_fixture.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include "ui/win32/controls.h"
#include "ui/win32/resource.h"

namespace sweepling::test {

void Pump(HWND dialog) {
  MSG message;
  while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // A message dispatched earlier in this loop may have destroyed the dialog, hence IsWindow each
    // time.
    if (dialog != nullptr && ::IsWindow(dialog) && ::IsDialogMessageA(dialog, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageA(&message);
  }
}

std::string Text(HWND window) { return ui::win32::WindowText(window); }

void Click(HWND button, HWND dialog) {
  ::SendMessageA(button, BM_CLICK, 0, 0);
  Pump(dialog);
}

bool WaitForShell(const ui::TDlgMain& window) {
  // Counts only the sleeps, 2000 of 5 ms; time spent pumping comes on top.
  for (int waited = 0; waited < 10000; waited += 5) {
    Pump(window.Handle());
    if (!window.Shell().Busy()) return true;
    ::Sleep(5);
  }
  return false;
}

void SwitchPage(const ui::TDlgMain& window, int index) {
  HWND tabs = window.Item(IDC_PAGE_MAIN);
  ::SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE by itself, so the page would not turn without this.
  NMHDR change{tabs, IDC_PAGE_MAIN, TCN_SELCHANGE};
  ::SendMessageA(window.Handle(), WM_NOTIFY, IDC_PAGE_MAIN, reinterpret_cast<LPARAM>(&change));
}

bool ClickAndWait(HWND button, const ui::TDlgMain& window) {
  Click(button, window.Handle());
  return WaitForShell(window);
}

namespace {

struct Search {
  const char* caption;
  HWND owner;
  HWND found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM lparam) {
  auto& search = *reinterpret_cast<Search*>(lparam);
  DWORD process = 0;
  ::GetWindowThreadProcessId(window, &process);
  // TRUE goes on to the next window; FALSE ends the enumeration at the first match.
  if (process != ::GetCurrentProcessId() || !::IsWindowVisible(window)) return TRUE;
  if (Text(window) != search.caption) return TRUE;
  if (search.owner != nullptr && ::GetWindow(window, GW_OWNER) != search.owner) return TRUE;
  search.found = window;
  return FALSE;
}

BOOL CALLBACK FindStaticText(HWND child, LPARAM lparam) {
  char name[16] = {};
  ::GetClassNameA(child, name, sizeof name);
  // A message box's icon is a Static too, but without text, so it is passed over.
  if (lstrcmpiA(name, "Static") == 0 && !Text(child).empty()) {
    *reinterpret_cast<std::string*>(lparam) = Text(child);
    return FALSE;
  }
  return TRUE;
}

struct ModalAction {
  const char* caption;
  HWND owner;
  const std::function<void(HWND)>* action;
  bool done = false;
  int ticks = 0;
};
ModalAction* g_modal = nullptr;  // a timer procedure has no context argument

void CALLBACK ModalTick(HWND, UINT, UINT_PTR timer, DWORD) {
  if (g_modal == nullptr || g_modal->done) return;
  HWND window = FindOwnedWindow(g_modal->caption, g_modal->owner);
  if (window == nullptr) {
    if (++g_modal->ticks > 200) {  // 10 s: give up and let the test fail
      g_modal->done = true;
      ::KillTimer(nullptr, timer);
    }
    return;
  }
  // Marked done before the action runs: the action may pump messages, and another tick would
  // otherwise run it twice.
  g_modal->done = true;
  ::KillTimer(nullptr, timer);
  (*g_modal->action)(window);
}

}  // namespace

HWND FindOwnedWindow(const char* caption, HWND owner) {
  Search search{caption, owner, nullptr};
  ::EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::string MessageBoxText(HWND box) {
  std::string text;
  ::EnumChildWindows(box, FindStaticText, reinterpret_cast<LPARAM>(&text));
  return text;
}

void WhileModal(const char* caption, HWND owner, const std::function<void(HWND)>& action,
                const std::function<void()>& start) {
  ModalAction modal{caption, owner, &action};
  g_modal = &modal;
  bool acted = false;
  const std::function<void(HWND)> wrapped = [&](HWND window) {
    acted = true;
    action(window);
  };
  modal.action = &wrapped;
  // Without a window SetTimer picks the id itself, so the returned one is needed to kill it.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, ModalTick);
  start();
  ::KillTimer(nullptr, timer);
  // `modal` dies with this call; a late tick must find null instead.
  g_modal = nullptr;
  EXPECT_TRUE(acted) << "the window \"" << caption << "\" never appeared";
}

std::string MessageBoxShownBy(HWND owner, const std::function<void()>& start) {
  std::string shown;
  WhileModal(
      "Sweepling", owner,
      [&](HWND box) {
        // Read before the click, which closes the box.
        shown = MessageBoxText(box);
        ::SendMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
      },
      start);
  return shown;
}

}  // namespace sweepling::test
