#pragma once

#include <QDialog>
#include <functional>
#include <string>

class QFrame;
class QPushButton;
class QTreeWidget;

namespace sweepling {

// Where the viewer's help requests go: the help file's contents, and the
// pop-up topic of a context number at the top-left corner of a control.
struct DialogHelp {
  std::function<void()> contents;
  std::function<void(QWidget* control, int context)> popup;
};

// The log viewer ("Sweepling Log"): lists the activity log at `log_path` and
// lets the user empty it. "Clear &Log" only empties the list; "OK" then
// deletes the file; "Cancel", Esc and the system menu leave it as it was.
class TDlgLog : public QDialog {
  Q_OBJECT

 public:
  TDlgLog(std::string log_path, DialogHelp help, QWidget* parent = nullptr);

  // Help context numbers, also used by the help file.
  static constexpr int kHelpClear = 2001;
  static constexpr int kHelpOk = 2002;
  static constexpr int kHelpCancel = 2003;
  static constexpr int kHelpHelp = 2004;

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  void BtnClearClick();
  void BtnOkClick();
  void BtnHelpClick();

  // The control's own help context, or the nearest enclosing one's; 0 when
  // none has one.
  static int HelpContextOf(const QWidget* widget);
  // Shows the pop-up topic of `widget`'s context; false when it has none.
  bool ShowContextHelp(QWidget* widget);

  std::string log_path_;
  DialogHelp help_;
  bool LogCleared = false;

  QFrame* PnlMain = nullptr;
  QTreeWidget* LVMain = nullptr;
  QPushButton* BtnClear = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnHelp = nullptr;
};

}  // namespace sweepling
