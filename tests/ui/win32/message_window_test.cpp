// The window that shows --help without a console: its text laid out into
// lines that each fit the room they are given, in every language.
#include "ui/win32/message_window.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "languages.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"
#include "ui/win32/layout.h"
#include "window_fixture.h"

namespace sweepling::ui {
namespace {

using win32::MessageLine;

// Six pixels a character.
int Narrow(const std::wstring& text) { return static_cast<int>(text.size()) * 6; }

std::vector<std::wstring> Texts(const std::vector<MessageLine>& lines) {
  std::vector<std::wstring> texts;
  for (const MessageLine& line : lines) texts.push_back(line.text);
  return texts;
}

TEST(Win32MessageLayout, ParagraphsWrapAtSpacesAndNothingIsCut) {
  struct Case {
    const wchar_t* text;
    int width;
    std::vector<std::wstring> lines;
  };
  const Case cases[] = {
      // Wrapped at the last space that fits, the spaces at the break dropped.
      {L"Empties your temporary folder now", 96, {L"Empties your", L"temporary folder", L"now"}},
      // A word wider than the whole width goes on a character at a time.
      {L"see C:\\Users\\Administrator\\Temp",
       60,
       {L"see", L"C:\\Users\\A", L"dministrat", L"or\\Temp"}},
      // Japanese writes no spaces: it breaks between any two characters.
      {L"\u4E00\u6642\u30D5\u30A9\u30EB\u30C0\u3092\u7A7A\u306B",
       24,
       {L"\u4E00\u6642\u30D5\u30A9", L"\u30EB\u30C0\u3092\u7A7A", L"\u306B"}},
      // An empty line stays one; the text's last line end adds none.
      {L"one\n\ntwo\n", 60, {L"one", L"two"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
    const std::vector<MessageLine> lines = win32::LayOutMessage(c.text, c.width, 12, Narrow);
    EXPECT_EQ(Texts(lines), c.lines);
    for (const MessageLine& line : lines) EXPECT_LE(line.x + Narrow(line.text), c.width);
  }
  const std::vector<MessageLine> spaced = win32::LayOutMessage(L"one\n\ntwo\n", 60, 12, Narrow);
  ASSERT_EQ(spaced.size(), 2u);
  EXPECT_EQ(spaced[1].row, 2) << "the empty line keeps its row";
}

TEST(Win32MessageLayout, RowsLineTheirTextsUpAfterTheWidestTerm) {
  // "-h, --help, /?" is 14 characters, 84 pixels: the texts start at 96.
  const std::vector<MessageLine> lines = win32::LayOutMessage(
      L"Usage: sweepling\n/Clean\tclear without a window, then exit\n-h, --help, /?\tshow this "
      L"text\n",
      240, 12, Narrow);
  const std::vector<MessageLine> expected = {
      {0, 0, L"Usage: sweepling"}, {0, 1, L"/Clean"},         {96, 1, L"clear without a window,"},
      {96, 2, L"then exit"},       {0, 3, L"-h, --help, /?"}, {96, 3, L"show this text"},
  };
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].x, expected[i].x) << i;
    EXPECT_EQ(lines[i].row, expected[i].row) << i;
    EXPECT_EQ(lines[i].text, expected[i].text) << i;
  }
  // Too narrow for two columns: each text goes below its term, indented.
  const std::vector<MessageLine> below =
      win32::LayOutMessage(L"-h, --help, /?\tshow this text", 120, 12, Narrow);
  ASSERT_GE(below.size(), 2u);
  EXPECT_EQ(below[1].x, 12);
  EXPECT_EQ(below[1].row, 1);
  for (const MessageLine& line : below) EXPECT_LE(line.x + Narrow(line.text), 120);
}

// The real --help text in the window, in every language and the message
// font the system gives: every line whole inside the window, in a font that
// has its letters, above its OK button, and the window inside the screen.
TEST(Win32MessageWindow, TheHelpTextFitsItsWindowInEveryLanguageInItsFont) {
  for (const std::string& language : test::ShippedLanguages()) {
    SCOPED_TRACE(language);
    const test::Speaking speaking(language);
    ASSERT_TRUE(speaking.loaded());
    const std::string text = app::UsageMessageText(app::UsagePlaces{}, true);
    HWND window = win32::CreateMessageWindow(text, false);
    ASSERT_NE(window, nullptr);
    const std::vector<MessageLine>* lines = win32::MessageLines(window);
    ASSERT_NE(lines, nullptr);
    ASSERT_GT(lines->size(), 20u);
    HWND ok = ::GetDlgItem(window, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(test::Text(ok), test::InCodePage(platform::Tr(app::text::kOk)));
    RECT client;
    ::GetClientRect(window, &client);
    RECT button;
    ::GetWindowRect(ok, &button);
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&button), 2);
    const RECT room = win32::MessageTextRect(window);
    const int height = win32::MessageLineHeight(window);
    HDC dc = ::GetDC(window);
    const HGDIOBJ old =
        ::SelectObject(dc, reinterpret_cast<HGDIOBJ>(::SendMessageW(ok, WM_GETFONT, 0, 0)));
    std::wstring shown;
    for (const MessageLine& line : *lines) {
      SIZE size{};
      ::GetTextExtentPoint32W(dc, line.text.data(), static_cast<int>(line.text.size()), &size);
      EXPECT_LE(room.left + line.x + size.cx, client.right) << "a line is cut";
      EXPECT_TRUE(win32::TextHasGlyphs(dc, line.text)) << "a letter the font lacks";
      EXPECT_LE(room.top + (line.row + 1) * height, button.top) << "a line under the button";
      shown += line.text;
    }
    ::SelectObject(dc, old);
    ::ReleaseDC(window, dc);
    // Nothing of the text is lost on the way: every word is in some line.
    const std::wstring wide = win32::FromUtf8(text);
    std::size_t letters = 0;
    for (const wchar_t c : wide) letters += c > L' ' ? 1 : 0;
    std::size_t kept = 0;
    for (const wchar_t c : shown) kept += c > L' ' ? 1 : 0;
    EXPECT_EQ(kept, letters);
    RECT frame;
    ::GetWindowRect(window, &frame);
    RECT work;
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    EXPECT_GE(frame.left, work.left);
    EXPECT_LE(frame.right, work.right);
    EXPECT_LE(frame.bottom, work.bottom);
    ::DestroyWindow(window);
  }
}

}  // namespace
}  // namespace sweepling::ui
