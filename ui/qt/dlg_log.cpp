#include "ui/qt/dlg_log.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTreeView>
#include <QWhatsThis>
#include <utility>

#include "log/log_file.h"
#include "ui/qt/controls.h"
#include "ui/qt/grooved_panel.h"
#include "ui/qt/help_view.h"
#include "ui/qt/log_model.h"

namespace sweepling::ui {

namespace {

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect geometry,
                        int help_context) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setGeometry(geometry);
  SetHelpContext(button, help_context);
  return button;
}

}  // namespace

TDlgLog::TDlgLog(std::string log_path, DialogHelp help, QWidget* parent)
    : QDialog(parent), log_path_(std::move(log_path)), help_(std::move(help)) {
  setObjectName("DlgLog");
  setWindowTitle("Sweepling Log");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(DialogFont());
  setFixedSize(336, 237);

  PnlMain = new GroovedPanel(this);
  PnlMain->setObjectName("PnlMain");
  PnlMain->setGeometry(0, 0, 336, 204);

  LogModel = new LogTableModel(this);
  LVMain = new QTreeView(PnlMain);
  LVMain->setObjectName("LVMain");
  LVMain->setGeometry(12, 12, 312, 149);
  LVMain->setModel(LogModel);
  LVMain->setRootIsDecorated(false);
  LVMain->setItemsExpandable(false);
  LVMain->setUniformRowHeights(true);
  LVMain->setAllColumnsShowFocus(true);
  LVMain->setSelectionBehavior(QAbstractItemView::SelectRows);
  LVMain->setSelectionMode(QAbstractItemView::SingleSelection);
  LVMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LVMain->header()->setSectionsClickable(false);
  LVMain->header()->setSectionsMovable(false);
  LVMain->header()->setStretchLastSection(false);
  LVMain->setColumnWidth(0, 110);
  LVMain->setColumnWidth(1, 180);
  LVMain->setEnabled(false);

  BtnClear = MakeButton(PnlMain, "BtnClear", "Clear &Log", {255, 168, 69, 25}, kHelpClear);
  BtnClear->setEnabled(false);
  BtnOk = MakeButton(this, "BtnOk", "OK", {110, 208, 69, 25}, kHelpOk);
  BtnOk->setDefault(true);
  BtnCancel = MakeButton(this, "BtnCancel", "Cancel", {187, 208, 69, 25}, kHelpCancel);
  BtnHelp = MakeButton(this, "BtnHelp", "&Help", {263, 208, 69, 25}, kHelpHelp);

  setTabOrder(LVMain, BtnClear);
  setTabOrder(BtnClear, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  setTabOrder(BtnCancel, BtnHelp);

  connect(BtnClear, &QPushButton::clicked, this, [this] { Guarded([this] { BtnClearClick(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { Guarded([this] { BtnOkClick(); }); });
  // Cancel, like Esc and the system menu, only closes: nothing of the
  // viewer runs, so a cleared list is not committed.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { BtnHelpClick(); }); });

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this,
          [this] { Guarded([this] { ContextHelp(focusWidget()); }); });
  auto* whats_this = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whats_this, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });

  FormCreate();
}

template <class Handler>
void TDlgLog::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    QMessageBox::critical(this, "Sweepling", QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(this, "Sweepling", "An unexpected error occurred.");
  }
}

void TDlgLog::FormCreate() {
  LogCleared = false;
  LogModel->SetLines(LogLines::Read(log_path_));
  if (LogModel->rowCount() > 0) {
    LVMain->setEnabled(true);
    BtnClear->setEnabled(true);
  }
}

void TDlgLog::FormShow() { BtnOk->setFocus(); }

void TDlgLog::BtnClearClick() {
  LogModel->Clear();
  LVMain->setEnabled(false);
  BtnClear->setEnabled(false);
  BtnOk->setFocus();
  LogCleared = true;
}

void TDlgLog::BtnOkClick() {
  if (LogCleared && LogFileExists(log_path_)) DeleteLog(log_path_);
  accept();
}

void TDlgLog::BtnHelpClick() {
  if (help_.contents) help_.contents(this);
}

void TDlgLog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    if (const QScreen* where = screen()) {
      move(where->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    Guarded([this] { FormShow(); });
  }
  QDialog::showEvent(event);
}

bool TDlgLog::event(QEvent* event) {
  // Children without help text pass What's This requests up to us, with the
  // position in our coordinates.
  if (event->type() == QEvent::WhatsThis || event->type() == QEvent::QueryWhatsThis) {
    const auto* help_event = static_cast<QHelpEvent*>(event);
    QWidget* target = childAt(help_event->pos());
    if (target == nullptr) target = this;
    const bool has_help = HelpContextOf(target) != 0;
    if (has_help && event->type() == QEvent::WhatsThis)
      Guarded([this, target] { ContextHelp(target); });
    event->setAccepted(has_help);
    return true;
  }
  return QDialog::event(event);
}

void TDlgLog::ContextHelp(QWidget* widget) {
  if (widget == nullptr) return;
  const int context = HelpContextOf(widget);
  if (context != 0 && help_.popup) help_.popup(widget, context);
}

}  // namespace sweepling::ui
