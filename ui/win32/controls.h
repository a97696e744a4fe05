#pragma once

// Small Win32 pieces shared by the two windows: the two controls of
// Sweepling's own (the grooved panel and the link label), an owned GDI font,
// label sizing, and the guard that keeps an exception from unwinding into
// the system's window procedures.
#include <windows.h>

#include <exception>
#include <functional>
#include <string>

#include "app/program.h"
#include "platform/translate.h"

namespace sweepling::ui::win32 {

// Registers the window classes SWEEPLING_PANEL_CLASS and SWEEPLING_URL_CLASS
// (once per process) and the common controls the dialogs use. Must run
// before a dialog that holds them is created; false when a class could not
// be registered.
bool RegisterControls();

// The grooved panel: a 4-pixel margin in the face colour, inside it a
// 2-pixel etched frame (shadow over highlight on the outer ring's top and
// left, the reverse on the inner ring), and a face-coloured interior.
inline constexpr int kPanelBorderWidth = 4;

// The link label. Its window text is the caption; the address it opens is
// set with SetUrlAddress (at most 1023 characters are kept). It is a tab
// stop (WS_TABSTOP in the template) with a dotted focus frame, shows a hand
// pointer, draws blue and underlined, red while the pointer is over it; a
// click, Enter or Space hands the address to the shell's "open" verb with no
// owner window, and a failure only beeps.
inline constexpr std::size_t kMaxUrlAddress = 1023;
void SetUrlAddress(HWND url, const std::string& address);
// Replaces the shell's "open" verb for this one link (tests record the
// address instead); it returns false for a failure.
void SetUrlOpener(HWND url, std::function<bool(const std::string& address)> opener);
std::string UrlAddress(HWND url);
bool UrlIsHot(HWND url);

// An owned font handle.
class Font {
 public:
  Font() = default;
  explicit Font(HFONT font) : font_(font) {}
  ~Font() { Reset(); }
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  HFONT get() const { return font_; }
  void Reset(HFONT font = nullptr) {
    if (font_ != nullptr) ::DeleteObject(font_);
    font_ = font;
  }

 private:
  HFONT font_ = nullptr;
};

// The window text of `window` in the ANSI code page.
std::string WindowText(HWND window);
// The window text of `window` as the control holds it.
std::wstring WideWindowText(HWND window);

// `text` (UTF-8, as the program's texts are in every language) in UTF-16.
std::wstring FromUtf8(const std::string& text);
// A text the program shows: UTF-8 (its texts in every language, with what
// they quote), else the ANSI code page (a text of the system's own).
std::wstring ShownText(const std::string& text);
// The system's message box over `owner` with `text` (as ShownText reads it)
// and "Sweepling" as its caption; returns what MessageBox returns.
int ShowMessageBox(HWND owner, const std::string& text, UINT flags);
// Sets a control's caption from one of the program's texts (UTF-8), whatever
// the ANSI code page is.
void SetCaption(HWND control, const std::string& text);

// Sets a label's text and sizes the label to it, left edge and top kept,
// as the Qt window's labels do.
void SetLabelText(HWND label, const std::string& text);
// Sizes a label to its current text. A label that shortens its text with an
// ellipsis (SS_PATHELLIPSIS, SS_ENDELLIPSIS) keeps the width it was given,
// the room it has, and takes only the text's height.
void FitLabel(HWND label);
// The width in pixels of `text` in the font of `window` (one line, no
// prefix characters).
int TextWidth(HWND window, const std::string& text);
int TextWidth(HWND window, const std::wstring& text);
// The width and height in pixels of a control's caption in its font, on one
// line; a "&" marks a mnemonic unless `prefix` is false.
SIZE CaptionSize(HWND control, bool prefix = true);

// The program's icon (the resource script's IDI_SWEEPLING) at `width` by
// `height` pixels, shared: never destroyed. Null when it cannot be loaded.
HICON ProgramIcon(int width, int height);

// Shows an exception's text in the standard error box: one OK button,
// "Sweepling" as the caption.
void ShowException(HWND owner, const char* text);

// Runs one handler; an exception that escapes it is shown in the error box
// and the program carries on. Win32 calls back through C frames, which an
// exception must never cross.
template <class Handler>
void Guarded(HWND owner, Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(owner, error.what());
  } catch (...) {
    ShowException(owner, platform::Tr(app::text::kUnexpectedError).c_str());
  }
}

}  // namespace sweepling::ui::win32
