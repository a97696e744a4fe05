#include "ui/qt/dlg_log.h"

#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTreeView>
#include <utility>

#include "ui/qt/accessible.h"
#include "ui/qt/controls.h"
#include "ui/qt/grooved_panel.h"
#include "ui/qt/help_view.h"
#include "ui/qt/log_model.h"

namespace sweepling::ui {

namespace {

// The client area in table pixels; the real size follows the font.
constexpr QSize kClientSize(336, 237);
// The columns' widths in table pixels.
constexpr int kDateTimeWidth = 110;
constexpr int kDetailsWidth = 180;

}  // namespace

TDlgLog::TDlgLog(std::string log_path, DialogHelp help, QWidget* parent)
    : QDialog(parent), shell_(*this, std::move(log_path)), help_(std::move(help)) {
  setObjectName("DlgLog");
  setWindowTitle(Translated(app::text::kLogTitle));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint);
  setFont(DialogFont());
  // What assistive technology sees of the panel of our own.
  InstallAccessibleFactory();

  PnlMain = new GroovedPanel(this);
  PnlMain->setObjectName("PnlMain");

  LogModel = new LogTableModel(this);
  LVMain = new QTreeView(PnlMain);
  LVMain->setObjectName("LVMain");
  LVMain->setAccessibleName(Translated(app::text::kLogList));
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
  LVMain->setEnabled(false);
  // The columns keep their widths; a cell cut short shows in full as its
  // tooltip.
  ShowCellToolTips(LVMain);

  BtnClear = MakeButton(PnlMain, "BtnClear", Translated(app::text::kClearLog), kHelpClear);
  BtnClear->setEnabled(false);
  BtnOk = MakeButton(this, "BtnOk", Translated(app::text::kOk), kHelpOk);
  BtnOk->setDefault(true);
  BtnCancel = MakeButton(this, "BtnCancel", Translated(app::text::kCancel), kHelpCancel);
  BtnHelp = MakeButton(this, "BtnHelp", Translated(app::text::kLogHelp), kHelpHelp);

  // Every control's place in table pixels (dialog units at 6 x 13 base
  // units), relative to its parent.
  layout_.Add({
      {PnlMain, {0, 0, 336, 204}, Fit::kFixed, Anchor::kGrow},
      {LVMain, {12, 12, 312, 149}, Fit::kFixed, Anchor::kGrow},
      {BtnClear, {255, 168, 69, 25}, Fit::kWidenToCaption, Anchor::kFollow},
      {BtnOk, {110, 208, 69, 25}, Fit::kWidenToCaption, Anchor::kFollow},
      {BtnCancel, {187, 208, 69, 25}, Fit::kWidenToCaption, Anchor::kFollow},
      {BtnHelp, {263, 208, 69, 25}, Fit::kWidenToCaption, Anchor::kFollow},
  });
  // At its table's size until the user or the remembered size makes it larger.
  resize(DialogUnits(BaseUnitsOf(font())).Map(kClientSize));
  Relayout();

  setTabOrder(LVMain, BtnClear);
  setTabOrder(BtnClear, BtnOk);
  setTabOrder(BtnOk, BtnCancel);
  setTabOrder(BtnCancel, BtnHelp);

  connect(BtnClear, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { shell_.ClearList(); }); });
  connect(BtnOk, &QPushButton::clicked, this, [this] { Guarded(this, [this] { shell_.Ok(); }); });
  // Cancel, like Esc and the system menu, only closes: nothing of the
  // viewer runs, so a cleared list is not committed.
  connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnHelp, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { BtnHelpClick(); }); });
  WireContextHelp(
      this, [this](QWidget* control) { Guarded(this, [this, control] { ContextHelp(control); }); });

  shell_.Open();
}

void TDlgLog::Relayout() {
  if (layout_.rows().empty()) return;  // still being built
  const DialogUnits units(BaseUnitsOf(font()));
  const QSize table = units.Map(kClientSize);
  setMinimumSize(table);
  if (width() < table.width() || height() < table.height()) resize(size().expandedTo(table));
  // The details take what the window grew by.
  const QSize growth = size().expandedTo(table) - table;
  layout_.Place(units, growth);
  // Captions that widened a button keep it inside the panel and the row
  // apart.
  DialogLayout::KeepInRow({BtnClear}, 0, units.X(12), units.X(324) + growth.width());
  DialogLayout::KeepInRow({BtnOk, BtnCancel, BtnHelp}, units.X(8), units.X(4),
                          units.X(332) + growth.width());
  LVMain->setColumnWidth(0, units.X(kDateTimeWidth));
  LVMain->setColumnWidth(1, units.X(kDetailsWidth) + growth.width());
}

void TDlgLog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  Relayout();
}

void TDlgLog::FormShow() {
  ShowFocusFrom(BtnOk);
  // The newest entry, the last line, in view.
  LVMain->scrollToBottom();
}

void TDlgLog::ShowLines(LogLines lines) { LogModel->SetLines(std::move(lines)); }

void TDlgLog::SetListEnabled(bool enabled) {
  LVMain->setEnabled(enabled);
  BtnClear->setEnabled(enabled);
}

void TDlgLog::FocusOk() { BtnOk->setFocus(); }

void TDlgLog::ShowWarning(const std::string& message) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(app::kProgramName),
                  QString::fromLocal8Bit(message.data(), static_cast<qsizetype>(message.size())),
                  QMessageBox::Ok, this);
  box.exec();
}

void TDlgLog::CloseAccepted() { accept(); }

void TDlgLog::BtnHelpClick() {
  // Calling an empty std::function throws, so a viewer without this handler ignores the button.
  if (help_.contents) help_.contents(this);
}

void TDlgLog::showEvent(QShowEvent* event) {
  // Spontaneous shows come from the window system, such as a restore after minimizing, and must
  // not move the window or reset its focus.
  if (!event->spontaneous()) {
    if (const QScreen* where = screen()) {
      // For a 1920 x 1040 area at the origin and a 336 x 237 dialog, (959, 519) - (168, 118) gives
      // (791, 401).
      move(where->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    }
    Guarded(this, [this] { FormShow(); });
  }
  QDialog::showEvent(event);
}

void TDlgLog::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  RelayoutOnChange(this, event, [this] { Relayout(); });
}

void TDlgLog::ContextHelp(QWidget* widget) {
  const int context = HelpContextOf(widget);
  if (context != 0 && help_.popup) help_.popup(widget, context);
}

}  // namespace sweepling::ui
