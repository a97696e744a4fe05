#pragma once

// The log viewer ("Sweepling Log") on Windows, as a modal dialog of the
// resource script.
#include <windows.h>
// windows.h first
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/log_viewer.h"
#include "app/shell.h"
#include "ui/win32/help.h"

namespace sweepling::ui {

// Lists the activity log at `log_path` and lets the user empty it, over the
// viewer's rules (LogViewerShell); "Cancel", Esc and the system menu close
// it without running any of them. Help requests go to `help_file`,
// addressed to the owner window.
class TDlgLog final : private app::LogViewerControls {
 public:
  TDlgLog(std::string log_path, win32::HelpChannel& help, std::string help_file);
  TDlgLog(const TDlgLog&) = delete;
  TDlgLog& operator=(const TDlgLog&) = delete;
  ~TDlgLog() override = default;

  // Shows the viewer modally, owned by `owner`, until it closes: IDOK or
  // IDCANCEL; -1 when it could not be shown. It opens at `size` (the
  // window's, in pixels) where that is larger than the template's, and
  // scrolled to the newest entry.
  INT_PTR ShowModal(HWND owner, ViewerSize size = {});
  // The window's size in pixels when it closed (zeros before it was shown).
  ViewerSize ClosedSize() const { return closed_size_; }

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnInitDialog(HWND window);
  // Fills in the text of the row and column the list view asks for.
  void OnGetDispInfo(NMLVDISPINFOA& info) const;
  // Places the controls for the client area's growth beyond the template's.
  void OnSize();
  // The captions in the user's language, and the buttons grown to them.
  void LayOut();

  void FormShow();
  void BtnHelpClick();

  // LogViewerControls.
  void ShowLines(LogLines lines) override;
  void SetListEnabled(bool enabled) override;
  void FocusOk() override;
  void ShowWarning(const std::string& message) override;
  void CloseAccepted() override;

  app::LogViewerShell shell_;
  // The lines LVMain shows: a virtual list view (LVS_OWNERDATA) holds only
  // their count and asks for each row's text as it draws it.
  LogLines lines_;
  win32::HelpChannel& help_;
  std::string help_file_;
  HWND window_ = nullptr;
  HWND owner_ = nullptr;

  ViewerSize open_size_;
  ViewerSize closed_size_;
  SIZE min_size_{0, 0};     // the template's window size
  SIZE base_client_{0, 0};  // and its client area
  // Each control's rectangle in the template's client area.
  struct Placed {
    HWND control;
    RECT rect;
    bool grows;  // the panel and the list; the buttons keep to the corner
  };
  std::vector<Placed> placed_;
  int details_width_ = 0;  // the "Details" column at the template's size

  HWND LVMain = nullptr;
  HWND BtnClear = nullptr;
  HWND BtnOk = nullptr;
};

}  // namespace sweepling::ui
