#pragma once

// What's This on Windows: Shift+F1, or the caption's help button where the
// system draws one, turns the pointer into the help cursor; the next click
// shows the pop-up of the control under it instead of acting on it, and Esc
// leaves without one. Wine draws no caption button and lets a click vanish
// after its own Shift+F1, so the mode is this program's own everywhere.
#include <windows.h>

#include <functional>

namespace sweepling::ui::win32 {

// The thread's mode (the main window's) entered on `dialog`, the main window
// or a dialog it owns (the log viewer's caption button); nothing when the
// thread has none.
void EnterWhatsThis(HWND dialog);

// The control at `screen` inside `root` (a dialog and its pages), hidden
// windows and group boxes skipped, disabled ones not; `root` itself when
// no control is there.
HWND ControlAt(HWND root, POINT screen);

class WhatsThis {
 public:
  // `show` is given the control clicked in the mode. Watches the messages
  // of this thread (one such mode per thread) for Shift+F1 on `window`, on a
  // dialog it owns (the log viewer), or on any window inside them.
  WhatsThis(HWND window, std::function<void(HWND control)> show);
  ~WhatsThis();
  WhatsThis(const WhatsThis&) = delete;
  WhatsThis& operator=(const WhatsThis&) = delete;

  // Takes the mouse for `dialog` (`window` when null) and shows the help
  // cursor.
  void Enter(HWND dialog = nullptr);
  // Lets the mouse go, without a pop-up.
  void Leave();
  // For WM_CAPTURECHANGED: another window took the mouse.
  void CaptureLost(HWND taker);
  bool active() const { return active_; }

 private:
  static LRESULT CALLBACK OnGetMessage(int code, WPARAM wparam, LPARAM lparam);
  // True when `message` belongs to the mode and must go no further.
  bool Filter(const MSG& message);
  // The dialog, `window_` or one it owns, that `window` is or lies in; null
  // for any other.
  HWND DialogOf(HWND window) const;

  HWND window_;
  HWND target_ = nullptr;  // the dialog the mode asks about
  std::function<void(HWND)> show_;
  HHOOK hook_ = nullptr;
  bool active_ = false;
  bool swallow_button_up_ = false;  // the release of the click that showed help
};

}  // namespace sweepling::ui::win32
