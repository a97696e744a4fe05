// The Win32 main window and log viewer in every shipped language: each
// caption is whole inside its control and drawn in a face that has its
// letters, no two controls overlap, and everything lies inside its page and
// its window. Named "InItsFont", these run in the classic prefix and again
// in one with the fonts of a new prefix (Win32DefaultFonts).
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/activity_log.h"
#include "app/program.h"
#include "languages.h"
#include "platform/translate.h"
#include "support/sandbox.h"
#include "ui/win32/controls.h"
#include "ui/win32/dlg_log.h"
#include "ui/win32/dlg_main.h"
#include "ui/win32/layout.h"
#include "ui/win32/resource.h"
#include "window_fixture.h"

namespace sweepling::ui {
namespace {

std::string ClassOf(HWND window) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return name;
}

std::vector<HWND> VisibleChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    if ((::GetWindowLongA(child, GWL_STYLE) & WS_VISIBLE) != 0) children.push_back(child);
  }
  return children;
}

std::string Describe(HWND control) {
  return ClassOf(control) + " " + std::to_string(::GetDlgCtrlID(control)) + " \"" +
         test::Text(control) + "\"";
}

// Whether the font `control` draws in has every letter of `text`.
bool DrawsEveryLetter(HWND control, const std::wstring& text) {
  HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HGDIOBJ>(::SendMessageW(control, WM_GETFONT, 0, 0));
  const HGDIOBJ old = ::SelectObject(dc, font != nullptr ? font : ::GetStockObject(SYSTEM_FONT));
  const bool all = win32::TextHasGlyphs(dc, text);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return all;
}

// The room a control leaves its caption beyond the text itself, as the
// system draws each kind: a check box's box and the space after it, a
// button's edges and focus frame, a group's caption inset from its frame.
int ChromeOf(HWND control) {
  const std::string name = ClassOf(control);
  if (name == "Static" || name == SWEEPLING_URL_CLASS) return 0;
  if (name != "Button") return -1;  // no caption of its own to fit
  switch (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
      return ::GetSystemMetrics(SM_CXMENUCHECK) + 4;
    case BS_GROUPBOX:
      return 12;
    default:
      return 6;
  }
}

// Every visible child of `parent` whole inside it, its caption whole inside
// it, in a face with its letters, and no two overlapping but a group box and
// what it frames, or the hours and the arrows that take their right border.
void ExpectPageFits(HWND parent, std::vector<HWND> children = {}) {
  RECT area;
  ::GetClientRect(parent, &area);
  if (children.empty()) children = VisibleChildren(parent);
  for (HWND child : children) {
    SCOPED_TRACE(Describe(child));
    const RECT rect = win32::RectIn(parent, child);
    EXPECT_GE(rect.left, area.left);
    EXPECT_GE(rect.top, area.top);
    EXPECT_LE(rect.right, area.right) << "past its parent's right edge";
    EXPECT_LE(rect.bottom, area.bottom) << "past its parent's bottom edge";
    const std::wstring caption = win32::WideWindowText(child);
    const int chrome = ChromeOf(child);
    const LONG style = ::GetWindowLongA(child, GWL_STYLE);
    if (caption.empty() || chrome < 0) continue;
    if (ClassOf(child) == "Static" &&
        ((style & SS_TYPEMASK) != SS_LEFT || (style & SS_ELLIPSISMASK) != 0)) {
      continue;  // an icon, or a value that shortens itself with an ellipsis
    }
    EXPECT_TRUE(DrawsEveryLetter(child, caption)) << "a letter the face lacks";
    RECT inside;
    ::GetClientRect(child, &inside);
    const SIZE text = win32::CaptionSize(child, (style & SS_NOPREFIX) == 0);
    EXPECT_LE(chrome + text.cx, inside.right) << "the caption is cut";
    EXPECT_LE(text.cy, inside.bottom) << "the caption is cut at the bottom";
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    for (std::size_t k = i + 1; k < children.size(); ++k) {
      HWND a = children[i];
      HWND b = children[k];
      const RECT ra = win32::RectIn(parent, a);
      const RECT rb = win32::RectIn(parent, b);
      RECT overlap;
      if (!::IntersectRect(&overlap, &ra, &rb)) continue;
      const auto is_group = [](HWND control) {
        return ClassOf(control) == "Button" &&
               (::GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
      };
      const auto frames = [&](HWND group, const RECT& outer, const RECT& inner) {
        RECT both;
        return is_group(group) && ::UnionRect(&both, &outer, &inner) && ::EqualRect(&both, &outer);
      };
      if (frames(a, ra, rb) || frames(b, rb, ra)) continue;
      const auto buddies = [](HWND arrows, HWND box) {
        return ClassOf(arrows) == UPDOWN_CLASSA &&
               reinterpret_cast<HWND>(::SendMessageA(arrows, UDM_GETBUDDY, 0, 0)) == box;
      };
      if (buddies(a, b) || buddies(b, a)) continue;
      ADD_FAILURE() << Describe(a) << " overlaps " << Describe(b);
    }
  }
}

class Win32Fit : public ::testing::TestWithParam<std::string> {
 protected:
  Win32Fit() : log_(sandbox_.path() + "\\sweepling.log") {}

  test::Sandbox sandbox_;
  app::ActivityLog log_;
  app::SettingsHooks no_settings_;
  test::RecordingHelp help_;
};

TEST_P(Win32Fit, TheMainWindowFitsItsCaptionsInItsFont) {
  const test::Speaking language(GetParam());
  ASSERT_TRUE(language.loaded());
  TDlgMain window(app::ShellServices{no_settings_, log_}, help_);
  window.Show();
  test::Pump(window.Handle());
  EXPECT_EQ(test::Text(window.Item(IDC_CHK_KEEP_RECENT)),
            test::InCodePage(platform::Tr(app::text::kKeepRecent)))
      << "the captions come from the source texts";
  // The Clear button holds its other caption too.
  for (const bool running : {true, false}) {
    window.SetClearRunning(running);
    for (int page = 0; page < 3; ++page) {
      SCOPED_TRACE("page " + std::to_string(page));
      ExpectPageFits(window.Page(page));
    }
  }
  // The hours box holds its widest value beside its arrows.
  HWND hours = window.Item(IDC_EDT_KEEP_HOURS);
  Options shown = window.ShownOptions();
  shown.keep_hours = 8760;
  window.ShowOptions(shown);
  RECT inside;
  ::GetClientRect(hours, &inside);
  ::MapWindowPoints(hours, window.Page(1), reinterpret_cast<POINT*>(&inside), 2);
  const RECT arrows = win32::RectIn(window.Page(1), window.Item(IDC_UPD_KEEP_HOURS));
  const auto margins = static_cast<DWORD>(::SendMessageA(hours, EM_GETMARGINS, 0, 0));
  EXPECT_LE(win32::TextWidth(hours, std::string("8760")) + LOWORD(margins) + HIWORD(margins),
            std::min(inside.right, arrows.left) - inside.left);

  // The tabs: each caption inside its tab, the tabs on one row inside the
  // tab control; the pages inside its display area.
  HWND tabs = window.Item(IDC_PAGE_MAIN);
  RECT control;
  ::GetClientRect(tabs, &control);
  EXPECT_EQ(::SendMessageA(tabs, TCM_GETROWCOUNT, 0, 0), 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("tab " + std::to_string(i));
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    ::SendMessageW(tabs, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::wstring(text), win32::FromUtf8(platform::Tr(i == 0   ? app::text::kTabClear
                                                               : i == 1 ? app::text::kTabOptions
                                                                        : app::text::kTabAbout)));
    RECT tab;
    ::SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&tab));
    EXPECT_LE(win32::TextWidth(tabs, std::wstring(text)), tab.right - tab.left);
    EXPECT_LE(tab.right, control.right);
    RECT display = control;
    ::SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
    ::MapWindowPoints(tabs, window.Handle(), reinterpret_cast<POINT*>(&display), 2);
    const RECT page = win32::RectIn(window.Handle(), window.Page(i));
    RECT both;
    ::UnionRect(&both, &display, &page);
    EXPECT_TRUE(::EqualRect(&both, &display)) << "the page lies inside the tabs' display area";
  }
  // Below the panel: the buttons whole and apart, inside the window.
  SCOPED_TRACE("the window");
  ExpectPageFits(window.Handle(), {window.Item(IDC_PNL_MAIN), window.Item(IDC_BTN_LOG),
                                   window.Item(IDC_BTN_EXIT), window.Item(IDC_BTN_HELP)});
  ::SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
}

TEST_P(Win32Fit, TheLogViewerFitsItsCaptionsInItsFont) {
  const test::Speaking language(GetParam());
  ASSERT_TRUE(language.loaded());
  TDlgMain window(app::ShellServices{no_settings_, log_}, help_);
  const std::string caption = test::InCodePage(platform::Tr(app::text::kLogTitle));
  bool seen = false;
  test::WhileModal(
      caption.c_str(), window.Handle(),
      [&](HWND viewer) {
        seen = true;
        ExpectPageFits(viewer,
                       {::GetDlgItem(viewer, IDC_LOG_PNL_MAIN), ::GetDlgItem(viewer, IDOK),
                        ::GetDlgItem(viewer, IDCANCEL), ::GetDlgItem(viewer, IDC_LOG_BTN_HELP)});
        // The list and "Clear &Log" lie on the panel.
        ExpectPageFits(viewer, {::GetDlgItem(viewer, IDC_LOG_LV_MAIN),
                                ::GetDlgItem(viewer, IDC_LOG_BTN_CLEAR)});
        const RECT panel = win32::RectIn(viewer, ::GetDlgItem(viewer, IDC_LOG_PNL_MAIN));
        for (const int id : {IDC_LOG_LV_MAIN, IDC_LOG_BTN_CLEAR}) {
          RECT rect = win32::RectIn(viewer, ::GetDlgItem(viewer, id));
          RECT both;
          ::UnionRect(&both, &rect, &panel);
          EXPECT_TRUE(::EqualRect(&both, &panel)) << "control " << id << " leaves the panel";
        }
        HWND list = ::GetDlgItem(viewer, IDC_LOG_LV_MAIN);
        for (int column = 0; column < 2; ++column) {
          SCOPED_TRACE("column " + std::to_string(column));
          const std::string header =
              platform::Tr(column == 0 ? app::text::kDateTime : app::text::kDetails);
          const std::wstring wide = win32::FromUtf8(header);
          const auto need =
              ::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(wide.c_str()));
          EXPECT_LT(need, ::SendMessageA(list, LVM_GETCOLUMNWIDTH, column, 0));
        }
        ::PostMessageA(viewer, WM_COMMAND, IDCANCEL, 0);
      },
      [&] {
        TDlgLog viewer(log_.LogFileName(), help_, "");
        viewer.ShowModal(window.Handle(), {});
      });
  EXPECT_TRUE(seen) << "the viewer did not appear";
  ::SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
}

// How many pixels of `control` differ from the face colour, inside `inset`
// pixels of its edges, once it is painted at `width`.
int InkAt(HWND control, int width, int inset) {
  RECT rect;
  ::GetClientRect(control, &rect);
  ::SetWindowPos(control, nullptr, 0, 0, width, rect.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ::RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  test::Pump();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  HDC dc = ::GetDC(control);
  int ink = 0;
  for (int x = inset; x < width - inset; ++x) {
    for (int y = inset; y < rect.bottom - inset; ++y) {
      if (::GetPixel(dc, x, y) != face) ++ink;
    }
  }
  ::ReleaseDC(control, dc);
  return ink;
}

// What the system paints of each caption is whole at the width the layout
// gave it: painted again with room to spare, no more of it shows. (A check
// box measured wide enough by its caption's extent still had the end of its
// caption cut: Wine starts the caption further from the box than it.)
TEST_P(Win32Fit, EveryCaptionIsPaintedWholeInItsFont) {
  const test::Speaking language(GetParam());
  ASSERT_TRUE(language.loaded());
  TDlgMain window(app::ShellServices{no_settings_, log_}, help_);
  window.Show();
  test::Pump(window.Handle());
  for (int page = 0; page < 3; ++page) {
    ::SendMessageA(window.Item(IDC_PAGE_MAIN), TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
    for (int i = 0; i < 3; ++i) ::ShowWindow(window.Page(i), i == page ? SW_SHOWNA : SW_HIDE);
    // No focus frame, which would grow with the control.
    ::SetFocus(window.Item(IDC_PAGE_MAIN));
    for (HWND child : VisibleChildren(window.Page(page))) {
      const LONG style = ::GetWindowLongA(child, GWL_STYLE);
      const std::string name = ClassOf(child);
      const bool check = name == "Button" && ((style & BS_TYPEMASK) == BS_AUTOCHECKBOX);
      const bool button = name == "Button" && (style & BS_TYPEMASK) == BS_PUSHBUTTON;
      const bool label =
          name == "Static" && (style & SS_TYPEMASK) == SS_LEFT && (style & SS_ELLIPSISMASK) == 0;
      if ((!check && !button && !label) || win32::WideWindowText(child).empty()) continue;
      SCOPED_TRACE(Describe(child));
      RECT rect;
      ::GetClientRect(child, &rect);
      // A push button's frame grows with it: only its inside counts.
      const int inset = button ? 4 : 0;
      InkAt(child, rect.right, inset);  // the page's first paint settled
      const int laid_out = InkAt(child, rect.right, inset);
      const int roomy = InkAt(child, rect.right + 40, inset);
      InkAt(child, rect.right, inset);
      EXPECT_GT(laid_out, 0) << "nothing painted";
      EXPECT_EQ(laid_out, roomy) << "the caption is cut where it was laid out";
    }
  }
  ::SendMessageA(window.Handle(), WM_CLOSE, 0, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Win32Fit, ::testing::ValuesIn(test::ShippedLanguages()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                           return param.param;
                         });

}  // namespace
}  // namespace sweepling::ui
