#include "ui/win32/whats_this.h"

#include <windowsx.h>

#include <utility>

namespace sweepling::ui::win32 {

namespace {

thread_local WhatsThis* t_whats_this = nullptr;

// What the system posts for F1 to ask for the focus's help (undocumented,
// so not in the headers): Shift+F1 asks for no such help.
constexpr UINT kKeyF1 = 0x004D;

bool IsGroupBox(HWND window) {
  char name[16] = {};
  return ::GetClassNameA(window, name, sizeof name) != 0 && lstrcmpiA(name, "Button") == 0 &&
         (::GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
}

// The visible child of `parent` whose rectangle holds `screen`, group boxes
// last (they lie over the controls they frame); null for none.
HWND ChildAt(HWND parent, POINT screen) {
  HWND group = nullptr;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT rect;
    if (!::IsWindowVisible(child) || !::GetWindowRect(child, &rect) || !::PtInRect(&rect, screen))
      continue;
    if (!IsGroupBox(child)) return child;
    if (group == nullptr) group = child;
  }
  return group;
}

}  // namespace

void EnterWhatsThis(HWND dialog) {
  if (t_whats_this != nullptr) t_whats_this->Enter(dialog);
}

HWND ControlAt(HWND root, POINT screen) {
  HWND at = root;
  while (HWND child = ChildAt(at, screen)) at = child;
  return at;
}

WhatsThis::WhatsThis(HWND window, std::function<void(HWND control)> show)
    : window_(window), show_(std::move(show)) {
  if (t_whats_this != nullptr) return;  // the thread's first window has the keys
  hook_ = ::SetWindowsHookExA(WH_GETMESSAGE, OnGetMessage, nullptr, ::GetCurrentThreadId());
  if (hook_ != nullptr) t_whats_this = this;
}

WhatsThis::~WhatsThis() {
  if (hook_ == nullptr) return;
  ::UnhookWindowsHookEx(hook_);
  t_whats_this = nullptr;
}

void WhatsThis::Enter(HWND dialog) {
  HWND target = dialog != nullptr ? DialogOf(dialog) : window_;
  if (active_ || target == nullptr || !::IsWindow(target)) return;
  active_ = true;
  target_ = target;
  ::SetCapture(target_);
  ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
}

void WhatsThis::Leave() {
  if (!active_) return;
  active_ = false;  // first: releasing the mouse reports a capture change
  if (::GetCapture() == target_) ::ReleaseCapture();
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void WhatsThis::CaptureLost(HWND taker) {
  if (active_ && taker != target_) Leave();
}

HWND WhatsThis::DialogOf(HWND window) const {
  if (window == nullptr || !::IsWindow(window_)) return nullptr;
  HWND root = ::GetAncestor(window, GA_ROOT);
  if (root == window_) return root;
  char name[16] = {};
  // A dialog of this program's own, such as the log viewer.
  if (::GetWindow(root, GW_OWNER) == window_ && ::GetClassNameA(root, name, sizeof name) != 0 &&
      lstrcmpA(name, "#32770") == 0) {
    return root;
  }
  return nullptr;
}

LRESULT CALLBACK WhatsThis::OnGetMessage(int code, WPARAM wparam, LPARAM lparam) {
  WhatsThis* self = t_whats_this;
  if (code == HC_ACTION && wparam == PM_REMOVE && self != nullptr) {
    auto* message = reinterpret_cast<MSG*>(lparam);
    if (self->Filter(*message)) message->message = WM_NULL;
  }
  return ::CallNextHookEx(nullptr, code, wparam, lparam);
}

bool WhatsThis::Filter(const MSG& message) {
  if (!active_) {
    if (swallow_button_up_ && message.message == WM_LBUTTONUP) {
      swallow_button_up_ = false;
      return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_F1 && ::GetKeyState(VK_SHIFT) < 0 &&
        ::GetKeyState(VK_CONTROL) >= 0 && DialogOf(message.hwnd) != nullptr) {
      Enter(message.hwnd);
      return true;
    }
    return false;
  }
  // Another window took the mouse (a dialog the owner opened, another
  // program's): the mode is over.
  if (::GetCapture() != target_) {
    Leave();
    return false;
  }
  switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN: {
      POINT at{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
      if (message.message == WM_LBUTTONDOWN) ::ClientToScreen(message.hwnd, &at);
      Leave();
      swallow_button_up_ = message.message == WM_LBUTTONDOWN;
      RECT frame;
      if (::GetWindowRect(target_, &frame) && ::PtInRect(&frame, at)) {
        HWND control = ControlAt(target_, at);
        if (control != target_) show_(control);
      }
      return true;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
      Leave();
      return true;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Esc leaves; no other key acts while the pointer asks for a control.
      if (message.wParam == VK_ESCAPE) Leave();
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case kKeyF1:
      return true;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      ::SetCursor(::LoadCursor(nullptr, IDC_HELP));
      return false;
    default:
      return false;
  }
}

}  // namespace sweepling::ui::win32
