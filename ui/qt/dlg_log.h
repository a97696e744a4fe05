#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "app/log_viewer.h"
#include "app/program.h"
#include "ui/qt/controls.h"

class QPushButton;
class QTreeView;

namespace sweepling::ui {

class GroovedPanel;
class LogTableModel;

// Where the viewer's help requests go: the help file's contents (in a window
// owned by `owner`, the viewer, so that its modality does not block it), and
// the pop-up topic of a context number at the top-left corner of a control.
struct DialogHelp {
  std::function<void(QWidget* owner)> contents;
  std::function<void(QWidget* control, int context)> popup;
};

// The log viewer ("Sweepling Log") over the viewer's rules (LogViewerShell):
// lists the activity log at `log_path` and lets the user empty it. It opens
// scrolled to the newest entry, and may be made larger than its table's
// size.
class TDlgLog : public QDialog, private app::LogViewerControls {
  Q_OBJECT

 public:
  TDlgLog(std::string log_path, DialogHelp help, QWidget* parent = nullptr);

  // Help context numbers, also used by the help file.
  static constexpr int kHelpClear = HELP_LOG_CLEAR;
  static constexpr int kHelpOk = HELP_LOG_OK;
  static constexpr int kHelpCancel = HELP_LOG_CANCEL;
  static constexpr int kHelpHelp = HELP_LOG_HELP;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places every control for the font and style in use; the window is at
  // least its table's size, and the list and the columns grow with it, the
  // buttons staying in their corner.
  void Relayout();
  void FormShow();
  void BtnHelpClick();

  // LogViewerControls.
  void ShowLines(LogLines lines) override;
  void SetListEnabled(bool enabled) override;
  void FocusOk() override;
  void ShowWarning(const std::string& message) override;
  void CloseAccepted() override;

  // Shows the pop-up topic of `widget`'s own or nearest enclosing context;
  // nothing when none has one.
  void ContextHelp(QWidget* widget);

  app::LogViewerShell shell_;
  DialogHelp help_;
  DialogLayout layout_;

  GroovedPanel* PnlMain = nullptr;
  QTreeView* LVMain = nullptr;
  LogTableModel* LogModel = nullptr;  // the rows LVMain shows
  QPushButton* BtnClear = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;
};

}  // namespace sweepling::ui
