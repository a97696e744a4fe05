#pragma once

// The main window on Windows: TDlgMain as a dialog of the resource script, over
// the same toolkit-free sequences (MainShell) as the Qt window and the
// silent mode.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>

#include "app/bar_progress.h"
#include "app/shell.h"
#include "ui/win32/accessible.h"
#include "ui/win32/controls.h"
#include "ui/win32/help.h"
#include "ui/win32/whats_this.h"

namespace sweepling::ui {

class TDlgMain final : public app::MainControls {
 public:
  // Creates the window hidden and runs the start sequence (FormCreate) to
  // its end; showing it is left to the caller. Throws std::runtime_error
  // when the window cannot be made.
  explicit TDlgMain(const app::ShellServices& services,
                    win32::HelpChannel& help = win32::WinHelpChannel());
  ~TDlgMain() override;
  TDlgMain(const TDlgMain&) = delete;
  TDlgMain& operator=(const TDlgMain&) = delete;

  HWND Handle() const { return window_; }
  // A control by its identifier, on the window or on any of its pages.
  HWND Item(int id) const;
  // The page window of tab `index` (0 "Clear", 1 "Options", 2 "About").
  HWND Page(int index) const;
  // Shows the window; FormShow runs once, from the message loop, once the
  // window is shown and active.
  void Show();
  // True once the window was closed (the close sequence has run) and
  // destroyed.
  bool Closed() const { return window_ == nullptr; }

  // MainControls.
  std::string TempText() const override { return temp_text_; }
  void SetTempText(const std::string& text) override;
  void SetTempProblem(const std::string& problem) override;
  void SetContentsText(const std::string& text) override;
  void SetSpaceText(const std::string& text) override;
  void SetProgressMax(std::int64_t files) override;
  ProgressSink& Progress() override { return progress_; }
  void SetClearEnabled(bool enabled) override;
  bool IsClearEnabled() const override;
  void SetResultText(const std::string& text) override;
  void SetClearRunning(bool running) override;
  void ShowProgress(std::uint64_t met) override;
  Options ShownOptions() const override;
  void ShowOptions(const Options& options) override;
  bool StartupUntickedByUser() const override { return startup_unticked_; }
  void SetLogEnabled(bool enabled) override;
  bool IsLogEnabled() const override;
  // A warning box over the window.
  void ShowStoreProblem(const std::string& message) override;

  // The help file the help requests go to, found before the start sequence.
  const std::string& HelpFileName() const { return help_file_; }
  const app::MainShell& Shell() const { return shell_; }
  // The program's message loop asks this first: true when `message` was a
  // key of the window's own (F5 on the window or any of its controls,
  // which rescans) and needs no further dispatch.
  bool PreTranslate(const MSG& message);
  // Scans the folder again off the window's thread (F5, the program brought
  // back to the front), at most once a second; false when none started.
  bool Rescan();
  // The bar's position and maximum, as the last clear left them.
  std::int32_t ProgressPosition() const;
  // The tip a statistics value shows under the pointer: its whole text
  // while the label shortens it, none while it fits.
  std::string TipText(HWND label) const;
  // Lays the "About" page's links out for the font they have: each beside
  // its caption, or on the line below it where there is no room beside it.
  void PlaceLinks();
  // Whether What's This (Shift+F1) waits for the click on a control.
  bool InWhatsThis() const { return whats_this_ != nullptr && whats_this_->active(); }

 private:
  // `note`, when not empty, is the label's tip and what a screen reader
  // reads for it.
  void SetValue(HWND label, const std::string& text, const std::string& note = {});
  // The bar's side of a clear, on ProgressBar: one step per file, never
  // past the maximum.
  class BarProgress final : public app::BarProgress {
   public:
    explicit BarProgress(TDlgMain& owner) : app::BarProgress(100), owner_(owner) {}

   private:
    void ShowPosition(std::int32_t position) override;
    void Repaint() override;
    TDlgMain& owner_;
  };

  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static INT_PTR CALLBACK PageProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  INT_PTR OnMessage(UINT message, WPARAM wparam, LPARAM lparam);
  void OnInitDialog(HWND window);
  void BuildPages();
  void PrepareControls();
  // Grows the controls to their captions, and the pages and the window
  // where the controls outgrow them.
  // `margins`: what each page keeps free right of and below its controls.
  void LayOut(const SIZE (&margins)[3]);
  void ShowPage(int index);
  // A tab's caption, for the owner-drawn tab control.
  void DrawTab(const DRAWITEMSTRUCT& item) const;
  // Selects and shows the next page (or the previous one), round.
  void TurnPage(bool forward);
  void OnCommand(int id, int code);
  // The hours, their arrows and their caption are enabled only while "Keep
  // files changed in the last" is ticked; greyed out they keep their value,
  // which is stored either way.
  void FollowKeepRecent();

  void FormCreate();
  void FormShow();
  void BtnClearClick();
  void BtnExitClick();
  void BtnHelpClick();
  void BtnLogClick();
  void FormClose();
  // Polls what runs off the window's thread until it has ended.
  void FollowShell();
  // LblResult: why the folder is refused, else the last clear's result.
  void ShowResult();

  app::MainShell shell_;
  app::ShellServices services_;
  win32::HelpChannel& help_;
  BarProgress progress_;
  std::string temp_text_;
  std::string help_file_;
  bool shown_once_ = false;
  bool startup_unticked_ = false;  // a click left ChkStartup unticked
  bool built_ = false;             // the pages and controls exist
  bool polling_ = false;           // the shell's timer runs
  std::string result_;             // the last clear's result
  std::string problem_;            // why the folder is refused, on one line
  bool log_was_enabled_ = false;   // "View &Log" before the clear ran
  bool was_inactive_ = false;      // another program had the focus since
  HWND window_ = nullptr;
  HWND pages_[3] = {nullptr, nullptr, nullptr};
  std::wstring tab_captions_[3];
  std::wstring face_;           // the dialogs' face for the language; empty: the templates'
  HICON icon_large_ = nullptr;  // shared resource icons: never destroyed
  HICON icon_small_ = nullptr;
  win32::Font title_font_;
  HWND tips_ = nullptr;                           // owned by window_, destroyed with it
  std::unique_ptr<win32::WhatsThis> whats_this_;  // Shift+F1, the caption's help button
  // The statistic values named after their captions for screen readers.
  win32::AccessibleNames names_;

  // The controls the sequences touch, named as in the Qt window.
  HWND PageMain = nullptr;
  HWND LblTempData = nullptr;
  HWND LblContentsData = nullptr;
  HWND LblSpaceData = nullptr;
  HWND BtnClear = nullptr;
  HWND ProgressBar = nullptr;
  HWND LblResult = nullptr;
  HWND ChkStartup = nullptr;
  HWND ChkLog = nullptr;
  HWND ChkKeepRecent = nullptr;
  HWND EdtKeepHours = nullptr;  // with the up-down control UpdKeepHours
  HWND UpdKeepHours = nullptr;
  HWND BtnLog = nullptr;
  HWND BtnExit = nullptr;
};

}  // namespace sweepling::ui
