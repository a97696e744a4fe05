/*
 * Implements two window classes, an etched panel and a clickable link, along with the text
 * conversion, measuring and message boxes used around them. A link's state is created in
 * WM_NCCREATE, kept in the window's user data and deleted in WM_NCDESTROY; the window procedure
 * and the functions that set or read a link all reach it through StateOf. RegisterControls has to
 * succeed before a window of either class can be created. Measuring goes through MeasureLine,
 * which asks the window for its font, so a control needs its font and text before it is fitted.
 */
#include "ui/win32/controls.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "app/program.h"
#include "ui/win32/resource.h"

namespace sweepling::ui::win32 {

namespace {

constexpr UINT_PTR kRestoreTimer = 1;
constexpr UINT kRestoreIntervalMs = 100;
constexpr COLORREF kUrlColour = RGB(0, 0, 255);
constexpr COLORREF kUrlHotColour = RGB(255, 0, 0);

LRESULT CALLBACK PanelProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills everything
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      RECT rect;
      ::GetClientRect(window, &rect);
      ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
      ::InflateRect(&rect, -kPanelBorderWidth, -kPanelBorderWidth);
      // The etched edge is two pixels thick on each side, so a rectangle under 2 + 2 = 4 pixels
      // either way has no room for it.
      if (rect.right - rect.left >= 4 && rect.bottom - rect.top >= 4) {
        // EDGE_ETCHED: a sunken outer ring, a raised inner one.
        ::DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
      }
      ::EndPaint(window, &paint);
      return 0;
    }
    default:
      return ::DefWindowProcA(window, message, wparam, lparam);
  }
}

// What one link window owns. `hot` and the restore timer change together in SetHot: the timer runs
// just while `hot` is true. An `opener`, when set, takes the place of the shell.
struct UrlState {
  std::string address;
  bool hot = false;
  bool focused = false;
  Font underlined;
  std::function<bool(const std::string&)> opener;
};

// `window` must be a link window: the user data of another class would be taken for a UrlState
// pointer. The result is null before WM_NCCREATE has stored the state and after WM_NCDESTROY has
// cleared it, so callers check it.
UrlState* StateOf(HWND window) {
  return reinterpret_cast<UrlState*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
}

void SetHot(HWND window, UrlState& state, bool hot) {
  // Mouse moves come in streams; leaving here when nothing changes spares a repaint and a timer
  // restart for each one.
  if (state.hot == hot) return;
  state.hot = hot;
  ::InvalidateRect(window, nullptr, TRUE);
  if (hot) {
    ::SetTimer(window, kRestoreTimer, kRestoreIntervalMs, nullptr);
  } else {
    ::KillTimer(window, kRestoreTimer);
  }
}

void OpenAddress(const UrlState& state) {
  // The opener reports failure by returning false, which gives the same beep as a failed
  // ShellExecute.
  if (state.opener) {
    if (!state.opener(state.address)) ::MessageBeep(MB_OK);
    return;
  }
  // No owner window, no parameters, a normal window: the shell's default
  // program for the address takes it from here.
  const HINSTANCE result =
      ::ShellExecuteA(nullptr, "open", state.address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
  // ShellExecute returns no real instance handle: a value above 32 means success, and 32 or less
  // is an error code.
  if (reinterpret_cast<INT_PTR>(result) <= 32) ::MessageBeep(MB_OK);
}

// Draws one line of `text` from the top left of `rect`, clipped to it, each
// character at the advance GetTextExtentPoint32 measures for it. Left to
// itself, ExtTextOut may place glyphs wider apart than the measure says
// (Wine's X11 driver does, with a TrueType face standing in for "MS Sans
// Serif": 10 pixels a "w" measured at 8), and then a caption sized to its
// measure loses its end.
void DrawMeasuredText(HDC dc, const std::string& text, const RECT& rect) {
  const int count = static_cast<int>(text.size());
  // GetTextExtentExPoint fills this with running totals from the start of the line, while
  // ExtTextOut wants the width of each character. Totals of 8, 16 and 19 become advances of 8, 8
  // and 3.
  std::vector<int> ends(text.size());
  SIZE size{};
  if (count == 0 ||
      !::GetTextExtentExPointA(dc, text.data(), count, 0, nullptr, ends.data(), &size)) {
    ::DrawTextA(dc, text.c_str(), count, const_cast<RECT*>(&rect),
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    return;
  }
  std::vector<int> advances(text.size());
  for (std::size_t i = 0; i < advances.size(); ++i)
    advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
  ::ExtTextOutA(dc, rect.left, rect.top, ETO_CLIPPED, &rect, text.data(), static_cast<UINT>(count),
                advances.data());
}

void PaintUrl(HWND window, const UrlState& state) {
  PAINTSTRUCT paint;
  HDC dc = ::BeginPaint(window, &paint);
  RECT rect;
  ::GetClientRect(window, &rect);
  ::FillRect(dc, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  // The previous font is put back before EndPaint, since a font still selected into a device
  // context must not be deleted, and WM_SETFONT may replace this one at any later time.
  const HGDIOBJ old_font =
      state.underlined.get() != nullptr ? ::SelectObject(dc, state.underlined.get()) : nullptr;
  ::SetBkMode(dc, TRANSPARENT);
  ::SetTextColor(dc, state.hot ? kUrlHotColour : kUrlColour);
  const std::string text = WindowText(window);
  DrawMeasuredText(dc, text, rect);
  // The dotted focus frame round the caption, as a check box draws it.
  if (state.focused) ::DrawFocusRect(dc, &rect);
  if (old_font != nullptr) ::SelectObject(dc, old_font);
  ::EndPaint(window, &paint);
}

LRESULT CALLBACK UrlProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Some messages arrive before WM_NCCREATE, when there is no state yet, so the cases below test
  // it for null before using it.
  UrlState* state = StateOf(window);
  switch (message) {
    case WM_NCCREATE:
      ::SetWindowLongPtrA(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(new (std::nothrow) UrlState));
      // Returning FALSE here makes the creation of the window fail, so no link window lives on
      // without its state.
      if (StateOf(window) == nullptr) return FALSE;
      break;
    case WM_NCDESTROY:
      delete state;
      ::SetWindowLongPtrA(window, GWLP_USERDATA, 0);
      break;
    // The link draws with an underlined copy of the font it is sent and keeps that copy itself;
    // the font passed in still belongs to the sender.
    case WM_SETFONT: {
      LOGFONTA face{};
      if (state != nullptr && wparam != 0 &&
          ::GetObjectA(reinterpret_cast<HFONT>(wparam), sizeof face, &face) != 0) {
        face.lfUnderline = TRUE;
        state->underlined.Reset(::CreateFontIndirectA(&face));
      }
      // The low word of lparam says whether the sender wants the window redrawn at once.
      if (LOWORD(lparam) != 0) ::InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT:
      // Answers with the underlined copy, so that MeasureLine measures the caption in the same
      // font PaintUrl draws it in.
      return state != nullptr ? reinterpret_cast<LRESULT>(state->underlined.get()) : 0;
    // The default procedure stores the caption but knows nothing of how it is painted here, so the
    // repaint has to be asked for.
    case WM_SETTEXT: {
      const LRESULT result = ::DefWindowProcA(window, message, wparam, lparam);
      ::InvalidateRect(window, nullptr, TRUE);
      return result;
    }
    // PaintUrl fills the whole client area itself; erasing it first would only make it flicker.
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      if (state != nullptr) {
        PaintUrl(window, *state);
        return 0;
      }
      break;
    case WM_GETDLGCODE: {
      // A tab stop (WS_TABSTOP) whose Enter opens it rather than pressing
      // the dialog's default button; Space comes as a key of its own.
      const auto* msg = reinterpret_cast<const MSG*>(lparam);
      // The dialog manager passes the message it is asking about, or null when it asks in general,
      // so lparam is tested before it is read.
      if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
        return DLGC_WANTMESSAGE;
      return DLGC_WANTCHARS;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      if (state != nullptr) {
        state->focused = message == WM_SETFOCUS;
        ::InvalidateRect(window, nullptr, TRUE);
      }
      return 0;
    case WM_KEYDOWN:
      if (state != nullptr && (wparam == VK_RETURN || wparam == VK_SPACE)) {
        OpenAddress(*state);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wparam == '\r' || wparam == ' ') return 0;  // taken by WM_KEYDOWN
      break;
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursorA(nullptr, IDC_HAND));
      return TRUE;
    case WM_MOUSEMOVE:
      if (state != nullptr) SetHot(window, *state, true);
      return 0;
    case WM_TIMER:
      if (state != nullptr && wparam == kRestoreTimer) {
        POINT where;
        // WindowFromPoint rather than a test of the rectangle: a pointer over another window that
        // covers the link counts as gone. A position that can't be read counts as gone too.
        if (!::GetCursorPos(&where) || ::WindowFromPoint(where) != window)
          SetHot(window, *state, false);
        return 0;
      }
      break;
    case WM_LBUTTONUP: {
      RECT rect;
      ::GetClientRect(window, &rect);
      // The coordinates are signed 16-bit values: 0xFFFB means -5, where LOWORD alone would give
      // 65531.
      const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      if (state != nullptr && ::PtInRect(&rect, at)) OpenAddress(*state);
      return 0;
    }
    default:
      break;
  }
  return ::DefWindowProcA(window, message, wparam, lparam);
}

bool Register(const char* name, WNDPROC proc, HCURSOR cursor) {
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof window_class;
  // A change of size repaints the whole window, not just the newly uncovered strip; otherwise the
  // old edge of the panel would stay visible inside the new one.
  window_class.style = CS_HREDRAW | CS_VREDRAW;
  window_class.lpfnWndProc = proc;
  window_class.hInstance = ::GetModuleHandleA(nullptr);
  window_class.hCursor = cursor;
  window_class.lpszClassName = name;
  // A class that is already registered counts as success, as it can be used just the same.
  return ::RegisterClassExA(&window_class) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

bool RegisterControls() {
  // The static makes this run once, at the first call; later calls get the same answer, a failure
  // included. Each part is tried even when an earlier one has failed.
  static const bool registered = [] {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                       ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
    const bool common = ::InitCommonControlsEx(&controls) != FALSE;
    const bool panel =
        Register(SWEEPLING_PANEL_CLASS, PanelProc, ::LoadCursorA(nullptr, IDC_ARROW));
    const bool url = Register(SWEEPLING_URL_CLASS, UrlProc, ::LoadCursorA(nullptr, IDC_HAND));
    return common && panel && url;
  }();
  return registered;
}

void SetUrlAddress(HWND url, const std::string& address) {
  // An address longer than kMaxUrlAddress bytes is cut without notice.
  if (UrlState* state = StateOf(url); state != nullptr)
    state->address = address.substr(0, kMaxUrlAddress);
}

void SetUrlOpener(HWND url, std::function<bool(const std::string& address)> opener) {
  if (UrlState* state = StateOf(url); state != nullptr) state->opener = std::move(opener);
}

std::string UrlAddress(HWND url) {
  const UrlState* state = StateOf(url);
  return state != nullptr ? state->address : std::string();
}

bool UrlIsHot(HWND url) {
  const UrlState* state = StateOf(url);
  return state != nullptr && state->hot;
}

std::string WindowText(HWND window) {
  const int length = ::GetWindowTextLengthA(window);
  if (length <= 0) return {};
  // One extra character takes the terminating null that GetWindowText writes. The length asked for
  // beforehand may be more than the text needs, so the string is then cut to the count really
  // copied.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  const int copied = ::GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

std::wstring WideWindowText(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

// Converts without MB_ERR_INVALID_CHARS, so malformed bytes do not make it fail; ShownText is the
// one that checks whether the text is UTF-8 at all.
std::wstring FromUtf8(const std::string& text) {
  if (text.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  return wide;
}

// Tries strict UTF-8 first, then the ANSI code page. A lone byte 0xE9 followed by a space is not
// valid UTF-8, so the first pass fails and the second reads it as the code page does, as "é" under
// 1252.
std::wstring ShownText(const std::string& text) {
  for (const UINT code_page : {static_cast<UINT>(CP_UTF8), static_cast<UINT>(CP_ACP)}) {
    const DWORD flags = code_page == CP_UTF8 ? MB_ERR_INVALID_CHARS : 0;
    const int size = ::MultiByteToWideChar(code_page, flags, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    // An empty text also measures 0, but that is no failure: it leaves with an empty string on the
    // first pass.
    if (size <= 0 && !text.empty()) continue;
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(code_page, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
  }
  return {};
}

// The text may come from the system or an exception and be in either encoding, so it goes through
// ShownText; the program's name is converted as UTF-8.
int ShowMessageBox(HWND owner, const std::string& text, UINT flags) {
  return ::MessageBoxW(owner, ShownText(text).c_str(), FromUtf8(app::kProgramName).c_str(), flags);
}

void SetCaption(HWND control, const std::string& text) {
  ::SetWindowTextW(control, FromUtf8(text).c_str());
}

namespace {

// `text` on one line in the font of `window`, measured as DrawText draws it.
SIZE MeasureLine(HWND window, const std::wstring& text, UINT format) {
  SIZE size{0, 0};
  HDC dc = ::GetDC(window);
  if (dc == nullptr) return size;
  // A null answer means that no font was set; the measure is then taken in the device context's
  // default font.
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0));
  const HGDIOBJ old_font = font != nullptr ? ::SelectObject(dc, font) : nullptr;
  // An empty text still has the line's height.
  const std::wstring measured = text.empty() ? std::wstring(L" ") : text;
  RECT rect{0, 0, 0, 0};
  ::DrawTextW(dc, measured.c_str(), static_cast<int>(measured.size()), &rect,
              DT_CALCRECT | DT_LEFT | DT_SINGLELINE | format);
  // A scalable face's last glyph may be painted past the measure: by as
  // much as it reaches past its advance, and by a pixel where the
  // fractional advances round up when painted (a bitmap face has neither,
  // and no ABC widths).
  ABC last{};
  // abcC is the space after the glyph, negative when the glyph overhangs. With abcC at -3 the
  // width grows by 3; with 2 it grows by the minimum of 1.
  if (!text.empty() && ::GetCharABCWidthsW(dc, text.back(), text.back(), &last))
    rect.right += std::max<int>(1, -last.abcC);
  if (old_font != nullptr) ::SelectObject(dc, old_font);
  ::ReleaseDC(window, dc);
  size.cx = text.empty() ? 0 : rect.right - rect.left;
  size.cy = rect.bottom - rect.top;
  return size;
}

}  // namespace

void FitLabel(HWND label) {
  // Without SS_NOPREFIX a static control takes "&" as a mnemonic mark and does not draw it, so
  // "&Open" has to be measured as "Open".
  const bool prefix = (::GetWindowLongW(label, GWL_STYLE) & SS_NOPREFIX) == 0;
  SIZE size = MeasureLine(label, WideWindowText(label), prefix ? 0 : DT_NOPREFIX);
  // A label that shortens its text with an ellipsis keeps the width it was given, as fitting it to
  // the text would leave nothing to shorten; only its height is fitted.
  if ((::GetWindowLongW(label, GWL_STYLE) & SS_ELLIPSISMASK) != 0) {
    RECT room;
    ::GetClientRect(label, &room);
    size.cx = room.right;
  }
  ::SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes `text` in the ANSI code page, not UTF-8, and leaves the measuring to the wide overload. An
// empty text has width 0.
int TextWidth(HWND window, const std::string& text) {
  std::wstring wide;
  if (!text.empty()) {
    const int size =
        ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    wide.resize(static_cast<std::size_t>(size > 0 ? size : 0));
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), size);
  }
  return TextWidth(window, wide);
}

// Measures with DT_NOPREFIX, so an "&" in the text counts as a character that is drawn.
int TextWidth(HWND window, const std::wstring& text) {
  return MeasureLine(window, text, DT_NOPREFIX).cx;
}

SIZE CaptionSize(HWND control, bool prefix) {
  return MeasureLine(control, WideWindowText(control), prefix ? 0 : DT_NOPREFIX);
}

// Takes ANSI text, where SetCaption takes UTF-8. The text is set first because FitLabel reads it
// back from the window.
void SetLabelText(HWND label, const std::string& text) {
  ::SetWindowTextA(label, text.c_str());
  FitLabel(label);
}

// LR_SHARED leaves the icon with the system, so callers must not destroy the handle.
HICON ProgramIcon(int width, int height) {
  return static_cast<HICON>(::LoadImageA(::GetModuleHandleA(nullptr),
                                         MAKEINTRESOURCEA(IDI_SWEEPLING), IMAGE_ICON, width, height,
                                         LR_SHARED));
}

void ShowException(HWND owner, const char* text) {
  ShowMessageBox(owner, text, MB_OK | MB_ICONERROR);
}

}  // namespace sweepling::ui::win32
