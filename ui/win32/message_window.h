#pragma once

// The window that shows the program's longer messages (--help without a
// console): the system's message box wraps a text into a box of its own
// width and may cut a wrapped line, so the text is laid out here, from the
// font it is painted in, into lines that each fit the width they are given.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace sweepling::ui::win32 {

// One line of a laid-out message, at `x` pixels from the text's left edge,
// on line `row` (from 0).
struct MessageLine {
  int x = 0;
  int row = 0;
  std::wstring text;
};

// `text` laid out `width` pixels wide at most. Each line of `text` is a
// paragraph, wrapped where a space is (and between the characters of the
// scripts that write none, and inside a word wider than the width); a line
// holding a tab is a row of two columns, its second column starting for
// every row at `gap` pixels after the widest first column and wrapped within
// it; an empty line stays an empty line. `width_of` measures a piece of a
// line in the font it is painted in.
std::vector<MessageLine> LayOutMessage(const std::wstring& text, int width, int gap,
                                       const std::function<int(const std::wstring&)>& width_of);

// The message window: `text` (UTF-8, else the ANSI code page) over an OK
// button, with the information or the error icon, sized to its text within
// the screen's work area. Create makes it hidden; Show makes it, shows it
// and returns when the user closed it.
HWND CreateMessageWindow(const std::string& text, bool error);
void ShowMessageWindow(const std::string& text, bool error);
// The lines a message window paints, and where in its client area (the
// lines' left edge, the first one's top, and the room they were laid out in).
const std::vector<MessageLine>* MessageLines(HWND window);
RECT MessageTextRect(HWND window);
// The height in pixels of one of its lines.
int MessageLineHeight(HWND window);

}  // namespace sweepling::ui::win32
