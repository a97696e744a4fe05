#include "ui/win32/dlg_main.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/catalog.h"
#include "app/help_file.h"
#include "app/preview.h"
#include "app/program.h"
#include "ui/win32/dlg_log.h"
#include "ui/win32/resource.h"

namespace sweepling::ui {

namespace {

// Posted when the window is first shown, so that FormShow sets the focus
// after the activation that would otherwise put it back on the first
// control.
constexpr UINT kFormShowMessage = WM_APP + 1;
// The timer that follows a clear or a scan off the window's thread.
constexpr UINT_PTR kPollTimer = 1;
constexpr int kPageIds[3] = {IDD_PAGE_CLEAR, IDD_PAGE_OPTIONS, IDD_PAGE_ABOUT};
constexpr const char* kPageCaptions[3] = {"Clear", "Options", "About"};

struct HelpContext {
  int id;
  DWORD context;
};
constexpr HelpContext kHelpContexts[] = {
    {IDC_BTN_CLEAR, HELP_MAIN_CLEAR},
    {IDC_BTN_LOG, HELP_MAIN_LOG},
    {IDC_BTN_EXIT, HELP_MAIN_EXIT},
    {IDC_BTN_HELP, HELP_MAIN_HELP},
    {IDC_CHK_STARTUP, HELP_MAIN_STARTUP},
    {IDC_CHK_LOG, HELP_MAIN_LOG_RESULTS},
    {IDC_CHK_KEEP_RECENT, HELP_MAIN_KEEP_RECENT},
    {IDC_EDT_KEEP_HOURS, HELP_MAIN_KEEP_HOURS},
    {IDC_UPD_KEEP_HOURS, HELP_MAIN_KEEP_HOURS},
    {IDC_LBL_KEEP_HOURS, HELP_MAIN_KEEP_HOURS},
    {IDC_PROGRESS_BAR, HELP_MAIN_PROGRESS},
};

HINSTANCE Instance() { return ::GetModuleHandleA(nullptr); }

bool Checked(HWND box) { return ::SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND box, bool checked) {
  ::SendMessageA(box, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The hours as the edit box shows them. The box takes digits only, but may
// be empty or hold 0 or 9999: the text as a number, brought into the range;
// no number at all reads as the default.
std::uint32_t HoursShown(HWND edit) {
  char text[16] = {};
  ::GetWindowTextA(edit, text, sizeof text);
  std::uint32_t hours = 0;
  bool digits = false;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') continue;  // a grouping mark the user typed
    digits = true;
    hours = std::min<std::uint32_t>(hours * 10 + static_cast<std::uint32_t>(*c - '0'), 100000);
  }
  if (!digits) return kDefaultKeepHours;
  return std::clamp(hours, kMinKeepHours, kMaxKeepHours);
}

// Every plain label of a page takes the size of its text.
// The tip tool of a label, as the tip control knows it: by the label's
// window, in its parent.
TOOLINFOA TipOf(HWND label) {
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  tool.hwnd = ::GetParent(label);
  tool.uId = reinterpret_cast<UINT_PTR>(label);
  return tool;
}

BOOL CALLBACK FitStaticLabel(HWND child, LPARAM) {
  // The result keeps its two lines.
  if (::GetDlgCtrlID(child) == IDC_LBL_RESULT) return TRUE;
  char name[16] = {};
  ::GetClassNameA(child, name, sizeof name);
  if (lstrcmpiA(name, "Static") == 0 &&
      (::GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT) {
    win32::FitLabel(child);
  }
  return TRUE;
}

}  // namespace

void TDlgMain::BarProgress::ShowPosition(std::int32_t position) {
  ::SendMessageA(owner_.ProgressBar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
}

void TDlgMain::BarProgress::Repaint() { ::UpdateWindow(owner_.ProgressBar); }

TDlgMain::TDlgMain(const app::ShellServices& services, win32::HelpChannel& help)
    : shell_(*this, services), services_(services), help_(help), progress_(*this) {
  if (!win32::RegisterControls())
    throw std::runtime_error("The window classes could not be registered.");
  const HWND window = ::CreateDialogParamA(Instance(), MAKEINTRESOURCEA(IDD_MAIN), nullptr,
                                           DialogProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr || !built_) {
    if (window != nullptr) ::DestroyWindow(window);
    throw std::runtime_error("The main window could not be created.");
  }
}

TDlgMain::~TDlgMain() {
  if (window_ != nullptr) ::DestroyWindow(window_);
}

HWND TDlgMain::Item(int id) const {
  if (window_ == nullptr) return nullptr;
  if (HWND item = ::GetDlgItem(window_, id); item != nullptr) return item;
  for (HWND page : pages_) {
    if (HWND item = page != nullptr ? ::GetDlgItem(page, id) : nullptr; item != nullptr)
      return item;
  }
  return nullptr;
}

HWND TDlgMain::Page(int index) const { return index >= 0 && index < 3 ? pages_[index] : nullptr; }

void TDlgMain::Show() {
  if (window_ != nullptr) ::ShowWindow(window_, SW_SHOW);
}

std::int32_t TDlgMain::ProgressPosition() const {
  return static_cast<std::int32_t>(::SendMessageA(ProgressBar, PBM_GETPOS, 0, 0));
}

// The dialog procedures.

INT_PTR CALLBACK TDlgMain::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    auto* self = reinterpret_cast<TDlgMain*>(lparam);
    ::SetWindowLongPtrA(window, DWLP_USER, lparam);
    self->OnInitDialog(window);
    return FALSE;  // FormShow places the focus
  }
  auto* self = reinterpret_cast<TDlgMain*>(::GetWindowLongPtrA(window, DWLP_USER));
  if (self == nullptr) return FALSE;
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(window, DWLP_USER, 0);
    self->window_ = nullptr;
    std::fill(std::begin(self->pages_), std::end(self->pages_), nullptr);
    return FALSE;
  }
  return self->OnMessage(message, wparam, lparam);
}

INT_PTR CALLBACK TDlgMain::PageProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_INITDIALOG:
      return FALSE;
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_HELP:
      // The pages are part of the main window: its handlers answer.
      ::SetWindowLongPtrA(window, DWLP_MSGRESULT,
                          ::SendMessageA(::GetParent(window), message, wparam, lparam));
      return TRUE;
    default:
      return FALSE;
  }
}

INT_PTR TDlgMain::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(LOWORD(wparam), HIWORD(wparam));
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_TAB || item->hwndItem != PageMain) return FALSE;
      DrawTab(*item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->hwndFrom == PageMain && header->code == TCN_SELCHANGE) {
        ShowPage(static_cast<int>(::SendMessageA(PageMain, TCM_GETCURSEL, 0, 0)));
      }
      return TRUE;
    }
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      if (info->iContextType == HELPINFO_WINDOW) {
        const auto control = static_cast<HWND>(info->hItemHandle);
        win32::Guarded(window_, [&] { win32::ShowHelpPopup(help_, window_, help_file_, control); });
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      // The caption's help button: the same mode as Shift+F1.
      if ((wparam & 0xFFF0) == SC_CONTEXTHELP && whats_this_ != nullptr) {
        whats_this_->Enter();
        ::SetWindowLongPtrA(window_, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      return FALSE;
    case WM_CAPTURECHANGED:
      if (whats_this_ != nullptr) whats_this_->CaptureLost(reinterpret_cast<HWND>(lparam));
      return FALSE;
    case WM_NEXTDLGCTL:
      // The dialog manager asks this for Tab and Shift+Tab; with Ctrl held
      // they turn the pages instead, wherever the focus is, as in the
      // system's own tabbed dialogs.
      if (lparam == 0 && ::GetKeyState(VK_CONTROL) < 0) {
        if (!shell_.Clearing()) TurnPage(wparam == 0);  // the other pages wait for the clear
        ::SetWindowLongPtrA(window_, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      return FALSE;
    case WM_SHOWWINDOW:
      if (wparam != FALSE && !shown_once_) {
        shown_once_ = true;
        ::PostMessageA(window_, kFormShowMessage, 0, 0);
      }
      return FALSE;
    case kFormShowMessage:
      win32::Guarded(window_, [this] { FormShow(); });
      return TRUE;
    case WM_SETTINGCHANGE:
      // The user's number separators may have changed with the settings.
      win32::Guarded(window_, [this] { shell_.ReadSeparators(); });
      return FALSE;
    case WM_TIMER:
      if (wparam == kPollTimer) win32::Guarded(window_, [this] { FollowShell(); });
      return TRUE;
    case WM_ACTIVATEAPP:
      // Back to the front after another program had the focus: the folder
      // may have changed meanwhile.
      if (wparam == FALSE) {
        was_inactive_ = true;
      } else if (std::exchange(was_inactive_, false)) {
        win32::Guarded(window_, [this] { Rescan(); });
      }
      return FALSE;
    case WM_CLOSE:
      // "E&xit" and the system menu: a clear that runs stops first (what it
      // removed is logged), then the close sequence, then the window goes
      // and with it the program.
      win32::Guarded(window_, [this] {
        ::KillTimer(window_, kPollTimer);
        polling_ = false;
        shell_.StopAndWait();
      });
      win32::Guarded(window_, [this] { FormClose(); });
      ::DestroyWindow(window_);
      return TRUE;
    default:
      return FALSE;
  }
}

void TDlgMain::OnCommand(int id, int code) {
  if (code != BN_CLICKED) return;
  switch (id) {
    case IDCANCEL:
      // Esc: no cancel button, but during a clear it stops it as "&Stop" does.
      if (shell_.Clearing()) win32::Guarded(window_, [this] { BtnClearClick(); });
      break;
    case IDC_CHK_STARTUP:
      if (!Checked(ChkStartup)) startup_unticked_ = true;
      break;
    case IDC_CHK_KEEP_RECENT:
      FollowKeepRecent();
      break;
    case IDC_BTN_CLEAR:
      win32::Guarded(window_, [this] { BtnClearClick(); });
      break;
    case IDC_BTN_EXIT:
      win32::Guarded(window_, [this] { BtnExitClick(); });
      break;
    case IDC_BTN_HELP:
      win32::Guarded(window_, [this] { BtnHelpClick(); });
      break;
    case IDC_BTN_LOG:
      win32::Guarded(window_, [this] { BtnLogClick(); });
      break;
    default:
      break;  // IDOK (Enter): no default button
  }
}

void TDlgMain::OnInitDialog(HWND window) {
  window_ = window;
  whats_this_ = std::make_unique<win32::WhatsThis>(window_, [this](HWND control) {
    win32::Guarded(window_, [&] { win32::ShowHelpPopup(help_, window_, help_file_, control); });
  });
  PageMain = ::GetDlgItem(window_, IDC_PAGE_MAIN);
  BtnLog = ::GetDlgItem(window_, IDC_BTN_LOG);
  BtnExit = ::GetDlgItem(window_, IDC_BTN_EXIT);
  for (int i = 0; i < 3; ++i) {
    pages_[i] =
        ::CreateDialogParamA(Instance(), MAKEINTRESOURCEA(kPageIds[i]), window_, PageProc, 0);
    if (pages_[i] == nullptr) return;  // built_ stays false
  }
  BuildPages();
  PrepareControls();
  built_ = true;
  win32::Guarded(window_, [this] { FormCreate(); });
}

void TDlgMain::BuildPages() {
  for (int i = 0; i < 3; ++i) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kPageCaptions[i]);
    ::SendMessageA(PageMain, TCM_INSERTITEMA, static_cast<WPARAM>(i),
                   reinterpret_cast<LPARAM>(&item));
  }
  // Each page fills the tab control's display area and lies above it and
  // above the buttons: first in the tab order after the tab control, which
  // sits at the bottom with the panel.
  RECT area;
  ::GetClientRect(PageMain, &area);
  ::SendMessageA(PageMain, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  ::MapWindowPoints(PageMain, window_, reinterpret_cast<POINT*>(&area), 2);
  for (HWND page : pages_) {
    ::SetWindowPos(page, HWND_TOP, area.left, area.top, area.right - area.left,
                   area.bottom - area.top, SWP_NOACTIVATE);
  }
  // The "About" page's links come after "&Help" in the tab order: its page
  // goes just above the tab control, below the buttons (it has no other tab
  // stop, so Tab on it runs tab control, buttons, links). "&Help" lies
  // just above the tab control.
  ::SetWindowPos(pages_[2], ::GetDlgItem(window_, IDC_BTN_HELP), 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ::SendMessageA(PageMain, TCM_SETCURSEL, 0, 0);
  ShowPage(0);
}

void TDlgMain::PrepareControls() {
  LblTempData = Item(IDC_LBL_TEMP_DATA);
  LblContentsData = Item(IDC_LBL_CONTENTS_DATA);
  LblSpaceData = Item(IDC_LBL_SPACE_DATA);
  BtnClear = Item(IDC_BTN_CLEAR);
  ProgressBar = Item(IDC_PROGRESS_BAR);
  LblResult = Item(IDC_LBL_RESULT);
  ChkStartup = Item(IDC_CHK_STARTUP);
  ChkLog = Item(IDC_CHK_LOG);
  ChkKeepRecent = Item(IDC_CHK_KEEP_RECENT);
  EdtKeepHours = Item(IDC_EDT_KEEP_HOURS);
  UpdKeepHours = Item(IDC_UPD_KEEP_HOURS);
  ::SendMessageA(EdtKeepHours, EM_LIMITTEXT, 4, 0);  // 8760 at most
  ::SendMessageA(UpdKeepHours, UDM_SETRANGE32, kMinKeepHours, kMaxKeepHours);
  ::SendMessageA(UpdKeepHours, UDM_SETPOS32, 0, kDefaultKeepHours);
  FollowKeepRecent();
  // A screen reader names each value after its caption and the bar after
  // the hidden caption before it (the template's order does that on its
  // own for the bar).
  names_.Name(LblTempData, "Temp Folder");
  names_.Name(LblContentsData, "Contains");
  names_.Name(LblSpaceData, "Disk Space");
  names_.Name(ProgressBar, "Clear progress");

  // The tips that show a statistics value whole while its label shortens it.
  tips_ = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                            WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr, Instance(), nullptr);
  if (tips_ != nullptr) {
    // A tip as wide as the screen at most, on as many lines as it needs.
    ::SendMessageA(tips_, TTM_SETMAXTIPWIDTH, 0, ::GetSystemMetrics(SM_CXSCREEN));
    for (HWND label : {LblTempData, LblContentsData, LblSpaceData, LblResult}) {
      TOOLINFOA tool = TipOf(label);
      tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      tool.lpszText = const_cast<char*>("");
      ::SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
    }
  }

  for (const HelpContext& each : kHelpContexts)
    ::SetWindowContextHelpId(Item(each.id), each.context);

  ::SendMessageA(ProgressBar, PBM_SETRANGE32, 0, 100);
  ::SendMessageA(ProgressBar, PBM_SETPOS, 0, 0);
  progress_.SetMaximum(100);

  // The program's icon in the caption and on the "About" page.
  icon_large_ = win32::ProgramIcon(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
  icon_small_ =
      win32::ProgramIcon(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
  if (icon_large_ != nullptr)
    ::SendMessageA(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon_large_));
  if (icon_small_ != nullptr)
    ::SendMessageA(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon_small_));
  // The "About" page's icon as large as its square of the template in the
  // dialog's font allows: the icon's 32 pixel image at 8 points and 96 dots
  // per inch, its 48 pixel one where a larger font or scaling gives room.
  RECT square{0, 0, 21, 20};
  ::MapDialogRect(pages_[2], &square);
  const int side = std::min(square.right, square.bottom) >= 48 ? 48 : 32;
  if (HICON about = win32::ProgramIcon(side, side); about != nullptr) {
    ::SendMessageA(Item(IDC_IMG_ICON), STM_SETICON, reinterpret_cast<WPARAM>(about), 0);
  }

  // "Sweepling 1.0" in Arial 12 point, bold italic.
  if (HDC screen = ::GetDC(window_); screen != nullptr) {
    const int height = -::MulDiv(12, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    ::ReleaseDC(window_, screen);
    title_font_.Reset(::CreateFontA(height, 0, 0, 0, FW_BOLD, TRUE, FALSE, FALSE, ANSI_CHARSET,
                                    OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                    DEFAULT_PITCH | FF_SWISS, "Arial"));
    if (title_font_.get() != nullptr) {
      ::SendMessageA(Item(IDC_LBL_APP_TITLE), WM_SETFONT,
                     reinterpret_cast<WPARAM>(title_font_.get()), FALSE);
    }
  }
  // The sign is written from UTF-8 whatever the ANSI code page is (the
  // program's manifest asks for UTF-8, which older systems do not give).
  const std::string copyright = app::kCopyrightUtf8;
  std::wstring wide_copyright(copyright.size(), L'\0');
  wide_copyright.resize(static_cast<std::size_t>(
      ::MultiByteToWideChar(CP_UTF8, 0, copyright.data(), static_cast<int>(copyright.size()),
                            wide_copyright.data(), static_cast<int>(wide_copyright.size()))));
  ::SetWindowTextW(Item(IDC_LBL_COPYRIGHT), wide_copyright.c_str());

  win32::SetUrlAddress(Item(IDC_URL_WEB), app::kWebAddress);
  win32::SetUrlAddress(Item(IDC_URL_MAIL), std::string("mailto:") + app::kMailAddress);
  PlaceLinks();

  for (HWND each : pages_) ::EnumChildWindows(each, FitStaticLabel, 0);
  // The title's 12 points grow with the display's scaling faster than the
  // template's rows of the dialog font: where the title has become taller
  // than its row (150 %, 200 %), the copyright line moves down below it.
  RECT title;
  RECT copyright_rect;
  ::GetWindowRect(Item(IDC_LBL_APP_TITLE), &title);
  ::GetWindowRect(Item(IDC_LBL_COPYRIGHT), &copyright_rect);
  ::MapWindowPoints(nullptr, pages_[2], reinterpret_cast<POINT*>(&title), 2);
  ::MapWindowPoints(nullptr, pages_[2], reinterpret_cast<POINT*>(&copyright_rect), 2);
  if (copyright_rect.top < title.bottom) {
    ::SetWindowPos(Item(IDC_LBL_COPYRIGHT), nullptr, copyright_rect.left, title.bottom, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void TDlgMain::PlaceLinks() {
  HWND page = pages_[2];
  // The template's grid: the margin, the first row's top, the links' column
  // and the space between rows. A link may run to the page's right edge,
  // which has no frame.
  RECT grid{4, 32, 53, 3};
  ::MapDialogRect(page, &grid);
  RECT area;
  ::GetClientRect(page, &area);
  const int right = area.right;
  const auto height = [](HWND control) {
    RECT rect;
    ::GetClientRect(control, &rect);
    return rect.bottom;
  };
  const auto width = [](HWND control) {
    RECT rect;
    ::GetClientRect(control, &rect);
    return rect.right;
  };
  const auto move = [](HWND control, int x, int y) {
    ::SetWindowPos(control, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  };
  // Each link's captions, the first that fits taken: a web address too long
  // shows its host alone.
  struct Row {
    int caption;
    int link;
    std::vector<std::string> texts;
  };
  const Row rows[] = {{IDC_LBL_WEB,
                       IDC_URL_WEB,
                       {app::WebCaption(app::kWebAddress), app::WebHost(app::kWebAddress)}},
                      {IDC_LBL_MAIL, IDC_URL_MAIL, {app::kMailAddress}}};
  int top = grid.top;
  for (const Row& row : rows) {
    HWND caption = Item(row.caption);
    HWND link = Item(row.link);
    win32::FitLabel(caption);
    move(caption, grid.left, top);
    const int beside = std::max<int>(grid.right, grid.left + width(caption) + grid.bottom);
    // Beside the caption if one of the texts fits there, else on the line
    // below it, from the margin.
    bool placed = false;
    for (const int x : {beside, static_cast<int>(grid.left)}) {
      if (x != beside) top += height(caption) + grid.bottom;
      for (const std::string& text : row.texts) {
        win32::SetLabelText(link, text);
        if (x + width(link) <= right) {
          move(link, x, top);
          placed = true;
          break;
        }
      }
      if (placed) break;
    }
    if (!placed) move(link, grid.left, top);  // as much of the shortest as the page shows
    top += std::max(height(caption), height(link)) + grid.bottom;
  }
}

void TDlgMain::DrawTab(const DRAWITEMSTRUCT& item) const {
  if (item.itemID >= 3) return;
  // The tab control draws each tab's edges; its caption goes here, in the
  // system's grey while the tabs are disabled (a clear runs), which the
  // control itself does not show.
  RECT rect = item.rcItem;
  ::FillRect(item.hDC, &rect, ::GetSysColorBrush(COLOR_BTNFACE));
  const bool enabled = ::IsWindowEnabled(PageMain) != FALSE;
  const int mode = ::SetBkMode(item.hDC, TRANSPARENT);
  const COLORREF colour =
      ::SetTextColor(item.hDC, ::GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  const auto font = reinterpret_cast<HFONT>(::SendMessageA(PageMain, WM_GETFONT, 0, 0));
  const HGDIOBJ old_font = font != nullptr ? ::SelectObject(item.hDC, font) : nullptr;
  // The selected tab stands a little higher, as the control draws it.
  if ((item.itemState & ODS_SELECTED) != 0) ::OffsetRect(&rect, 0, -1);
  ::DrawTextA(item.hDC, kPageCaptions[item.itemID], -1, &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (old_font != nullptr) ::SelectObject(item.hDC, old_font);
  ::SetTextColor(item.hDC, colour);
  ::SetBkMode(item.hDC, mode);
}

void TDlgMain::ShowPage(int index) {
  for (int i = 0; i < 3; ++i) ::ShowWindow(pages_[i], i == index ? SW_SHOWNA : SW_HIDE);
}

void TDlgMain::TurnPage(bool forward) {
  const int count = static_cast<int>(::SendMessageA(PageMain, TCM_GETITEMCOUNT, 0, 0));
  if (count <= 0) return;
  const int current = static_cast<int>(::SendMessageA(PageMain, TCM_GETCURSEL, 0, 0));
  const int next = (current + (forward ? 1 : count - 1)) % count;
  HWND focus = ::GetFocus();
  const bool on_page =
      current >= 0 && current < 3 && focus != nullptr && ::IsChild(pages_[current], focus) != FALSE;
  ::SendMessageA(PageMain, TCM_SETCURSEL, static_cast<WPARAM>(next), 0);
  ShowPage(next);
  // A control of the page just hidden cannot keep the keyboard: the tabs take it.
  if (on_page) ::SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(PageMain), TRUE);
}

void TDlgMain::FollowKeepRecent() {
  const BOOL on = Checked(ChkKeepRecent) ? TRUE : FALSE;
  for (HWND control : {EdtKeepHours, UpdKeepHours, Item(IDC_LBL_KEEP_HOURS)})
    ::EnableWindow(control, on);
}

// MainControls.

void TDlgMain::SetTempText(const std::string& text) {
  temp_text_ = text;
  // One line, whole, for the eye and for a screen reader.
  SetValue(LblTempData, app::TempCaption(text, ::GetACP() == CP_UTF8));
}

void TDlgMain::SetTempProblem(const std::string& problem) {
  // Why the folder reads as empty, in the tip, for a screen reader (the
  // sentence quotes the folder itself) and on the page.
  const bool utf8 = ::GetACP() == CP_UTF8;
  problem_ = problem.empty() ? std::string() : app::OneLineText(problem, utf8);
  SetValue(LblTempData, app::TempCaption(temp_text_, utf8), problem_);
  ShowResult();
}

void TDlgMain::SetResultText(const std::string& text) {
  result_ = text;
  ShowResult();
}

void TDlgMain::ShowResult() {
  std::string text = problem_.empty() ? result_ : problem_;
  // A screen reader reads the label by its text, and hears it change.
  ::SetWindowTextA(LblResult, text.c_str());
  if (tips_ == nullptr) return;
  // Whole in the tip where its two lines do not hold it.
  RECT room;
  ::GetClientRect(LblResult, &room);
  RECT need = room;
  if (HDC dc = ::GetDC(LblResult); dc != nullptr) {
    const auto font = reinterpret_cast<HFONT>(::SendMessageA(LblResult, WM_GETFONT, 0, 0));
    const HGDIOBJ old_font = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    ::DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &need,
                DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    if (old_font != nullptr) ::SelectObject(dc, old_font);
    ::ReleaseDC(LblResult, dc);
  }
  if (need.bottom <= room.bottom && need.right <= room.right) text.clear();
  TOOLINFOA tool = TipOf(LblResult);
  tool.lpszText = text.data();
  ::SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

void TDlgMain::SetClearRunning(bool running) {
  ::SetWindowTextA(BtnClear, running ? "&Stop" : "&Clear");
  if (running) ::EnableWindow(BtnClear, TRUE);
  ::EnableWindow(BtnLog, !running && log_was_enabled_ ? TRUE : FALSE);
  for (HWND control : {BtnExit, Item(IDC_BTN_HELP), PageMain})
    ::EnableWindow(control, running ? FALSE : TRUE);
  ::InvalidateRect(PageMain, nullptr, TRUE);  // the tabs drawn greyed, or again in colour
}

void TDlgMain::ShowProgress(std::uint64_t met) { progress_.ShowMet(met); }

void TDlgMain::SetContentsText(const std::string& text) { SetValue(LblContentsData, text); }

void TDlgMain::SetSpaceText(const std::string& text) { SetValue(LblSpaceData, text); }

// A statistics value: shown whole where it fits, shortened with an ellipsis
// where it does not (the whole text then in its tip); a screen reader reads
// the whole text either way. A note takes the tip's and the reader's place.
void TDlgMain::SetValue(HWND label, const std::string& text, const std::string& note) {
  win32::SetLabelText(label, text);
  names_.Describe(label, note.empty() ? text : note);
  if (tips_ == nullptr) return;
  RECT room;
  ::GetClientRect(label, &room);
  std::string tip = !note.empty()                                ? note
                    : win32::TextWidth(label, text) > room.right ? text
                                                                 : std::string();
  TOOLINFOA tool = TipOf(label);
  tool.lpszText = tip.data();
  ::SendMessageA(tips_, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string TDlgMain::TipText(HWND label) const {
  if (tips_ == nullptr) return {};
  // A tool's text comes back in the caller's buffer, of the size given.
  char text[4096] = {};
  TOOLINFOA tool = TipOf(label);
  tool.lpszText = text;
  ::SendMessageA(tips_, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&tool));
  return text;
}

void TDlgMain::SetProgressMax(std::int64_t files) {
  progress_.SetMaximum(files);
  // An empty range would draw nothing sensible.
  ::SendMessageA(ProgressBar, PBM_SETRANGE32, 0, app::BarProgress::BarRange(files));
}

// A button disabled while it holds the focus takes it away from every control
// (nothing shows it, and Tab would start from nowhere), so the focus goes on
// to "E&xit" first, as the dialog manager gives it, with its focus frame.
void TDlgMain::SetClearEnabled(bool enabled) {
  if (!enabled && ::GetFocus() == BtnClear && ::IsWindowEnabled(BtnExit) != FALSE)
    ::SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(BtnExit), TRUE);
  ::EnableWindow(BtnClear, enabled ? TRUE : FALSE);
}
bool TDlgMain::IsClearEnabled() const { return ::IsWindowEnabled(BtnClear) != FALSE; }
Options TDlgMain::ShownOptions() const {
  Options options;
  options.run_at_startup = Checked(ChkStartup);
  options.log_results = Checked(ChkLog);
  options.keep_recent = Checked(ChkKeepRecent);
  options.keep_hours = HoursShown(EdtKeepHours);
  return options;
}
void TDlgMain::ShowOptions(const Options& options) {
  SetChecked(ChkStartup, options.run_at_startup);
  SetChecked(ChkLog, options.log_results);
  SetChecked(ChkKeepRecent, options.keep_recent);
  FollowKeepRecent();  // BM_SETCHECK sends no BN_CLICKED
  ::SendMessageA(UpdKeepHours, UDM_SETPOS32, 0,
                 std::clamp(options.keep_hours, kMinKeepHours, kMaxKeepHours));
}
void TDlgMain::SetLogEnabled(bool enabled) {
  log_was_enabled_ = enabled;
  if (!shell_.Clearing()) ::EnableWindow(BtnLog, enabled ? TRUE : FALSE);
}
bool TDlgMain::IsLogEnabled() const { return ::IsWindowEnabled(BtnLog) != FALSE; }

void TDlgMain::ShowStoreProblem(const std::string& message) {
  ::MessageBoxA(window_, message.c_str(), app::kProgramName, MB_OK | MB_ICONWARNING);
}

// Handlers.

void TDlgMain::FormCreate() {
  help_file_ = app::FindProgramHelpFile(app::DesktopLanguages());
  shell_.Start();
}

void TDlgMain::FormShow() {
  HWND target = IsClearEnabled() ? BtnClear : BtnExit;
  ::SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(target), TRUE);
}

void TDlgMain::BtnClearClick() {
  shell_.ClearOrStop();
  FollowShell();
}

bool TDlgMain::PreTranslate(const MSG& message) {
  if (window_ == nullptr || message.message != WM_KEYDOWN || message.wParam != VK_F5) return false;
  if (message.hwnd != window_ && ::IsChild(window_, message.hwnd) == FALSE) return false;
  win32::Guarded(window_, [this] { Rescan(); });
  return true;
}

bool TDlgMain::Rescan() {
  if (window_ == nullptr || !shell_.BeginRescan()) return false;
  FollowShell();
  return true;
}

void TDlgMain::FollowShell() {
  const auto follow = [this] {
    if (shell_.Busy() && !polling_) {
      polling_ = ::SetTimer(window_, kPollTimer, 30, nullptr) != 0;
    } else if (!shell_.Busy() && polling_) {
      ::KillTimer(window_, kPollTimer);
      polling_ = false;
    }
  };
  try {
    shell_.Poll();
  } catch (...) {
    follow();
    throw;
  }
  follow();
}

void TDlgMain::BtnExitClick() { ::PostMessageA(window_, WM_CLOSE, 0, 0); }

void TDlgMain::BtnHelpClick() { win32::ShowHelpContents(help_, window_, help_file_); }

void TDlgMain::BtnLogClick() {
  ViewerSize size;
  {
    TDlgLog viewer(services_.log.LogFileName(), help_, help_file_);
    viewer.ShowModal(window_, shell_.LogViewerSize());
    size = viewer.ClosedSize();
  }
  shell_.LogViewerClosed(size);
}

void TDlgMain::FormClose() { shell_.Close(); }

}  // namespace sweepling::ui
