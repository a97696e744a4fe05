#include "ui/win32/dlg_main.h"

#include <commctrl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/catalog.h"
#include "app/help_file.h"
#include "app/program.h"
#include "app/text_escapes.h"
#include "platform/system.h"
#include "platform/translate.h"
#include "ui/win32/dlg_log.h"
#include "ui/win32/layout.h"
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
constexpr const platform::SourceText* kPageCaptions[3] = {
    &app::text::kTabClear, &app::text::kTabOptions, &app::text::kTabAbout};

// The controls' captions, set in the user's language when the window is made.
struct Caption {
  int id;
  const platform::SourceText& text;
};
const Caption kCaptions[] = {
    {IDC_BTN_LOG, app::text::kViewLog},
    {IDC_BTN_EXIT, app::text::kExit},
    {IDC_BTN_HELP, app::text::kHelp},
    {IDC_GRP_STATS, app::text::kStatistics},
    {IDC_LBL_TEMP, app::text::kTempFolder},
    {IDC_LBL_CONTENTS, app::text::kContains},
    {IDC_LBL_SPACE, app::text::kDiskSpace},
    {IDC_BTN_CLEAR, app::text::kClear},
    {IDC_LBL_PROGRESS, app::text::kClearProgress},
    {IDC_GRP_STARTUP, app::text::kStartup},
    {IDC_CHK_STARTUP, app::text::kRunAtStartup},
    {IDC_GRP_LOG, app::text::kActivityLog},
    {IDC_CHK_LOG, app::text::kLogResults},
    {IDC_GRP_SAFETY, app::text::kSafety},
    {IDC_CHK_KEEP_RECENT, app::text::kKeepRecent},
    {IDC_LBL_KEEP_HOURS, app::text::kHours},
    {IDC_LBL_WEB, app::text::kWebSite},
    {IDC_LBL_MAIL, app::text::kMail},
};

// A caption as a screen reader names the value beside it: without the
// colon (and the space some languages put before it) that ends it.
std::string NameFrom(const platform::SourceText& caption) {
  std::string name = platform::Tr(caption);
  while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
  // A no-break space before the colon (French), in UTF-8.
  if (name.ends_with("\xC2\xA0")) name.resize(name.size() - 2);
  return name;
}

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
    throw std::runtime_error(
        platform::Tr(SWEEPLING_TR("Messages", "The window classes could not be registered.")));
  face_ = win32::DialogFace();
  const std::vector<WORD> dialog = win32::DialogTemplate(IDD_MAIN, face_);
  const HWND window = dialog.empty()
                          ? nullptr
                          : ::CreateDialogIndirectParamA(
                                Instance(), reinterpret_cast<const DLGTEMPLATE*>(dialog.data()),
                                nullptr, DialogProc, reinterpret_cast<LPARAM>(this));
  if (window == nullptr || !built_) {
    if (window != nullptr) ::DestroyWindow(window);
    throw std::runtime_error(
        platform::Tr(SWEEPLING_TR("Messages", "The main window could not be created.")));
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
    const std::vector<WORD> page = win32::DialogTemplate(kPageIds[i], face_);
    pages_[i] = page.empty() ? nullptr
                             : ::CreateDialogIndirectParamA(
                                   Instance(), reinterpret_cast<const DLGTEMPLATE*>(page.data()),
                                   window_, PageProc, 0);
    if (pages_[i] == nullptr) return;  // built_ stays false
  }
  for (const Caption& each : kCaptions) win32::SetCaption(Item(each.id), platform::Tr(each.text));
  BuildPages();
  // What each page keeps free right of and below its controls, as its
  // template lays them out: the room a page keeps when its controls grow.
  SIZE margins[3];
  for (int i = 0; i < 3; ++i) {
    RECT area;
    ::GetClientRect(pages_[i], &area);
    const SIZE used = win32::NeededIn(pages_[i], {0, 0});
    margins[i] = {std::max<LONG>(area.right - used.cx, 0),
                  std::max<LONG>(area.bottom - used.cy, 0)};
  }
  // The links on the "About" page take the room the page has, to its edge,
  // and the rows below the links keep the room the "Clear" page keeps.
  margins[2] = {0, margins[0].cy};
  PrepareControls();
  LayOut(margins);
  built_ = true;
  win32::Guarded(window_, [this] { FormCreate(); });
}

void TDlgMain::BuildPages() {
  for (int i = 0; i < 3; ++i) {
    tab_captions_[i] = win32::FromUtf8(platform::Tr(*kPageCaptions[i]));
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = tab_captions_[i].data();
    ::SendMessageW(PageMain, TCM_INSERTITEMW, static_cast<WPARAM>(i),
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
  names_.Name(LblTempData, NameFrom(app::text::kTempFolder));
  names_.Name(LblContentsData, NameFrom(app::text::kContains));
  names_.Name(LblSpaceData, NameFrom(app::text::kDiskSpace));
  names_.Name(ProgressBar, platform::Tr(app::text::kClearProgress));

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

void TDlgMain::LayOut(const SIZE (&margins)[3]) {
  using win32::Toward;
  HWND clear = pages_[0];
  HWND options = pages_[1];
  const auto item = [this](int id) { return Item(id); };

  // "Clear": the values keep their distance from the widest caption; the
  // button holds both its captions and the bar follows it.
  win32::KeepBeside({item(IDC_LBL_TEMP), item(IDC_LBL_CONTENTS), item(IDC_LBL_SPACE)},
                    {LblTempData, LblContentsData, LblSpaceData}, win32::DialogX(clear, 2));
  win32::SetCaption(BtnClear, platform::Tr(app::text::kStop));
  win32::WidenButton(BtnClear, Toward::kRight);
  win32::SetCaption(BtnClear, platform::Tr(app::text::kClear));
  win32::WidenButton(BtnClear, Toward::kRight);
  win32::KeepBeside({BtnClear}, {ProgressBar}, win32::DialogX(clear, 5));
  win32::GrowGroupRound(item(IDC_GRP_STATS),
                        {item(IDC_LBL_TEMP), item(IDC_LBL_CONTENTS), item(IDC_LBL_SPACE)},
                        {win32::DialogX(clear, 4), win32::DialogY(clear, 3)});

  // "Options": each box as wide as its caption; the hours as wide as their
  // widest value beside the arrows, "hours" after them; each group round
  // what it holds, the groups below moved down as far as one grew.
  for (HWND check : {ChkStartup, ChkLog, ChkKeepRecent}) win32::WidenCheckBox(check);
  {
    RECT edit = win32::RectIn(options, EdtKeepHours);
    const RECT arrows = win32::RectIn(options, UpdKeepHours);
    const auto margins_of = static_cast<DWORD>(::SendMessageA(EdtKeepHours, EM_GETMARGINS, 0, 0));
    RECT inside;
    ::GetClientRect(EdtKeepHours, &inside);
    const int border = (edit.right - edit.left) - inside.right;
    const int need = win32::TextWidth(EdtKeepHours, std::wstring(L"8760")) + LOWORD(margins_of) +
                     HIWORD(margins_of) + border + (arrows.right - arrows.left);
    const int has = arrows.right - edit.left;
    if (need > has) {
      edit.right = edit.left + need;
      win32::Place(EdtKeepHours, edit);
      // The arrows take their place at the box's right end again.
      ::SendMessageA(UpdKeepHours, UDM_SETBUDDY, reinterpret_cast<WPARAM>(EdtKeepHours), 0);
    }
    HWND hours = item(IDC_LBL_KEEP_HOURS);
    RECT label = win32::RectIn(options, hours);
    const int left = win32::RectIn(options, UpdKeepHours).right + win32::DialogX(options, 3);
    if (label.left < left) {
      ::OffsetRect(&label, left - label.left, 0);
      win32::Place(hours, label);
    }
  }
  const SIZE inside{win32::DialogX(options, 4), win32::DialogY(options, 3)};
  int pushed = 0;
  const std::pair<int, std::initializer_list<int>> groups[] = {
      {IDC_GRP_STARTUP, {IDC_CHK_STARTUP}},
      {IDC_GRP_LOG, {IDC_CHK_LOG}},
      {IDC_GRP_SAFETY,
       {IDC_CHK_KEEP_RECENT, IDC_EDT_KEEP_HOURS, IDC_UPD_KEEP_HOURS, IDC_LBL_KEEP_HOURS}},
  };
  LONG widest = 0;
  for (const auto& [group, members] : groups) {
    std::vector<HWND> held;
    for (const int id : members) held.push_back(item(id));
    for (HWND each : held) {
      RECT rect = win32::RectIn(options, each);
      ::OffsetRect(&rect, 0, pushed);
      win32::Place(each, rect);
    }
    RECT frame = win32::RectIn(options, item(group));
    ::OffsetRect(&frame, 0, pushed);
    win32::Place(item(group), frame);
    for (HWND each : held) {
      const RECT rect = win32::RectIn(options, each);
      frame.right = std::max<LONG>(frame.right, rect.right + inside.cx);
      frame.bottom = std::max<LONG>(frame.bottom, rect.bottom + inside.cy);
    }
    pushed += frame.bottom - win32::RectIn(options, item(group)).bottom;
    win32::Place(item(group), frame);
    widest = std::max(widest, frame.right);
  }
  for (const auto& [group, members] : groups) {
    RECT frame = win32::RectIn(options, item(group));
    frame.right = widest;
    win32::Place(item(group), frame);
  }

  // The pages grow where their controls outgrow them, and the window with
  // them: the panel and the tab control grow, the buttons below move.
  SIZE growth{0, 0};
  for (int i = 0; i < 3; ++i) {
    RECT area;
    ::GetClientRect(pages_[i], &area);
    const SIZE need = win32::NeededIn(pages_[i], margins[i]);
    growth.cx = std::max<LONG>(growth.cx, need.cx - area.right);
    growth.cy = std::max<LONG>(growth.cy, need.cy - area.bottom);
  }
  // The buttons below the panel grow to their captions and keep apart; a
  // row too wide for the window widens it.
  HWND help = Item(IDC_BTN_HELP);
  RECT client;
  ::GetClientRect(window_, &client);
  const int right_margin = client.right - win32::RectIn(window_, help).right;
  for (HWND button : {BtnLog, BtnExit, help}) win32::WidenButton(button);
  win32::Shift({BtnLog, BtnExit, help}, growth.cx, growth.cy);
  const int short_by =
      win32::KeepInRow({BtnLog, BtnExit, help}, win32::DialogX(window_, 6),
                       win32::DialogX(window_, 4), client.right + growth.cx - right_margin);
  if (short_by > 0) {
    growth.cx += short_by;
    win32::Shift({BtnLog, BtnExit, help}, short_by, 0);
  }
  if (growth.cx == 0 && growth.cy == 0) return;
  for (HWND control : {Item(IDC_PNL_MAIN), PageMain, pages_[0], pages_[1], pages_[2]}) {
    RECT rect = win32::RectIn(window_, control);
    rect.right += growth.cx;
    rect.bottom += growth.cy;
    win32::Place(control, rect);
  }
  win32::GrowClient(window_, growth.cx, growth.cy);
  PlaceLinks();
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
  const std::wstring& caption = tab_captions_[item.itemID];
  ::DrawTextW(item.hDC, caption.c_str(), static_cast<int>(caption.size()), &rect,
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
  win32::SetCaption(BtnClear, platform::Tr(running ? app::text::kStop : app::text::kClear));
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
  win32::ShowMessageBox(window_, message, MB_OK | MB_ICONWARNING);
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
