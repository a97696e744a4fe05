/*
 * Runs the log viewer as a modal dialog and passes the user's actions to shell_, which works back
 * on the window through the LogViewerControls overrides. ShowModal stores the owner and opening
 * size, DialogProc ties the object to its window, and OnInitDialog adds the columns, fits the
 * captions, measures the result and only then opens the log. Those measurements are the base from
 * which OnSize computes later positions. The list is virtual: ShowLines keeps the text in lines_
 * and gives the control a row count, and OnGetDispInfo supplies the text on request.
 */
#include "ui/win32/dlg_log.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/program.h"
#include "app/text_escapes.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"
#include "ui/win32/layout.h"
#include "ui/win32/resource.h"
#include "ui/win32/whats_this.h"

namespace sweepling::ui {

namespace {

constexpr UINT kFormShowMessage = WM_APP + 1;

// `width` in dialog units of the dialog's font, so that the columns grow with
// the font and the display's scaling as the dialog does, and wider where the
// caption asks it.
void AddColumn(HWND list, int index, const platform::SourceText& text, int width) {
  // A named, writable string, because pszText is a non-const pointer and the text must live until
  // the insert message returns.
  std::wstring caption = win32::FromUtf8(platform::Tr(text));
  // The caption's bare text width plus 6 dialog units on each side, so that the header does not
  // cut it off.
  const int need = static_cast<int>(::SendMessageW(list, LVM_GETSTRINGWIDTHW, 0,
                                                   reinterpret_cast<LPARAM>(caption.c_str()))) +
                   2 * win32::DialogX(::GetParent(list), 6);
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = caption.data();
  column.cx = std::max(win32::DialogX(::GetParent(list), width), need);
  column.iSubItem = index;
  ::SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&column));
}

}  // namespace

// shell_ is the first member built and receives *this while lines_ and the window handles are not
// yet initialised. The help channel is kept by reference and must outlive the viewer.
TDlgLog::TDlgLog(std::string log_path, win32::HelpChannel& help, std::string help_file)
    : shell_(*this, std::move(log_path)), help_(help), help_file_(std::move(help_file)) {}

INT_PTR TDlgLog::ShowModal(HWND owner, ViewerSize size) {
  if (!win32::RegisterControls()) return -1;
  // Set before the dialog is created: WM_INITDIALOG arrives inside the call below, and
  // OnInitDialog already reads open_size_.
  owner_ = owner;
  open_size_ = size;
  const std::vector<WORD> dialog = win32::DialogTemplate(IDD_LOG, win32::DialogFace());
  if (dialog.empty()) return -1;
  return ::DialogBoxIndirectParamA(::GetModuleHandleA(nullptr),
                                   reinterpret_cast<const DLGTEMPLATE*>(dialog.data()), owner,
                                   DialogProc, reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK TDlgLog::DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) {
    ::SetWindowLongPtrA(window, DWLP_USER, lparam);
    // The pointer is stored before this call because resizing the window in OnInitDialog sends
    // messages that come back through this procedure.
    reinterpret_cast<TDlgLog*>(lparam)->OnInitDialog(window);
    return FALSE;  // FormShow places the focus
  }
  auto* self = reinterpret_cast<TDlgLog*>(::GetWindowLongPtrA(window, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no object is attached yet.
  if (self == nullptr) return FALSE;
  // The last point at which the size is read: the window still has its rectangle here. The message
  // then goes on to OnMessage.
  if (message == WM_DESTROY) {
    RECT rect;
    if (::GetWindowRect(window, &rect))
      self->closed_size_ = {rect.right - rect.left, rect.bottom - rect.top};
  }
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrA(window, DWLP_USER, 0);
    self->window_ = nullptr;
    return FALSE;
  }
  return self->OnMessage(message, wparam, lparam);
}

void TDlgLog::OnInitDialog(HWND window) {
  window_ = window;
  LVMain = ::GetDlgItem(window_, IDC_LOG_LV_MAIN);
  BtnClear = ::GetDlgItem(window_, IDC_LOG_BTN_CLEAR);
  BtnOk = ::GetDlgItem(window_, IDOK);
  ::SetWindowContextHelpId(BtnClear, HELP_LOG_CLEAR);
  ::SetWindowContextHelpId(BtnOk, HELP_LOG_OK);
  ::SetWindowContextHelpId(::GetDlgItem(window_, IDCANCEL), HELP_LOG_CANCEL);
  ::SetWindowContextHelpId(::GetDlgItem(window_, IDC_LOG_BTN_HELP), HELP_LOG_HELP);
  ::SendMessageA(LVMain, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  AddColumn(LVMain, 0, app::text::kDateTime, 74);
  AddColumn(LVMain, 1, app::text::kDetails, 120);
  LayOut();
  // Read back from the control, since AddColumn may have made the column wider than its 120 units
  // to hold the caption.
  details_width_ = static_cast<int>(::SendMessageA(LVMain, LVM_GETCOLUMNWIDTH, 1, 0));

  // The template's size is the smallest; what the window grows by beyond it
  // goes to the panel and the list, and moves the buttons.
  RECT window_rect;
  ::GetWindowRect(window_, &window_rect);
  // Measured after LayOut, so the smallest size includes any widening the captions needed.
  min_size_ = {window_rect.right - window_rect.left, window_rect.bottom - window_rect.top};
  RECT client;
  ::GetClientRect(window_, &client);
  base_client_ = {client.right, client.bottom};
  for (const auto& [id, grows] :
       {std::pair{IDC_LOG_PNL_MAIN, true}, std::pair{IDC_LOG_LV_MAIN, true},
        std::pair{IDC_LOG_BTN_CLEAR, false}, std::pair{IDOK, false}, std::pair{IDCANCEL, false},
        std::pair{IDC_LOG_BTN_HELP, false}}) {
    HWND control = ::GetDlgItem(window_, id);
    RECT rect;
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&rect), 2);
    // OnSize does nothing while placed_ is empty, so base_client_ and details_width_ must be set
    // before the first entry goes in.
    placed_.push_back({control, rect, grows});
  }
  // One larger dimension is enough, and the other is raised to the minimum. With a minimum of 400
  // by 300, a size of 500 by 200 opens at 500 by 300, its left edge 50 pixels further left.
  if (open_size_.width > min_size_.cx || open_size_.height > min_size_.cy) {
    const int width = std::max<int>(open_size_.width, min_size_.cx);
    const int height = std::max<int>(open_size_.height, min_size_.cy);
    // Centred on where the template put it.
    ::SetWindowPos(window_, nullptr, window_rect.left - (width - min_size_.cx) / 2,
                   window_rect.top - (height - min_size_.cy) / 2, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Last, because the shell may fill the list or disable controls at once, which needs the handles
  // and columns in place. If it throws, the error is shown and the dialog stays open.
  win32::Guarded(window_, [this] { shell_.Open(); });
}

void TDlgLog::LayOut() {
  win32::SetCaption(window_, platform::Tr(app::text::kLogTitle));
  HWND cancel = ::GetDlgItem(window_, IDCANCEL);
  HWND help = ::GetDlgItem(window_, IDC_LOG_BTN_HELP);
  const std::pair<HWND, const platform::SourceText&> captions[] = {
      {BtnClear, app::text::kClearLog},
      {BtnOk, app::text::kOk},
      {cancel, app::text::kCancel},
      {help, app::text::kLogHelp},
  };
  for (const auto& [button, text] : captions) win32::SetCaption(button, platform::Tr(text));
  // "Clear &Log" keeps to the list's right edge; the row below keeps apart
  // and, too wide for the window, widens it (the list and the panel grow).
  win32::WidenButton(BtnClear, win32::Toward::kLeft);
  RECT client;
  ::GetClientRect(window_, &client);
  // Taken before the buttons grow: the row's original right edge is the limit it is fitted to.
  const int right = win32::RectIn(window_, help).right;
  for (HWND button : {BtnOk, cancel, help}) win32::WidenButton(button);
  const int short_by = win32::KeepInRow({BtnOk, cancel, help}, win32::DialogX(window_, 4),
                                        win32::DialogX(window_, 8), right);
  if (short_by <= 0) return;
  // With the row 12 pixels short, the four buttons move right by 12, the panel and list extend by
  // 12 and the client area grows by 12, so the right-hand margins stay as they were.
  win32::Shift({BtnOk, cancel, help, BtnClear}, short_by, 0);
  for (HWND control : {::GetDlgItem(window_, IDC_LOG_PNL_MAIN), LVMain}) {
    RECT rect = win32::RectIn(window_, control);
    rect.right += short_by;
    win32::Place(control, rect);
  }
  win32::GrowClient(window_, short_by, 0);
}

void TDlgLog::OnSize() {
  if (placed_.empty()) return;  // WM_SIZE during creation, before the template was measured
  RECT client;
  ::GetClientRect(window_, &client);
  // Growth is taken from the template's client area, not the last size, so repeated resizing adds
  // up no error. A minimised window's empty client area counts as no growth.
  const int dx = std::max<int>(client.right - base_client_.cx, 0);
  const int dy = std::max<int>(client.bottom - base_client_.cy, 0);
  HDWP moves = ::BeginDeferWindowPos(static_cast<int>(placed_.size()));
  for (const Placed& each : placed_) {
    const RECT& r = each.rect;
    // For a client area grown by 100 by 40, the list keeps its corner and gains 100 in width and
    // 40 in height, while a button keeps its size and moves by 100 and 40.
    const int x = each.grows ? r.left : r.left + dx;
    const int y = each.grows ? r.top : r.top + dy;
    const int width = r.right - r.left + (each.grows ? dx : 0);
    const int height = r.bottom - r.top + (each.grows ? dy : 0);
    if (moves != nullptr) {
      // Each call may return a different handle, which the next must use. Null means the batch
      // failed and must not be ended.
      moves = ::DeferWindowPos(moves, each.control, nullptr, x, y, width, height,
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (moves != nullptr) ::EndDeferWindowPos(moves);
  // The details take what the window grew by.
  ::SendMessageA(LVMain, LVM_SETCOLUMNWIDTH, 1, details_width_ + dx);
  ::InvalidateRect(window_, nullptr, TRUE);
}

INT_PTR TDlgLog::OnMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      // BN_CLICKED is 0, so the IDCANCEL that the dialog manager sends for Esc passes this test
      // too.
      if (HIWORD(wparam) != BN_CLICKED) return FALSE;
      switch (LOWORD(wparam)) {
        case IDC_LOG_BTN_CLEAR:
          win32::Guarded(window_, [this] { shell_.ClearList(); });
          return TRUE;
        case IDOK:
          win32::Guarded(window_, [this] { shell_.Ok(); });
          return TRUE;
        case IDCANCEL:
          // "Cancel", Esc and the system menu: closed, nothing committed.
          ::EndDialog(window_, IDCANCEL);
          return TRUE;
        case IDC_LOG_BTN_HELP:
          win32::Guarded(window_, [this] { BtnHelpClick(); });
          return TRUE;
        default:
          return FALSE;
      }
    // The system uses the low four bits of wparam itself, hence the mask: 0xF181 becomes 0xF180,
    // SC_CONTEXTHELP.
    case WM_SYSCOMMAND:
      // The caption's help button: What's This, as on the main window.
      if ((wparam & 0xFFF0) == SC_CONTEXTHELP) {
        win32::EnterWhatsThis(window_);
        ::SetWindowLongPtrA(window_, DWLP_MSGRESULT, 0);
        return TRUE;
      }
      return FALSE;
    case WM_HELP: {
      const auto* info = reinterpret_cast<const HELPINFO*>(lparam);
      // Only for this type is hItemHandle a window; for a menu it is a menu handle.
      if (info->iContextType == HELPINFO_WINDOW) {
        const auto control = static_cast<HWND>(info->hItemHandle);
        win32::Guarded(window_, [&] { win32::ShowHelpPopup(help_, owner_, help_file_, control); });
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lparam);
      if (header->hwndFrom == LVMain && header->code == LVN_GETDISPINFOA) {
        OnGetDispInfo(*reinterpret_cast<NMLVDISPINFOA*>(lparam));
        return TRUE;
      }
      return FALSE;
    }
    // Posted, not called directly, so that FormShow sets the focus after the showing now in
    // progress has finished.
    case WM_SHOWWINDOW:
      if (wparam != FALSE) ::PostMessageA(window_, kFormShowMessage, 0, 0);
      return FALSE;
    case WM_GETMINMAXINFO:
      // Never smaller than the template.
      if (min_size_.cx > 0)
        reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = {min_size_.cx, min_size_.cy};
      return TRUE;
    case WM_SIZE:
      OnSize();
      return TRUE;
    case kFormShowMessage:
      win32::Guarded(window_, [this] { FormShow(); });
      return TRUE;
    default:
      return FALSE;
  }
}

// The buffer belongs to the list view and holds cchTextMax bytes including the terminator, so a
// buffer of 260 takes at most 259 bytes of text. A row outside lines_ yields an empty string.
void TDlgLog::OnGetDispInfo(NMLVDISPINFOA& info) const {
  LVITEMA& item = info.item;
  if ((item.mask & LVIF_TEXT) == 0 || item.pszText == nullptr || item.cchTextMax <= 0) return;
  const auto row = static_cast<std::size_t>(item.iItem);
  std::string_view text;
  if (item.iItem >= 0 && row < lines_.size())
    text = item.iSubItem == 0 ? lines_.DateTime(row) : lines_.Details(row);
  // A control byte in a line (edited by hand, or a Ctrl-Z inside it) is
  // shown escaped as the program shows names ("\x01", "\t"), not as a box.
  const bool utf8 = ::GetACP() == CP_UTF8;
  // Declared outside the block because text may view it until the copy below.
  std::string escaped;
  if (app::HoldsControl(text, utf8)) {
    escaped = app::EscapePath(text, utf8);
    text = escaped;
  }
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
  std::memcpy(item.pszText, text.data(), n);
  item.pszText[n] = '\0';
}

void TDlgLog::ShowLines(LogLines lines) {
  // Stored before the count is sent, since the list view may ask for rows of the new count
  // straight away.
  lines_ = std::move(lines);
  // The list view counts rows in an int.
  const auto count = static_cast<WPARAM>(std::min<std::size_t>(lines_.size(), INT_MAX));
  ::SendMessageA(LVMain, LVM_SETITEMCOUNT, count, LVSICF_NOSCROLL);
}

void TDlgLog::SetListEnabled(bool enabled) {
  ::EnableWindow(LVMain, enabled ? TRUE : FALSE);
  ::EnableWindow(BtnClear, enabled ? TRUE : FALSE);
}

// WM_NEXTDLGCTL rather than SetFocus, so that the dialog manager also updates the default button;
// TRUE says that wparam is a window handle.
void TDlgLog::FocusOk() {
  ::SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(BtnOk), TRUE);
}

void TDlgLog::ShowWarning(const std::string& message) {
  win32::ShowMessageBox(window_, message, MB_OK | MB_ICONWARNING);
}

// EndDialog only marks the dialog for closing, so the shell code that called this returns before
// the window is destroyed.
void TDlgLog::CloseAccepted() { ::EndDialog(window_, IDOK); }

void TDlgLog::FormShow() {
  ::SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(BtnOk), TRUE);
  // The newest entry, the last line, in view.
  const auto count = ::SendMessageA(LVMain, LVM_GETITEMCOUNT, 0, 0);
  // Rows count from 0, so 500 entries scroll to row 499. An empty list has no last row and is left
  // alone; FALSE asks for the whole row, not a part of it.
  if (count > 0) ::SendMessageA(LVMain, LVM_ENSUREVISIBLE, static_cast<WPARAM>(count - 1), FALSE);
}

void TDlgLog::BtnHelpClick() { win32::ShowHelpContents(help_, owner_, help_file_); }

}  // namespace sweepling::ui
