#pragma once

#include <QDialog>
#include <QPointer>
#include <optional>
#include <string>

#include "app/bar_progress.h"
#include "app/shell.h"
#include "ui/qt/controls.h"
#include "ui/qt/help_view.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStyle;
class QTimer;

namespace sweepling::ui {

class GroovedPanel;
class UrlLabel;

// The main window. Creating it runs the start sequence; showing it is left to
// the caller. Every control carries its member's name (BtnClear, ChkLog, ...)
// as its object name, so that tests and tools can find it.
class TDlgMain final : public QDialog, public app::MainControls {
  Q_OBJECT

 public:
  explicit TDlgMain(const app::ShellServices& services, QWidget* parent = nullptr);
  ~TDlgMain() override;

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
  // A warning box "StoreProblemBox" over the window.
  void ShowStoreProblem(const std::string& message) override;

  // The help file the help requests go to, found before the start sequence.
  const std::string& HelpFileName() const { return help_file_; }
  // "&Help": the help file's contents in the help window, or a message when
  // the file is missing.
  void ShowHelpContents();
  // The help window once "&Help" has opened it, else null.
  HelpWindow* HelpWindowShown() const { return help_window_; }
  const app::MainShell& Shell() const { return shell_; }
  // Scans the folder again off the window's thread (F5, the window brought
  // back to the front), at most once a second; false when none started.
  bool Rescan();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The bar's side of a clear, on ProgressBar.
  class BarProgress final : public app::BarProgress {
   public:
    explicit BarProgress(TDlgMain& owner) : app::BarProgress(0), owner_(owner) {}

   private:
    void ShowPosition(std::int32_t position) override;
    void Repaint() override;
    TDlgMain& owner_;
  };

  // Makes every control, places it and wires it, in the order below.
  void BuildControls();
  // The window's title, flags, icon and font, and the style of its groups.
  void SetUpWindow();
  // The grooved panel and the page control on it.
  void BuildPanel();
  // Each page with its controls.
  void BuildClearPage();
  void BuildOptionsPage();
  void BuildAboutPage();
  // The buttons below the panel.
  void BuildButtons();
  // Every control's place in the layout table, then the first layout.
  void PlaceControls();
  // The focus order: each page's controls, the buttons, then the links.
  void SetTabOrder();
  // The buttons, the check boxes, the poll and the program's activation.
  void ConnectControls();
  // Places every control for the font and style in use and sizes the window.
  void Relayout();
  // The Options page's groups fitted to their contents (after each Place).
  void FitOptionsPage(const DialogUnits& units);
  // The hours and their caption are enabled only while "Keep files changed
  // in the last" is ticked; greyed out they keep their value, which is
  // stored either way.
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
  // LblResult as tall as its text needs, within the page; the text whole in
  // its tip where the page has no room for it.
  void FitResult();
  // F1 on the focused control, or a click in What's This mode.
  void ContextHelp(QWidget* control);

  app::MainShell shell_;
  app::LogHooks& log_;
  BarProgress progress_;
  std::string temp_text_;
  std::string help_file_;
  bool shown_once_ = false;
  bool startup_unticked_ = false;  // a click left ChkStartup unticked
  QPointer<HelpWindow> help_window_;
  QStyle* group_style_ = nullptr;
  DialogLayout layout_;
  QTimer* poll_ = nullptr;             // while the shell is busy
  std::string result_;                 // the last clear's result
  QString problem_;                    // why the folder is refused
  int result_height_ = 0;              // the result's height in the table, laid out
  bool log_was_enabled_ = false;       // "View &Log" before the clear ran
  std::optional<QString> clear_help_;  // "&Clear"'s description while it reads "&Stop"
  bool was_inactive_ = false;          // the program lost the focus since it last had it

  GroovedPanel* PnlMain = nullptr;
  PageControl* PageMain = nullptr;
  QWidget* TabClear = nullptr;
  QGroupBox* GrpStats = nullptr;
  QLabel* LblTemp = nullptr;
  ElidedLabel* LblTempData = nullptr;
  QLabel* LblContents = nullptr;
  ElidedLabel* LblContentsData = nullptr;
  QLabel* LblSpace = nullptr;
  ElidedLabel* LblSpaceData = nullptr;
  QPushButton* BtnClear = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QLabel* LblResult = nullptr;
  QWidget* TabOptions = nullptr;
  QGroupBox* GrpStartup = nullptr;
  QCheckBox* ChkStartup = nullptr;
  QGroupBox* GrpLog = nullptr;
  QCheckBox* ChkLog = nullptr;
  QGroupBox* GrpSafety = nullptr;
  QCheckBox* ChkKeepRecent = nullptr;
  QSpinBox* SpnKeepHours = nullptr;
  QLabel* LblKeepHours = nullptr;
  QWidget* TabAbout = nullptr;
  QLabel* ImgIcon = nullptr;
  QLabel* LblAppTitle = nullptr;
  QLabel* LblCopyright = nullptr;
  QLabel* LblWeb = nullptr;
  UrlLabel* URLWeb = nullptr;
  QLabel* LblMail = nullptr;
  UrlLabel* URLMail = nullptr;
  QPushButton* BtnLog = nullptr;
  QPushButton* BtnExit = nullptr;
  QPushButton* BtnHelp = nullptr;
};

}  // namespace sweepling::ui
