#include "ui/qt/dlg_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/catalog.h"
#include "app/help_file.h"
#include "app/program.h"
#include "app/text_escapes.h"
#include "platform/system.h"
#include "ui/qt/accessible.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_log.h"
#include "ui/qt/grooved_panel.h"
#include "ui/qt/help_view.h"
#include "ui/qt/url_label.h"

namespace sweepling::ui {

namespace {

// The client area in table pixels; the real size follows the font. The
// Options page's three groups make the pages 26 pixels taller than the
// other two pages need.
constexpr QSize kClientSize(306, 235);
// Room kept between a page's controls and its right and bottom edges.
constexpr QSize kPageMargin(6, 6);

// The controls' help context numbers.
enum HelpContext {
  kHelpClear = HELP_MAIN_CLEAR,
  kHelpLog = HELP_MAIN_LOG,
  kHelpExit = HELP_MAIN_EXIT,
  kHelpHelp = HELP_MAIN_HELP,
  kHelpStartup = HELP_MAIN_STARTUP,
  kHelpLogResults = HELP_MAIN_LOG_RESULTS,
  kHelpKeepRecent = HELP_MAIN_KEEP_RECENT,
  kHelpKeepHours = HELP_MAIN_KEEP_HOURS,
  kHelpProgress = HELP_MAIN_PROGRESS,
};

QString Text(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A left-aligned label; the layout table sizes it to its text.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

// A label for a value that may be longer than its room.
ElidedLabel* MakeDataLabel(QWidget* parent, const char* name, Qt::TextElideMode mode) {
  auto* label = new ElidedLabel(mode, parent);
  label->setObjectName(QLatin1String(name));
  return label;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption, QStyle* style) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QLatin1String(name));
  if (style != nullptr) group->setStyle(style);
  return group;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int context) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(QLatin1String(name));
  SetHelpContext(check, context);
  return check;
}

// The web address as the About page shows it, or its host alone when that
// does not fit in `room`.
QString WebCaption(const QString& address, const QFontMetrics& metrics, int room) {
  const std::string text = address.toStdString();
  const QString caption = QString::fromStdString(app::WebCaption(text));
  if (metrics.horizontalAdvance(caption) > room) return QString::fromStdString(app::WebHost(text));
  return caption;
}

}  // namespace

void TDlgMain::BarProgress::ShowPosition(std::int32_t position) {
  owner_.ProgressBar->setValue(position);
}

void TDlgMain::BarProgress::Repaint() { owner_.ProgressBar->repaint(); }

TDlgMain::TDlgMain(const app::ShellServices& services, QWidget* parent)
    : QDialog(parent), shell_(*this, services), log_(services.log), progress_(*this) {
  BuildControls();
  Guarded(this, [this] { FormCreate(); });
}

TDlgMain::~TDlgMain() = default;

void TDlgMain::BuildControls() {
  SetUpWindow();
  BuildPanel();
  BuildClearPage();
  BuildOptionsPage();
  BuildAboutPage();
  PageMain->setCurrentWidget(TabClear);
  // Each page is named after its tab for assistive technology.
  for (int i = 0; i < PageMain->count(); ++i)
    PageMain->widget(i)->setAccessibleName(PageMain->tabText(i));
  BuildButtons();
  PlaceControls();
  SetTabOrder();
  ConnectControls();

  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

void TDlgMain::SetUpWindow() {
  setObjectName(QStringLiteral("DlgMain"));
  setWindowTitle(QString::fromUtf8(app::kProgramName));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowContextHelpButtonHint);
  setWindowIcon(ProgramIcon());
  setFont(DialogFont());
  // What assistive technology sees of the panels and links of our own.
  InstallAccessibleFactory();

  // Group boxes whose caption sits on the frame line, as the positions of
  // their contents assume; styles that put it above the frame would run the
  // first row of labels into the frame.
  group_style_ = QStyleFactory::create(QStringLiteral("Windows"));
  if (group_style_ != nullptr) group_style_->setParent(this);
}

void TDlgMain::BuildPanel() {
  PnlMain = new GroovedPanel(this);
  PnlMain->setObjectName(QStringLiteral("PnlMain"));
  PageMain = new PageControl(PnlMain);
  PageMain->setObjectName(QStringLiteral("PageMain"));
}

void TDlgMain::BuildClearPage() {
  TabClear = new QWidget;
  TabClear->setObjectName(QStringLiteral("TabClear"));
  PageMain->addTab(TabClear, Translated(app::text::kTabClear));
  GrpStats = MakeGroup(TabClear, "GrpStats", Translated(app::text::kStatistics), group_style_);
  LblTemp = MakeLabel(GrpStats, "LblTemp", Translated(app::text::kTempFolder));
  LblTempData = MakeDataLabel(GrpStats, "LblTempData", Qt::ElideMiddle);
  LblContents = MakeLabel(GrpStats, "LblContents", Translated(app::text::kContains));
  LblContentsData = MakeDataLabel(GrpStats, "LblContentsData", Qt::ElideRight);
  LblSpace = MakeLabel(GrpStats, "LblSpace", Translated(app::text::kDiskSpace));
  LblSpaceData = MakeDataLabel(GrpStats, "LblSpaceData", Qt::ElideRight);
  BtnClear = MakeButton(TabClear, "BtnClear", Translated(app::text::kClear), kHelpClear);
  ProgressBar = new QProgressBar(TabClear);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  ProgressBar->setAccessibleName(Translated(app::text::kClearProgress));
  SetHelpContext(ProgressBar, kHelpProgress);
  progress_.SetMaximum(100);
  // What the last clear did, or why the folder is refused: a screen reader
  // reads it by its text, as it reads any label, and hears when it changes.
  LblResult = MakeLabel(TabClear, "LblResult", QString());
  LblResult->setWordWrap(true);
  // Each value is labelled by its own caption (the labelled-by relation)
  // and named after it, the value itself its description, so that a screen
  // reader says which value it reads rather than only "Statistics:".
  for (const auto& [caption, value] :
       {std::pair{LblTemp, LblTempData}, std::pair{LblContents, LblContentsData},
        std::pair{LblSpace, LblSpaceData}}) {
    caption->setBuddy(value);
    value->setAccessibleName(caption->text().chopped(1).trimmed());
  }
}

void TDlgMain::BuildOptionsPage() {
  TabOptions = new QWidget;
  TabOptions->setObjectName(QStringLiteral("TabOptions"));
  PageMain->addTab(TabOptions, Translated(app::text::kTabOptions));
  GrpStartup = MakeGroup(TabOptions, "GrpStartup", Translated(app::text::kStartup), group_style_);
  ChkStartup =
      MakeCheck(GrpStartup, "ChkStartup", Translated(app::text::kRunAtStartup), kHelpStartup);
  GrpLog = MakeGroup(TabOptions, "GrpLog", Translated(app::text::kActivityLog), group_style_);
  ChkLog = MakeCheck(GrpLog, "ChkLog", Translated(app::text::kLogResults), kHelpLogResults);
  GrpSafety = MakeGroup(TabOptions, "GrpSafety", Translated(app::text::kSafety), group_style_);
  ChkKeepRecent =
      MakeCheck(GrpSafety, "ChkKeepRecent", Translated(app::text::kKeepRecent), kHelpKeepRecent);
  SpnKeepHours = new QSpinBox(GrpSafety);
  SpnKeepHours->setObjectName(QStringLiteral("SpnKeepHours"));
  SpnKeepHours->setRange(static_cast<int>(kMinKeepHours), static_cast<int>(kMaxKeepHours));
  SpnKeepHours->setValue(static_cast<int>(kDefaultKeepHours));
  SpnKeepHours->setAlignment(Qt::AlignRight);
  SetHelpContext(SpnKeepHours, kHelpKeepHours);
  LblKeepHours = MakeLabel(GrpSafety, "LblKeepHours", Translated(app::text::kHours));
  LblKeepHours->setBuddy(SpnKeepHours);
  SetHelpContext(LblKeepHours, kHelpKeepHours);
  FollowKeepRecent();
  UseIndicatorStyle(this, {ChkStartup, ChkLog, ChkKeepRecent});
}

void TDlgMain::BuildAboutPage() {
  TabAbout = new QWidget;
  TabAbout->setObjectName(QStringLiteral("TabAbout"));
  PageMain->addTab(TabAbout, Translated(app::text::kTabAbout));
  ImgIcon = new QLabel(TabAbout);
  ImgIcon->setObjectName(QStringLiteral("ImgIcon"));
  ImgIcon->setAlignment(Qt::AlignCenter);

  LblAppTitle = new QLabel(QString::fromUtf8(app::kTitle), TabAbout);
  LblAppTitle->setObjectName(QStringLiteral("LblAppTitle"));
  LblCopyright = MakeLabel(TabAbout, "LblCopyright", QString::fromUtf8(app::kCopyrightUtf8));
  LblWeb = MakeLabel(TabAbout, "LblWeb", Translated(app::text::kWebSite));
  const QString web = QString::fromUtf8(app::kWebAddress);
  URLWeb = new UrlLabel(web, web, TabAbout);
  URLWeb->setObjectName(QStringLiteral("URLWeb"));
  LblMail = MakeLabel(TabAbout, "LblMail", Translated(app::text::kMail));
  const QString mail = QString::fromUtf8(app::kMailAddress);
  URLMail = new UrlLabel(mail, QStringLiteral("mailto:") + mail, TabAbout);
  URLMail->setObjectName(QStringLiteral("URLMail"));
}

void TDlgMain::BuildButtons() {
  BtnLog = MakeButton(this, "BtnLog", Translated(app::text::kViewLog), kHelpLog);
  BtnLog->setEnabled(false);
  BtnExit = MakeButton(this, "BtnExit", Translated(app::text::kExit), kHelpExit);
  BtnHelp = MakeButton(this, "BtnHelp", Translated(app::text::kHelp), kHelpHelp);
  // No default button: Enter does not press a button that lacks the focus.
  for (QPushButton* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
}

void TDlgMain::PlaceControls() {
  // Every control's place in table pixels (dialog units at 6 x 13 base
  // units), relative to its parent. The panel and the page control grow, and
  // the buttons below them move, when a style's tab bar leaves the pages
  // less room than their controls need.
  layout_.Add({
      {PnlMain, {0, 0, 306, 202}, Fit::kFixed, Anchor::kGrow},
      {PageMain, {17, 16, 272, 174}, Fit::kFixed, Anchor::kGrow},
      // "Clear"
      {GrpStats, {6, 6, 252, 75}},
      {LblTemp, {8, 16, 0, 0}, Fit::kText},
      {LblTempData, {74, 16, 170, 13}},
      {LblContents, {8, 34, 0, 0}, Fit::kText},
      {LblContentsData, {74, 34, 170, 13}},
      {LblSpace, {8, 52, 0, 0}, Fit::kText},
      {LblSpaceData, {74, 52, 170, 13}},
      {BtnClear, {6, 88, 75, 25}, Fit::kWidenToCaption},
      {ProgressBar, {88, 88, 170, 25}},
      {LblResult, {6, 115, 252, 26}},
      // "Options"
      {GrpStartup, {6, 6, 252, 34}},
      {ChkStartup, {8, 14, 97, 17}, Fit::kWidenToText},
      {GrpLog, {6, 43, 252, 34}},
      {ChkLog, {8, 14, 81, 17}, Fit::kWidenToText},
      {GrpSafety, {6, 80, 252, 61}},
      {ChkKeepRecent, {8, 14, 169, 17}, Fit::kWidenToText},
      {SpnKeepHours, {26, 34, 49, 20}},
      {LblKeepHours, {79, 37, 0, 0}, Fit::kText},
      // "About"
      {ImgIcon, {6, 6, 32, 32}, Fit::kWidenToText},
      {LblAppTitle, {46, 6, 0, 0}, Fit::kText},
      {LblCopyright, {46, 25, 0, 0}, Fit::kText},
      {LblWeb, {6, 52, 0, 0}, Fit::kText},
      {URLWeb, {80, 52, 0, 0}, Fit::kText},
      {LblMail, {6, 70, 0, 0}, Fit::kText},
      {URLMail, {80, 70, 0, 0}, Fit::kText},
      // Below the panel.
      {BtnLog, {56, 206, 75, 25}, Fit::kWidenToCaption, Anchor::kFollow},
      {BtnExit, {142, 206, 75, 25}, Fit::kWidenToCaption, Anchor::kFollow},
      {BtnHelp, {227, 206, 75, 25}, Fit::kWidenToCaption, Anchor::kFollow},
  });
  Relayout();
}

void TDlgMain::SetTabOrder() {
  // The panel with the tab control first, then each page's controls, then
  // the buttons below the panel; the bar and the group boxes take no focus.
  setTabOrder(PageMain, BtnClear);
  setTabOrder(BtnClear, ChkStartup);
  setTabOrder(ChkStartup, ChkLog);
  setTabOrder(ChkLog, ChkKeepRecent);
  setTabOrder(ChkKeepRecent, SpnKeepHours);
  setTabOrder(SpnKeepHours, BtnLog);
  setTabOrder(BtnLog, BtnExit);
  setTabOrder(BtnExit, BtnHelp);
  // The links, on the "About" page, come after everything else.
  setTabOrder(BtnHelp, URLWeb);
  setTabOrder(URLWeb, URLMail);
}

void TDlgMain::ConnectControls() {
  connect(BtnClear, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { BtnClearClick(); }); });
  connect(BtnExit, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { BtnExitClick(); }); });
  connect(BtnHelp, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { BtnHelpClick(); }); });
  connect(BtnLog, &QPushButton::clicked, this,
          [this] { Guarded(this, [this] { BtnLogClick(); }); });
  connect(ChkKeepRecent, &QCheckBox::toggled, this, [this] { FollowKeepRecent(); });
  poll_ = new QTimer(this);
  poll_->setInterval(30);
  connect(poll_, &QTimer::timeout, this, [this] { Guarded(this, [this] { FollowShell(); }); });
  // Back to the front after another program had the focus: the folder may
  // have changed meanwhile.
  connect(qApp, &QGuiApplication::applicationStateChanged, this,
          [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive) {
              was_inactive_ = true;
            } else if (std::exchange(was_inactive_, false)) {
              Guarded(this, [this] { Rescan(); });
            }
          });
  // clicked, unlike toggled, comes from the user alone.
  connect(ChkStartup, &QCheckBox::clicked, this, [this](bool checked) {
    if (!checked) startup_unticked_ = true;
  });
  WireContextHelp(
      this, [this](QWidget* control) { Guarded(this, [this, control] { ContextHelp(control); }); });
}

void TDlgMain::Relayout() {
  if (layout_.rows().empty()) return;  // still being built
  const DialogUnits units(BaseUnitsOf(font()));
  // The title in its own face, 1.5 times the size of the window's font, but
  // never taller than its row.
  QFont title(QStringLiteral("Arial"), 12, QFont::Bold, true);
  if (font().pointSizeF() > 0) title.setPointSizeF(font().pointSizeF() * 1.5);
  const int title_room = units.Y(25) - units.Y(6);
  LblAppTitle->setFont(title);
  while (LblAppTitle->sizeHint().height() > title_room && title.pointSizeF() > 6) {
    title.setPointSizeF(title.pointSizeF() - 0.5);
    LblAppTitle->setFont(title);
  }
  // The icon as large as its table square for the font (32 pixels at 8
  // points, twice that at 16).
  ImgIcon->setPixmap(ProgramPixmap(std::min(units.X(32), units.Y(32))));
  layout_.Place(units);
  FitOptionsPage(units);

  // The web address in full when it fits beside its caption.
  const QRect area = PageMain->PageArea();
  const int room = area.width() - units.X(80) - units.X(kPageMargin.width());
  URLWeb->setText(WebCaption(URLWeb->address(), URLWeb->fontMetrics(), room));
  URLWeb->adjustSize();

  // The pages lie below the style's own tab bar: where that leaves less room
  // than the pages' controls need, the page control grows by the difference.
  QSize growth(0, 0);
  for (const QWidget* page : {TabClear, TabOptions, TabAbout}) {
    growth = growth.expandedTo(layout_.NeededIn(page, units.Map(kPageMargin)) - area.size());
  }
  layout_.Place(units, growth);
  FitOptionsPage(units);
  // Captions that widened the buttons below the panel keep them apart; a row
  // that no longer fits widens the window.
  const auto keep_buttons = [&] {
    return DialogLayout::KeepInRow({BtnLog, BtnExit, BtnHelp}, units.X(8), units.X(4),
                                   units.X(kClientSize.width() - 4) + growth.width());
  };
  if (const int short_by = keep_buttons(); short_by > 0) {
    growth.rwidth() += short_by;
    layout_.Place(units, growth);
    FitOptionsPage(units);
    keep_buttons();
  }
  // A face whose captions are wide for its average letter would reach the
  // values beside them.
  DialogLayout::KeepBeside({LblTemp, LblContents, LblSpace},
                           {LblTempData, LblContentsData, LblSpaceData}, units.X(4));
  setFixedSize(units.Map(kClientSize) + growth);
  result_height_ = LblResult->height();
  FitResult();
}

void TDlgMain::FitOptionsPage(const DialogUnits& units) {
  // The hours continue the check box's caption on the row below, from where
  // its text starts, and their label follows them: a spin box as wide and
  // tall as the style asks, the label beside its middle.
  QStyleOptionButton option;
  option.initFrom(ChkKeepRecent);
  const int indent = ChkKeepRecent->style()
                         ->subElementRect(QStyle::SE_CheckBoxContents, &option, ChkKeepRecent)
                         .left();
  const QSize spin = SpnKeepHours->size().expandedTo(SpnKeepHours->minimumSizeHint());
  const QSize label = LblKeepHours->sizeHint();
  const int x = ChkKeepRecent->x() + std::max(indent, 0);
  const int y = std::max(SpnKeepHours->y(), ChkKeepRecent->geometry().bottom() + 1 + units.Y(2));
  SpnKeepHours->setGeometry(QRect(QPoint(x, y), spin));
  LblKeepHours->setGeometry(QRect(
      QPoint(x + spin.width() + units.X(4), y + (spin.height() - label.height()) / 2), label));

  // Each group as tall as its contents ask, and the groups below it moved
  // down as far as it grew.
  int pushed = 0;
  for (QGroupBox* group : {GrpStartup, GrpLog, GrpSafety}) {
    int bottom = 0;
    for (const QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!child->objectName().startsWith(QLatin1String("qt_"))) {
        bottom = std::max(bottom, child->geometry().bottom() + 1);
      }
    }
    QRect r = group->geometry().translated(0, pushed);
    const int need = bottom + units.Y(2) - r.height();
    if (need > 0) {
      r.setHeight(r.height() + need);
      pushed += need;
    }
    group->setGeometry(r);
  }
}

void TDlgMain::FollowKeepRecent() {
  const bool on = ChkKeepRecent->isChecked();
  SpnKeepHours->setEnabled(on);
  LblKeepHours->setEnabled(on);
}

// MainControls.

void TDlgMain::SetTempText(const std::string& text) {
  temp_text_ = text;
  // One line, whole, for the eye and for a screen reader; Qt 6 reads local
  // 8-bit text as UTF-8 on Linux.
  const QString caption = Text(app::TempCaption(text, true));
  LblTempData->SetFullText(caption);
  LblTempData->SetNote({});
  LblTempData->setAccessibleDescription(caption);
}

void TDlgMain::SetTempProblem(const std::string& problem) {
  // Why the folder reads as empty, in the tip, for a screen reader (the
  // sentence quotes the folder itself) and on the page.
  const QString note = Text(app::OneLineText(problem));
  LblTempData->SetNote(note);
  LblTempData->setAccessibleDescription(note.isEmpty() ? LblTempData->text() : note);
  problem_ = note;
  ShowResult();
}

void TDlgMain::SetResultText(const std::string& text) {
  result_ = text;
  ShowResult();
}

void TDlgMain::ShowResult() {
  const QString text = problem_.isEmpty() ? Text(result_) : problem_;
  LblResult->setText(text);
  FitResult();
}

void TDlgMain::FitResult() {
  // The table gives the result two lines of the window's font. A character
  // that font lacks comes from another face, whose lines may be taller (the
  // narrow no-break space between thousands in French and Russian, missing
  // from Liberation Sans): then the label reaches down as far as the page
  // lets it, so that its two lines still show whole.
  if (result_height_ > 0) {
    QRect r = LblResult->geometry();
    const int room = std::max(result_height_, PageMain->PageArea().height() - r.y());
    r.setHeight(std::clamp(LblResult->heightForWidth(r.width()), result_height_, room));
    LblResult->setGeometry(r);
  }
  // Whole in the tip where even that does not hold it.
  const bool cut = LblResult->heightForWidth(LblResult->width()) > LblResult->height();
  LblResult->setToolTip(cut ? LblResult->text() : QString());
}

void TDlgMain::SetClearRunning(bool running) {
  BtnClear->setText(Translated(running ? app::text::kStop : app::text::kClear));
  // Its description is the help on clearing, which a screen reader would read
  // out for "&Stop" too: the button says only its caption while it stops.
  if (running && !clear_help_) {
    clear_help_ = BtnClear->accessibleDescription();
    BtnClear->setAccessibleDescription(QString());
  } else if (!running && clear_help_) {
    BtnClear->setAccessibleDescription(*clear_help_);
    clear_help_.reset();
  }
  if (running) {
    log_was_enabled_ = BtnLog->isEnabled();
    BtnClear->setEnabled(true);
  }
  BtnLog->setEnabled(!running && log_was_enabled_);
  for (QPushButton* button : {BtnExit, BtnHelp}) button->setEnabled(!running);
  for (int i = 0; i < PageMain->count(); ++i) {
    if (PageMain->widget(i) != TabClear) PageMain->setTabEnabled(i, !running);
  }
}

void TDlgMain::ShowProgress(std::uint64_t met) { progress_.ShowMet(met); }

void TDlgMain::SetContentsText(const std::string& text) {
  LblContentsData->SetFullText(Text(text));
  LblContentsData->setAccessibleDescription(Text(text));
}

void TDlgMain::SetSpaceText(const std::string& text) {
  LblSpaceData->SetFullText(Text(text));
  LblSpaceData->setAccessibleDescription(Text(text));
}

void TDlgMain::SetProgressMax(std::int64_t files) {
  progress_.SetMaximum(files);
  // A range of 0 to 0 would turn the bar into a busy indicator.
  ProgressBar->setRange(0, app::BarProgress::BarRange(files));
}

void TDlgMain::SetClearEnabled(bool enabled) { BtnClear->setEnabled(enabled); }
bool TDlgMain::IsClearEnabled() const { return BtnClear->isEnabled(); }
Options TDlgMain::ShownOptions() const {
  Options options;
  options.run_at_startup = ChkStartup->isChecked();
  options.log_results = ChkLog->isChecked();
  options.keep_recent = ChkKeepRecent->isChecked();
  options.keep_hours = static_cast<std::uint32_t>(SpnKeepHours->value());
  return options;
}
void TDlgMain::ShowOptions(const Options& options) {
  ChkStartup->setChecked(options.run_at_startup);
  ChkLog->setChecked(options.log_results);
  ChkKeepRecent->setChecked(options.keep_recent);
  // QSpinBox brings the value into its range.
  SpnKeepHours->setValue(
      static_cast<int>(std::min<std::uint32_t>(options.keep_hours, kMaxKeepHours)));
}
void TDlgMain::SetLogEnabled(bool enabled) {
  log_was_enabled_ = enabled;
  if (!shell_.Clearing()) BtnLog->setEnabled(enabled);
}
bool TDlgMain::IsLogEnabled() const { return BtnLog->isEnabled(); }

void TDlgMain::ShowStoreProblem(const std::string& message) {
  QMessageBox box(QMessageBox::Warning, QString::fromUtf8(app::kProgramName),
                  QString::fromStdString(message), QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("StoreProblemBox"));
  box.exec();
}

// Handlers.

void TDlgMain::FormCreate() {
  help_file_ = app::FindProgramHelpFile(app::DesktopLanguages());
  SetAccessibleHelp(this, help_file_);
  shell_.Start();
}

void TDlgMain::FormShow() { ShowFocusFrom(BtnClear->isEnabled() ? BtnClear : BtnExit); }

void TDlgMain::BtnClearClick() {
  shell_.ClearOrStop();
  FollowShell();
}

bool TDlgMain::Rescan() {
  if (!shell_.BeginRescan()) return false;
  FollowShell();
  return true;
}

void TDlgMain::FollowShell() {
  try {
    shell_.Poll();
  } catch (...) {
    if (!shell_.Busy()) poll_->stop();
    throw;
  }
  if (shell_.Busy()) {
    if (!poll_->isActive()) poll_->start();
  } else {
    poll_->stop();
  }
}

void TDlgMain::BtnExitClick() { close(); }

void TDlgMain::BtnHelpClick() { ShowHelpContents(); }

void TDlgMain::ShowHelpContents() {
  std::optional<app::HelpFile> file = app::LoadHelpFile(help_file_);
  if (!file) {
    ShowMissingHelpFile(this, help_file_);
    return;
  }
  if (help_window_ == nullptr) {
    help_window_ = new HelpWindow(std::move(*file), this);
    help_window_->setObjectName(QStringLiteral("HelpWindow"));
  } else {
    help_window_->ShowTopic(0);
  }
  help_window_->show();
  help_window_->raise();
  help_window_->activateWindow();
}

void TDlgMain::BtnLogClick() {
  const DialogHelp help{
      [this](QWidget* owner) {
        // Owned by the viewer: a window of ours would be blocked while the
        // viewer is shown modally.
        std::optional<app::HelpFile> file = app::LoadHelpFile(help_file_);
        if (!file) {
          ShowMissingHelpFile(owner, help_file_);
          return;
        }
        auto* window = new HelpWindow(std::move(*file), owner);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
      },
      [this](QWidget* control, int context) { ShowContextHelp(control, help_file_, context); }};
  ViewerSize size = shell_.LogViewerSize();
  {
    TDlgLog viewer(log_.LogFileName(), help, this);
    SetAccessibleHelp(&viewer, help_file_);
    // As large as the user left it, never smaller than its table.
    if (size.width > 0)
      viewer.resize(QSize(size.width, size.height).expandedTo(viewer.minimumSize()));
    viewer.exec();
    size = {viewer.width(), viewer.height()};
  }
  shell_.LogViewerClosed(size);
}

void TDlgMain::FormClose() { shell_.Close(); }

void TDlgMain::ContextHelp(QWidget* control) {
  const int context = HelpContextOf(control);
  if (context == 0) return;
  ShowContextHelp(control, help_file_, context);
}

// Events.

void TDlgMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    Guarded(this, [this] { FormShow(); });
  }
}

void TDlgMain::closeEvent(QCloseEvent* event) {
  // A clear that runs stops first; what it removed is logged.
  Guarded(this, [this] {
    poll_->stop();
    shell_.StopAndWait();
  });
  Guarded(this, [this] { FormClose(); });
  QDialog::closeEvent(event);
}

void TDlgMain::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  switch (event->type()) {
    case QEvent::LocaleChange:
      Guarded(this, [this] { shell_.ReadSeparators(); });
      break;
    case QEvent::StyleChange:
      // The check boxes' own style follows the application's.
      UseIndicatorStyle(this, {ChkStartup, ChkLog, ChkKeepRecent});
      RelayoutOnChange(this, event, [this] { Relayout(); });
      break;
    default:
      RelayoutOnChange(this, event, [this] { Relayout(); });
      break;
  }
}

void TDlgMain::keyPressEvent(QKeyEvent* event) {
  // The tab widget turns its pages on Ctrl+Tab only while the focus is inside
  // it; below the panel (where the focus is once a clear has disabled Clear)
  // the key reaches the window, which turns them the same way.
  if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
      event->modifiers().testFlag(Qt::ControlModifier)) {
    event->accept();
    if (shell_.Clearing()) return;  // the other pages wait for the clear
    const int count = PageMain->count();
    const bool back =
        event->key() == Qt::Key_Backtab || event->modifiers().testFlag(Qt::ShiftModifier);
    PageMain->setCurrentIndex((PageMain->currentIndex() + (back ? count - 1 : 1)) % count);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Escape:
      // There is no cancel button: Esc does not close the window. During a
      // clear it stops it, as "&Stop" does.
      if (shell_.Clearing()) Guarded(this, [this] { BtnClearClick(); });
      event->accept();
      return;
    case Qt::Key_F5:
      Guarded(this, [this] { Rescan(); });
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Without a default button, Enter presses the focused button only.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget());
          button != nullptr && button->isEnabled()) {
        button->click();
      }
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace sweepling::ui
