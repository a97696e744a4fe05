/*
 * Shows a longer message in a window of its own, with the text broken into lines by measured
 * width. CreateMessageWindow picks a font, has LayOutMessage place the lines at growing widths
 * until they fit the screen's height or the width runs out, sizes a hidden window round them and
 * hands it a MessageState. MessageProc paints from that state and frees it when the window goes;
 * the accessors at the end read it. ShowMessageWindow runs a message loop until the window is
 * destroyed, and falls back to a message box when none could be made.
 */
#include "ui/win32/message_window.h"

#include <algorithm>
#include <memory>
#include <new>
#include <utility>

#include "app/program.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"
#include "ui/win32/layout.h"

namespace sweepling::ui::win32 {

namespace {

constexpr wchar_t kMessageClass[] = L"SweeplingMessage";

// The scripts that write no spaces between words (the CJK blocks and the
// full-width forms): a line may break between any two of their characters.
bool BreaksAnywhere(wchar_t c) {
  // Hangul syllables (from 0xAC00) lie between these ranges, so Korean text breaks at its spaces.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF);
}

std::wstring TrimRight(std::wstring text) {
  while (!text.empty() && text.back() == L' ') text.pop_back();
  return text;
}

// One paragraph wrapped to `width`.
std::vector<std::wstring> Wrap(const std::wstring& text, int width,
                               const std::function<int(const std::wstring&)>& width_of) {
  // With one unit a character and a width of 10, "hello big world" gives the pieces "hello ", "big
  // " and "world": the first two make "hello big" (9 without its last space), the third would make
  // 14 or more and starts the next line.
  std::vector<std::wstring> lines;
  std::wstring line;
  const auto fits = [&](const std::wstring& candidate) {
    // Spaces at the end are not counted, so a word does not move to the next line merely because
    // the space after it would stick out.
    return width_of(TrimRight(candidate)) <= width;
  };
  for (std::size_t at = 0; at < text.size();) {
    // The next piece a line may end after: a word with the spaces after
    // it, or one character of a script without spaces.
    std::size_t end = at + 1;
    if (!BreaksAnywhere(text[at])) {
      while (end < text.size() && text[end] != L' ' && !BreaksAnywhere(text[end])) ++end;
      while (end < text.size() && text[end] == L' ') ++end;
    }
    const std::wstring piece = text.substr(at, end - at);
    at = end;
    if (fits(line + piece)) {
      line += piece;
      continue;
    }
    // A line that is empty or holds only spaces is dropped, so no blank row comes before the
    // piece.
    if (!TrimRight(line).empty()) lines.push_back(TrimRight(line));
    line.clear();
    if (fits(piece)) {
      line = piece;
      continue;
    }
    // A word wider than the whole width goes on, a character at a time.
    for (const wchar_t c : piece) {
      // The first character is taken whatever its width, so the text still moves on where the
      // width is less than one character.
      if (!line.empty() && !fits(line + c)) {
        lines.push_back(TrimRight(line));
        line.clear();
      }
      if (!line.empty() || c != L' ') line += c;
    }
  }
  // Even an empty text gives one line; LayOutMessage relies on this to reach the next row when
  // nothing follows a tab.
  if (!TrimRight(line).empty() || lines.empty()) lines.push_back(TrimRight(line));
  return lines;
}

// Paints `text` from (x, y), each character at the advance it was measured
// with, so that a line painted is as wide as it was laid out.
void PaintMeasured(HDC dc, int x, int y, const std::wstring& text) {
  const int count = static_cast<int>(text.size());
  if (count == 0) return;
  std::vector<int> ends(text.size());
  SIZE size{};
  // Fills `ends` with the running width up to each character; the loop below turns them into
  // steps, so ends of 7, 12 and 20 become advances of 7, 5 and 8.
  if (!::GetTextExtentExPointW(dc, text.data(), count, 0, nullptr, ends.data(), &size)) {
    ::TextOutW(dc, x, y, text.data(), count);
    return;
  }
  std::vector<int> advances(text.size());
  for (std::size_t i = 0; i < advances.size(); ++i)
    advances[i] = ends[i] - (i > 0 ? ends[i - 1] : 0);
  ::ExtTextOutW(dc, x, y, 0, nullptr, text.data(), static_cast<UINT>(count), advances.data());
}

// Belongs to its window once CreateMessageWindow has stored it there; WM_NCDESTROY deletes it.
struct MessageState {
  Font font;
  HICON icon = nullptr;  // the system's shared icon
  std::vector<MessageLine> lines;
  RECT text{};  // where the lines are painted
  int line_height = 0;
  int icon_side = 0;
  int margin = 0;
};

// Only for windows of this class, since the user data is cast unchecked. Null until
// CreateMessageWindow has stored the state, so messages sent during creation find none.
MessageState* StateOf(HWND window) {
  return reinterpret_cast<MessageState*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

LRESULT CALLBACK MessageProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  MessageState* state = StateOf(window);
  switch (message) {
    case WM_COMMAND:
      // IsDialogMessageW sends IDCANCEL for Esc, though no control here has that id.
      if (LOWORD(wparam) == IDOK || LOWORD(wparam) == IDCANCEL) ::DestroyWindow(window);
      return 0;
    case WM_CLOSE:
      ::DestroyWindow(window);
      return 0;
    case WM_PAINT: {
      // BeginPaint and EndPaint run even without a state: they validate the client area, and
      // WM_PAINT would otherwise keep coming.
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(window, &paint);
      if (state != nullptr) {
        if (state->icon != nullptr)
          ::DrawIconEx(dc, state->margin, state->margin, state->icon, state->icon_side,
                       state->icon_side, 0, nullptr, DI_NORMAL);
        const HGDIOBJ old = ::SelectObject(dc, state->font.get());
        ::SetBkMode(dc, TRANSPARENT);
        ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
        for (const MessageLine& line : state->lines) {
          PaintMeasured(dc, state->text.left + line.x,
                        state->text.top + line.row * state->line_height, line.text);
        }
        ::SelectObject(dc, old);
      }
      ::EndPaint(window, &paint);
      return 0;
    }
    case WM_NCDESTROY:
      // The last message a window gets, after its children are gone, so the button no longer needs
      // the font freed with the state.
      delete state;
      ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wparam, lparam);
}

bool RegisterMessageClass() {
  // Registration runs once and its outcome is kept, a failure included.
  static const bool registered = [] {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = MessageProc;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = kMessageClass;
    return ::RegisterClassExW(&window_class) != 0 || ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

}  // namespace

std::vector<MessageLine> LayOutMessage(const std::wstring& text, int width, int gap,
                                       const std::function<int(const std::wstring&)>& width_of) {
  std::vector<std::wstring> paragraphs;
  // The `<=` also takes in the empty stretch after a final newline: "a\n\nb" gives "a", "" and
  // "b", while "a\n" gives "a" and an empty one that is removed below.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find(L'\n', at), text.size());
    paragraphs.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // A text ending in a newline has no empty line after it.
  if (!paragraphs.empty() && paragraphs.back().empty()) paragraphs.pop_back();
  int widest = 0;
  for (const std::wstring& paragraph : paragraphs) {
    if (const std::size_t tab = paragraph.find(L'\t'); tab != std::wstring::npos)
      widest = std::max(widest, width_of(paragraph.substr(0, tab)));
  }
  // With a width of 420 and a gap of 12, a widest term of 100 leaves 308 for the second column,
  // which stays beside it; a term of 300 leaves 108, under the third (140), so the text goes below
  // at 12.
  int column = widest + gap;
  // Where the first column leaves the second too little room, a row's text
  // goes below its term, indented by the gap.
  const bool below = width - column < width / 3;
  if (below) column = gap;

  std::vector<MessageLine> lines;
  int row = 0;
  for (const std::wstring& paragraph : paragraphs) {
    const std::size_t tab = paragraph.find(L'\t');
    if (tab == std::wstring::npos) {
      if (paragraph.empty()) {
        // A blank paragraph uses up a row but adds no line, so a height must come from the last
        // line's row, not from the number of lines.
        ++row;
        continue;
      }
      for (std::wstring& line : Wrap(paragraph, width, width_of)) lines.push_back({0, row++, line});
      continue;
    }
    // The row is not advanced here, so the second column starts beside the term unless `below`
    // moves it down.
    lines.push_back({0, row, paragraph.substr(0, tab)});
    if (below) ++row;
    for (std::wstring& line : Wrap(paragraph.substr(tab + 1), width - column, width_of))
      lines.push_back({column, row++, line});
  }
  return lines;
}

HWND CreateMessageWindow(const std::string& text, bool error) {
  if (!RegisterMessageClass()) return nullptr;
  // Held by the unique_ptr until the window takes it, so each early return frees it.
  auto state = std::make_unique<MessageState>();
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    state->font.Reset(::CreateFontIndirectW(&metrics.lfMessageFont));
  HDC dc = ::GetDC(nullptr);
  if (dc == nullptr) return nullptr;
  const std::wstring wide = ShownText(text);
  const HGDIOBJ old = ::SelectObject(
      dc, state->font.get() != nullptr ? state->font.get() : ::GetStockObject(DEFAULT_GUI_FONT));
  // The system's message font may lack the letters of the user's language
  // (a system set up in another one): the face the dialogs take for it then,
  // at the message font's size.
  if (!TextHasGlyphs(dc, wide) && state->font.get() != nullptr) {
    const std::wstring face = DialogFace();
    LOGFONTW language = metrics.lfMessageFont;
    if (!face.empty() && face.size() < LF_FACESIZE) {
      // Cleared first because copy() writes no terminator; the size check leaves room for one.
      std::fill(std::begin(language.lfFaceName), std::end(language.lfFaceName), L'\0');
      face.copy(language.lfFaceName, face.size());
      language.lfCharSet = DEFAULT_CHARSET;
      // The new font is selected before Reset replaces the old one, so the DC is not left holding
      // the replaced font.
      if (HFONT font = ::CreateFontIndirectW(&language); font != nullptr) {
        ::SelectObject(dc, font);
        state->font.Reset(font);
      }
    }
  }
  TEXTMETRICW metric{};
  ::GetTextMetricsW(dc, &metric);
  const auto width_of = [dc](const std::wstring& piece) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, piece.data(), static_cast<int>(piece.size()), &size);
    return static_cast<int>(size.cx);
  };
  const int average = std::max<int>(metric.tmAveCharWidth, 1);
  state->line_height = metric.tmHeight + metric.tmExternalLeading;
  state->margin = 2 * average;
  state->icon_side = ::GetSystemMetrics(SM_CXICON);
  state->icon =
      ::LoadIconW(nullptr, MAKEINTRESOURCEW(error ? 32513 : 32516));  // IDI_HAND, IDI_ASTERISK

  // As wide as about seventy letters, wider where the screen's height would
  // not hold the text, never wider than the screen.
  RECT work{0, 0, 1024, 768};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The three margins lie left of the icon, between icon and text, and right of the text.
  const int chrome = 2 * ::GetSystemMetrics(SM_CXDLGFRAME) + 3 * state->margin + state->icon_side;
  const int widest =
      std::max(static_cast<int>(work.right - work.left) * 9 / 10 - chrome, 10 * average);
  const int tallest = static_cast<int>(work.bottom - work.top) * 9 / 10 - 4 * state->line_height;
  int width = std::min(70 * average, widest);
  // Each round widens by a quarter: 420, 525, 656, 820, up to `widest`. Reaching that ends the
  // loop even if the text is still too tall.
  for (;;) {
    state->lines = LayOutMessage(wide, width, 2 * average, width_of);
    const int rows = state->lines.empty() ? 0 : state->lines.back().row + 1;
    if (rows * state->line_height <= tallest || width >= widest) break;
    width = std::min(widest, width * 5 / 4);
  }
  // The widest line actually laid out, so a short message gets a narrow window.
  int used = 0;
  for (const MessageLine& line : state->lines) used = std::max(used, line.x + width_of(line.text));
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);

  const int rows = state->lines.empty() ? 0 : state->lines.back().row + 1;
  const int text_height = rows * state->line_height;
  state->text.left = 2 * state->margin + state->icon_side;
  state->text.top = state->margin;
  state->text.right = state->text.left + used;
  state->text.bottom = state->text.top + text_height;
  const std::wstring ok = FromUtf8(platform::Tr(app::text::kOk));
  const int button_height = state->line_height * 7 / 4;
  const int button_width = std::max(12 * average, width_of(ok) + 4 * average);
  const int body = std::max(text_height, state->icon_side);
  RECT frame{0, 0, state->text.right + state->margin,
             state->margin + body + state->margin + button_height + state->margin};
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const DWORD ex_style = WS_EX_DLGMODALFRAME;
  // Kept before AdjustWindowRectEx turns `frame` into the outer rectangle; the button is placed by
  // the client size.
  const int client_width = frame.right;
  const int client_height = frame.bottom;
  ::AdjustWindowRectEx(&frame, style, FALSE, ex_style);
  const int outer_width = frame.right - frame.left;
  const int outer_height = frame.bottom - frame.top;
  const std::wstring caption = FromUtf8(app::kProgramName);
  // The zero floor keeps the title bar in the work area when the window is larger than it.
  HWND window = ::CreateWindowExW(
      ex_style, kMessageClass, caption.c_str(), style,
      work.left + std::max<int>(0, (work.right - work.left - outer_width) / 2),
      work.top + std::max<int>(0, (work.bottom - work.top - outer_height) / 2), outer_width,
      outer_height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return nullptr;
  HWND button = ::CreateWindowExW(
      0, L"BUTTON", ok.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
      (client_width - button_width) / 2, client_height - state->margin - button_height,
      button_width, button_height, window, reinterpret_cast<HMENU>(IDOK),
      ::GetModuleHandleW(nullptr), nullptr);
  // The button only borrows the font, which the state must keep for as long as the button lives.
  if (button != nullptr)
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(state->font.get()), FALSE);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state.release()));
  return window;
}

void ShowMessageWindow(const std::string& text, bool error) {
  HWND window = CreateMessageWindow(text, error);
  if (window == nullptr) {
    ShowMessageBox(nullptr, text, MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
    return;
  }
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  if (HWND ok = ::GetDlgItem(window, IDOK); ok != nullptr) ::SetFocus(ok);
  MSG message;
  // Nothing posts WM_QUIT when the window closes, so IsWindow is asked before each wait;
  // GetMessageW would otherwise block after the window is gone.
  while (::IsWindow(window) && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Gives this plain window a dialog's Tab, Enter and Esc; a message handled here must not be
    // dispatched again.
    if (::IsDialogMessageW(window, &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// The pointer reaches into the window's state and is valid only until the window is destroyed.
const std::vector<MessageLine>* MessageLines(HWND window) {
  const MessageState* state = StateOf(window);
  return state != nullptr ? &state->lines : nullptr;
}

RECT MessageTextRect(HWND window) {
  const MessageState* state = StateOf(window);
  return state != nullptr ? state->text : RECT{};
}

int MessageLineHeight(HWND window) {
  const MessageState* state = StateOf(window);
  return state != nullptr ? state->line_height : 0;
}

}  // namespace sweepling::ui::win32
