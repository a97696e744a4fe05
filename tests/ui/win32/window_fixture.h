#pragma once

// Shared pieces of the Win32 window tests: a message pump, control texts,
// a recorder in place of WinHelp, and a way to act inside a modal loop.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/win32/dlg_main.h"
#include "ui/win32/help.h"

namespace sweepling::test {

// Dispatches every message waiting for this thread, the way the program's
// loop does (dialog keys included when `dialog` is given).
void Pump(HWND dialog = nullptr);

// The window text of `window`.
std::string Text(HWND window);

// Clicks a button the way the user does: BM_CLICK, then the messages that
// follow it.
void Click(HWND button, HWND dialog);

// Pumps `window`'s messages (its timer among them) until its shell has
// nothing left running off the window's thread, for at most ten seconds;
// false when it still has.
bool WaitForShell(const ui::TDlgMain& window);

// Turns `window` to page `index` as a click on its tab does: the tab
// control's selection, then the TCN_SELCHANGE it notifies.
void SwitchPage(const ui::TDlgMain& window, int index);

// Clicks "&Clear" (or whatever `button` is) and waits for what it starts.
bool ClickAndWait(HWND button, const ui::TDlgMain& window);

// The first top-level window of this process with `caption` whose owner is
// `owner` (nullptr: any owner), or nullptr.
HWND FindOwnedWindow(const char* caption, HWND owner);

// The text of the message box `box` (its static text control).
std::string MessageBoxText(HWND box);

// Runs `action` from inside whatever modal loop `start` enters, once the
// window `caption` owned by `owner` exists; fails the test when it never
// appears.
void WhileModal(const char* caption, HWND owner, const std::function<void(HWND)>& action,
                const std::function<void()>& start);

// The text of the "Sweepling" message box that `start` shows over `owner`,
// which is then dismissed with OK.
std::string MessageBoxShownBy(HWND owner, const std::function<void()>& start);

// Records the help requests instead of starting WinHelp.
class RecordingHelp final : public ui::win32::HelpChannel {
 public:
  struct Call {
    HWND owner;
    std::string file;
    UINT command;
    ULONG_PTR data;
  };
  // Every file is taken for a WinHelp file.
  ui::win32::HelpSource Open(const std::string&) const override {
    return {ui::win32::HelpFormat::kWinHelp, {}};
  }
  void Send(HWND owner, const std::string& file, UINT command, ULONG_PTR data) override {
    calls.push_back({owner, file, command, data});
  }
  std::vector<Call> calls;
};

}  // namespace sweepling::test
