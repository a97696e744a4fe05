#include "ui/win32/help_window.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "app/program.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"

namespace sweepling::ui::win32 {

namespace {

// These three lengths are pixels at 96 DPI and go through Scaled before use.
constexpr int kMargin = 8;
constexpr int kListWidth = 150;
constexpr int kPopupTextWidth = 320;  // the widest a pop-up's text runs
// What a SS_LEFT | SS_NOPREFIX label draws its text with.
constexpr UINT kStaticDraw = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK | DT_NOPREFIX;

// Falls back to 96 when there is no screen DC, which makes Scaled return its argument unchanged.
int ScreenDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dpi;
}

// Pixels at 96 DPI on this screen, so that the windows grow with the font.
int Scaled(int pixels) { return ::MulDiv(pixels, ScreenDpi(), 96); }

// The height is negative to ask for a character height instead of a cell height. Eight points at
// 96 DPI give 8 * 96 / 72, rounded to 11, so -11 is passed; at 144 DPI it is -16.
HFONT MakeFont(bool bold) {
  return ::CreateFontA(-::MulDiv(8, ScreenDpi(), 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif");
}

// The two faces every help window draws with, freed with the window.
struct Fonts {
  Font normal{MakeFont(false)};
  Font bold{MakeFont(true)};
};

// The index of a topic here is also its row in the list box, which is created without LBS_SORT so
// that the rows keep this order.
struct WindowState {
  Fonts fonts;
  std::vector<app::HelpTopic> topics;  // the contents first, then by number
};

// The labels hold the pop-up's text themselves, so only the fonts must be kept.
struct PopupState {
  Fonts fonts;
};

// The state a window was created with; the window owns it from WM_NCCREATE
// on and frees it at WM_NCDESTROY.
template <class State>
State* StateOf(HWND window) {
  // Null before AdoptState has run and again after FreeState.
  return reinterpret_cast<State*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

// The creation parameter is the address of the caller's unique_ptr, not of the state. Releasing it
// here moves ownership exactly when the window can free the state; if creation fails earlier, the
// caller's pointer still holds it and deletes it.
template <class State>
bool AdoptState(HWND window, LPARAM lparam) {
  const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
  auto* holder = static_cast<std::unique_ptr<State>*>(create->lpCreateParams);
  // The callers turn this into FALSE from WM_NCCREATE, which makes CreateWindowExA return null.
  if (holder == nullptr || *holder == nullptr) return false;
  ::SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(holder->release()));
  return true;
}

// The stored pointer is cleared so that a later StateOf finds null instead of freed memory.
// Deleting a null state does nothing, which covers a window that never adopted one.
template <class State>
void FreeState(HWND window) {
  delete StateOf<State>(window);
  ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
}

// Passed through the enumeration's LPARAM: the name goes in, the window comes out.
struct ThreadSearch {
  const char* class_name;
  HWND found;
};

BOOL CALLBACK MatchClass(HWND window, LPARAM lparam) {
  auto& search = *reinterpret_cast<ThreadSearch*>(lparam);
  // Zeroed so that a failed GetClassNameA leaves an empty name, which matches neither help class.
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  // Window class names ignore case, hence the comparison. TRUE continues the enumeration and
  // FALSE, below, ends it at the first match.
  if (lstrcmpiA(name, search.class_name) != 0) return TRUE;
  search.found = window;
  return FALSE;
}

// The first top-level window of this thread of `class_name`, or nullptr.
HWND FindThreadWindow(const char* class_name) {
  ThreadSearch search{class_name, nullptr};
  ::EnumThreadWindows(::GetCurrentThreadId(), MatchClass, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The part of the monitor nearest `point` that windows may cover.
RECT WorkAreaAt(POINT point) {
  MONITORINFO monitor{};
  // GetMonitorInfoA fails unless the size is set first.
  monitor.cbSize = sizeof monitor;
  if (::GetMonitorInfoA(::MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST), &monitor))
    return monitor.rcWork;
  // Without monitor data the whole primary screen stands in, taskbar included.
  return RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
}

// `rect` moved, not resized, until it lies inside `area` where it fits.
RECT KeepInside(RECT rect, const RECT& area) {
  const LONG width = rect.right - rect.left;
  const LONG height = rect.bottom - rect.top;
  // The upper bound is applied first and the lower bound last, so a rectangle larger than the area
  // keeps its left and top edges visible and runs over on the right or bottom. In an area from 0
  // to 1920, a width of 300 at left 1800 moves to 1620; a width of 2000 gives -80, which is raised
  // to 0.
  const LONG left = std::max(area.left, std::min(rect.left, area.right - width));
  const LONG top = std::max(area.top, std::min(rect.top, area.bottom - height));
  return RECT{left, top, left + width, top + height};
}

// The control only borrows the font, so the font must outlive it.
void SetFont(HWND control, HFONT font) {
  ::SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
}

// ---------------------------------------------------------------- the help window

// Esc closes the help window from either child; Tab moves between them,
// since no dialog manager runs for a window the program's loop does not
// know about.
LRESULT CALLBACK ChildKeys(HWND child, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                           DWORD_PTR) {
  if (message == WM_KEYDOWN && (wparam == VK_ESCAPE || wparam == VK_TAB)) {
    HWND window = ::GetParent(child);
    // Closing is posted, not sent, so that the child finishes handling this key before it is
    // destroyed with its parent.
    if (wparam == VK_ESCAPE) {
      ::PostMessageA(window, WM_CLOSE, 0, 0);
    } else {
      // With just two stops, Tab and Shift+Tab lead to the same place, so the Shift state is not
      // looked at.
      const int other = ::GetDlgCtrlID(child) == kHelpTopicList ? kHelpTopicText : kHelpTopicList;
      ::SetFocus(::GetDlgItem(window, other));
    }
    return 0;
  }
  // The message loop's TranslateMessage queues the character separately, so swallowing the key
  // press above does not stop it.
  if (message == WM_CHAR && (wparam == '\t' || wparam == 0x1B))
    return 0;  // no beep from the read-only text
  return ::DefSubclassProc(child, message, wparam, lparam);
}

// Index 0 is the contents topic. An index past the end leaves the shown topic as it is.
void ShowTopic(HWND window, std::size_t index) {
  const WindowState* state = StateOf<WindowState>(window);
  if (state == nullptr || index >= state->topics.size()) return;
  const app::HelpTopic& topic = state->topics[index];
  ::SetWindowTextA(::GetDlgItem(window, kHelpTopicTitle), topic.title.c_str());
  ::SetWindowTextA(::GetDlgItem(window, kHelpTopicText), TopicText(topic).c_str());
}

void FillWindow(HWND window, const app::HelpFile& file) {
  WindowState* state = StateOf<WindowState>(window);
  if (state == nullptr) return;
  state->topics.clear();
  state->topics.push_back(file.contents);
  for (const auto& [context, topic] : file.topics) state->topics.push_back(topic);
  if (file.contents.title.empty()) {
    SetCaption(window, platform::Tr(app::text::kHelpTitle));
  } else {
    ::SetWindowTextA(window, file.contents.title.c_str());
  }
  HWND list = ::GetDlgItem(window, kHelpTopicList);
  ::SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const app::HelpTopic& topic : state->topics) {
    ::SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(topic.title.c_str()));
  }
  ::SendMessageA(list, LB_SETCURSEL, 0, 0);
  ShowTopic(window, 0);
}

int LineHeight(HWND window, HFONT font) {
  HDC dc = ::GetDC(window);
  // A fallback height keeps the layout usable when no DC is to be had.
  if (dc == nullptr) return 13;
  HGDIOBJ old = ::SelectObject(dc, font);
  TEXTMETRICA metrics{};
  ::GetTextMetricsA(dc, &metrics);
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return static_cast<int>(metrics.tmHeight);
}

// Puts the list on the left at full height, and the title above the text on the right. At 96 DPI a
// client area 560 wide gives right_x = 8 + 150 + 8 = 166 and right_width = 560 - 166 - 8 = 386.
// Sizes are held at 0 or more because a minimised window has an empty client area.
void LayOut(HWND window) {
  const WindowState* state = StateOf<WindowState>(window);
  if (state == nullptr) return;
  RECT client;
  ::GetClientRect(window, &client);
  const int width = client.right;
  const int height = client.bottom;
  const int margin = Scaled(kMargin);
  const int list_width = Scaled(kListWidth);
  const int right_x = margin + list_width + margin;
  const int right_width = std::max(0, width - right_x - margin);
  const int title_height = LineHeight(window, state->fonts.bold.get()) + 2;
  const int text_y = margin + title_height + 4;
  ::MoveWindow(::GetDlgItem(window, kHelpTopicList), margin, margin, list_width,
               std::max(0, height - 2 * margin), TRUE);
  ::MoveWindow(::GetDlgItem(window, kHelpTopicTitle), right_x, margin, right_width, title_height,
               TRUE);
  ::MoveWindow(::GetDlgItem(window, kHelpTopicText), right_x, text_y, right_width,
               std::max(0, height - text_y - margin), TRUE);
}

// Runs inside WM_CREATE, after the state was adopted, so `state` is not null. The children start
// with no size and LayOut places them. LBS_NOTIFY is what makes the list report selection changes,
// and LBS_NOINTEGRALHEIGHT lets it fill the exact height given.
bool CreateWindowChildren(HWND window) {
  const WindowState* state = StateOf<WindowState>(window);
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  HWND list = ::CreateWindowExA(
      WS_EX_CLIENTEDGE, "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0, 0,
      0, window, reinterpret_cast<HMENU>(kHelpTopicList), instance, nullptr);
  HWND title =
      ::CreateWindowExA(0, "STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                        window, reinterpret_cast<HMENU>(kHelpTopicTitle), instance, nullptr);
  HWND text = ::CreateWindowExA(
      WS_EX_CLIENTEDGE, "EDIT", "",
      WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0, 0, 0, 0,
      window, reinterpret_cast<HMENU>(kHelpTopicText), instance, nullptr);
  if (list == nullptr || title == nullptr || text == nullptr) return false;
  SetFont(list, state->fonts.normal.get());
  SetFont(title, state->fonts.bold.get());
  SetFont(text, state->fonts.normal.get());
  ::SendMessageA(text, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(4, 4));
  ::SetWindowSubclass(list, ChildKeys, 1, 0);
  ::SetWindowSubclass(text, ChildKeys, 1, 0);
  return true;
}

LRESULT CALLBACK HelpWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      if (!AdoptState<WindowState>(window, lparam)) return FALSE;
      // Goes on to DefWindowProcA, whose result lets the creation continue.
      break;
    case WM_CREATE:
      // With -1 the window is destroyed and CreateWindowExA returns null; WM_NCDESTROY then frees
      // the adopted state.
      return CreateWindowChildren(window) ? 0 : -1;
    case WM_SIZE:
      LayOut(window);
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      // A limit on the whole window, frame included. This message can arrive before WM_NCCREATE,
      // so it must not rely on the state.
      limits->ptMinTrackSize = POINT{Scaled(360), Scaled(220)};
      return 0;
    }
    // The default handling would give the focus to the window itself, where ChildKeys sees no
    // keys. A child that already has the focus keeps it.
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        HWND focus = ::GetFocus();
        if (focus == nullptr || ::GetParent(focus) != window)
          ::SetFocus(::GetDlgItem(window, kHelpTopicList));
      }
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kHelpTopicList && HIWORD(wparam) == LBN_SELCHANGE) {
        const LRESULT selected =
            ::SendMessageA(::GetDlgItem(window, kHelpTopicList), LB_GETCURSEL, 0, 0);
        // LB_GETCURSEL gives a negative value when no row is selected.
        if (selected >= 0) ShowTopic(window, static_cast<std::size_t>(selected));
        return 0;
      }
      break;
    // A read-only edit control asks for its colours with this message, not WM_CTLCOLOREDIT. The
    // title label asks the same way and gets the default colours.
    case WM_CTLCOLORSTATIC:
      // The read-only text reads like a page, not like a disabled field.
      if (reinterpret_cast<HWND>(lparam) == ::GetDlgItem(window, kHelpTopicText)) {
        auto dc = reinterpret_cast<HDC>(wparam);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
        // A system colour brush belongs to the system and must not be deleted.
        return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
      }
      break;
    // The children are already gone at this point, so nothing draws with the fonts any more.
    case WM_NCDESTROY:
      FreeState<WindowState>(window);
      break;
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wparam, lparam);
}

// ---------------------------------------------------------------- the pop-up

LRESULT CALLBACK PopupProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_NCCREATE:
      if (!AdoptState<PopupState>(window, lparam)) return FALSE;
      break;
    // The labels have no SS_NOTIFY and let the mouse through, so a click on the text arrives here
    // as well. Keys arrive because ShowTopicPopup gives the pop-up the focus.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      ::DestroyWindow(window);
      return 0;
    case WM_ACTIVATE:
      // Not destroyed inside the activation change itself.
      if (LOWORD(wparam) == WA_INACTIVE) ::PostMessageA(window, WM_CLOSE, 0, 0);
      // The posted WM_CLOSE reaches DefWindowProcA, which destroys the window.
      return 0;
    case WM_CTLCOLORSTATIC: {
      auto dc = reinterpret_cast<HDC>(wparam);
      ::SetTextColor(dc, ::GetSysColor(COLOR_INFOTEXT));
      ::SetBkColor(dc, ::GetSysColor(COLOR_INFOBK));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_INFOBK));
    }
    case WM_NCDESTROY:
      FreeState<PopupState>(window);
      break;
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wparam, lparam);
}

// The size `text` takes in `font`, wrapped at `width` pixels.
SIZE MeasureText(HWND window, HFONT font, const std::string& text, int width) {
  // DT_CALCRECT draws nothing: it grows the height to fit the wrapped lines and adjusts the width
  // to the text. Measuring with the label's own drawing flags makes the label break its lines
  // where they were measured.
  RECT rect{0, 0, width, 0};
  HDC dc = ::GetDC(window);
  if (dc == nullptr) return SIZE{width, 13};
  HGDIOBJ old = ::SelectObject(dc, font);
  ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, kStaticDraw | DT_CALCRECT);
  ::SelectObject(dc, old);
  ::ReleaseDC(window, dc);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

// Can be called before each window: a class that is already registered counts as success.
bool RegisterWindowClass(const char* name, WNDPROC proc, int background, UINT style) {
  WNDCLASSEXA existing{};
  existing.cbSize = sizeof existing;
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  if (::GetClassInfoExA(instance, name, &existing)) return true;
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = style;
  window_class.lpfnWndProc = proc;
  window_class.hInstance = instance;
  window_class.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  // A class background may be a system colour index plus one in place of a brush; the one keeps
  // index 0 apart from a null brush.
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(background + 1));
  window_class.lpszClassName = name;
  return ::RegisterClassExA(&window_class) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// Puts a blank line between paragraphs, so "a" and "b" become "a\r\n\r\nb". The edit control needs
// the full CR LF pair to break a line.
std::string TopicText(const app::HelpTopic& topic) {
  std::string text;
  for (const std::string& paragraph : topic.paragraphs) {
    if (!text.empty()) text += "\r\n\r\n";
    text += paragraph;
  }
  return text;
}

HWND ShowContentsWindow(HWND owner, const app::HelpFile& file) {
  if (!RegisterWindowClass(kHelpWindowClass, HelpWindowProc, COLOR_BTNFACE,
                           CS_HREDRAW | CS_VREDRAW))
    return nullptr;
  // A window with the same owner is refilled and brought forward. With another owner it is
  // destroyed and made anew, since the owner is given at creation.
  if (HWND open = FindThreadWindow(kHelpWindowClass); open != nullptr) {
    if (::GetWindow(open, GW_OWNER) == owner) {
      FillWindow(open, file);
      if (::IsIconic(open)) ::ShowWindow(open, SW_RESTORE);
      ::SetForegroundWindow(open);
      ::SetActiveWindow(open);
      return open;
    }
    ::DestroyWindow(open);
  }

  constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;
  constexpr DWORD kExStyle = 0;
  RECT frame{0, 0, Scaled(560), Scaled(360)};  // the client area
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  // AdjustWindowRectEx moves the left and top edges below zero, so the outer size is the
  // difference, not right and bottom alone.
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  // Centred over the window that asked, on its monitor.
  RECT over{};
  if (owner == nullptr || !::GetWindowRect(owner, &over)) {
    over = WorkAreaAt(POINT{0, 0});
  }
  const POINT centre{(over.left + over.right) / 2, (over.top + over.bottom) / 2};
  // The far edges are computed as left plus width, so halving an odd width loses no pixel: 577
  // runs from centre - 288 to centre + 289.
  const RECT placed = KeepInside(RECT{centre.x - width / 2, centre.y - height / 2,
                                      centre.x - width / 2 + width, centre.y - height / 2 + height},
                                 WorkAreaAt(centre));

  auto state = std::unique_ptr<WindowState>(new (std::nothrow) WindowState);
  if (state == nullptr) return nullptr;
  // Receives the address of `state`, which is empty once the window has adopted it.
  HWND window =
      ::CreateWindowExA(kExStyle, kHelpWindowClass, "", kStyle, placed.left, placed.top, width,
                        height, owner, nullptr, ::GetModuleHandleA(nullptr), &state);
  if (window == nullptr) return nullptr;
  // The children exist by now, as WM_CREATE ran within CreateWindowExA. Filling and laying out
  // come before the window is shown.
  FillWindow(window, file);
  LayOut(window);
  ::ShowWindow(window, SW_SHOW);
  ::SetFocus(::GetDlgItem(window, kHelpTopicList));
  return window;
}

// Returns nullptr when the pop-up cannot be made. `at` is in screen coordinates, and the handle
// returned goes stale as soon as the user dismisses the pop-up.
HWND ShowTopicPopup(HWND owner, const app::HelpTopic& topic, POINT at) {
  if (!RegisterWindowClass(kHelpPopupClass, PopupProc, COLOR_INFOBK, CS_DROPSHADOW)) return nullptr;
  if (HWND open = FindThreadWindow(kHelpPopupClass); open != nullptr) ::DestroyWindow(open);

  constexpr DWORD kStyle = WS_POPUP | WS_BORDER;
  constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
  auto state = std::unique_ptr<PopupState>(new (std::nothrow) PopupState);
  if (state == nullptr) return nullptr;
  // Taken before CreateWindowExA empties `state`; the reference stays valid until the window is
  // destroyed.
  PopupState& fonts = *state;
  // Created hidden and without a size, because the text is measured on the window's own DC before
  // the final size is known.
  HWND window = ::CreateWindowExA(kExStyle, kHelpPopupClass, topic.title.c_str(), kStyle, at.x,
                                  at.y, 0, 0, owner, nullptr, ::GetModuleHandleA(nullptr), &state);
  if (window == nullptr) return nullptr;

  const std::string text = TopicText(topic);
  const int margin = Scaled(kMargin);
  const SIZE title_size =
      MeasureText(window, fonts.fonts.bold.get(), topic.title, Scaled(kPopupTextWidth));
  const SIZE text_size =
      MeasureText(window, fonts.fonts.normal.get(), text, Scaled(kPopupTextWidth));
  // Both labels get the width of the wider one.
  const int inner_width = std::max<int>(title_size.cx, text_size.cx);
  const int gap = text.empty() ? 0 : 6;
  HINSTANCE instance = ::GetModuleHandleA(nullptr);
  HWND title = ::CreateWindowExA(0, "STATIC", topic.title.c_str(),
                                 WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, margin, margin,
                                 inner_width, title_size.cy, window,
                                 reinterpret_cast<HMENU>(kHelpTopicTitle), instance, nullptr);
  HWND body =
      ::CreateWindowExA(0, "STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                        margin, margin + title_size.cy + gap, inner_width, text_size.cy, window,
                        reinterpret_cast<HMENU>(kHelpTopicText), instance, nullptr);
  // Destroying the window also frees the state behind `fonts`, so nothing may use it after this.
  if (title == nullptr || body == nullptr) {
    ::DestroyWindow(window);
    return nullptr;
  }
  SetFont(title, fonts.fonts.bold.get());
  SetFont(body, fonts.fonts.normal.get());

  // With a margin of 8, a title 13 high, a gap of 6 and a text of 200 by 26, the client area is
  // 216 wide and 8 + 13 + 6 + 26 + 8 = 61 high.
  RECT frame{0, 0, inner_width + 2 * margin, margin + title_size.cy + gap + text_size.cy + margin};
  ::AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
  const LONG width = frame.right - frame.left;
  const LONG height = frame.bottom - frame.top;
  // The top-left corner stays at `at` unless the pop-up would leave the work area there.
  const RECT placed = KeepInside(RECT{at.x, at.y, at.x + width, at.y + height}, WorkAreaAt(at));
  ::SetWindowPos(window, HWND_TOP, placed.left, placed.top, width, height, SWP_SHOWWINDOW);
  ::SetFocus(window);
  return window;
}

}  // namespace sweepling::ui::win32
