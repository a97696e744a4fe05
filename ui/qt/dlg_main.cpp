#include "ui/qt/dlg_main.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QUrl>
#include <QWhatsThis>
#include <algorithm>
#include <exception>

#include "app/help_file.h"
#include "build_config.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_log.h"
#include "ui/qt/grooved_panel.h"
#include "ui/qt/help_view.h"
#include "ui/qt/url_label.h"

namespace sweepling::ui {

namespace {

constexpr int kClientWidth = 306;
constexpr int kClientHeight = 209;
// Repaints of the bar during a clear, at most one per this many ms.
constexpr int kPaintIntervalMs = 30;

enum HelpContext {
  kHelpClear = 1001,
  kHelpLog = 1002,
  kHelpExit = 1003,
  kHelpHelp = 1004,
  kHelpStartup = 1005,
  kHelpLogResults = 1006,
};

QString Text(const std::string& text) {
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A label that sizes itself to its text, left-aligned, at `x`,`y`.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->move(x, y);
  label->adjustSize();
  return label;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption,
                        const QRect& geometry, int context) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  // No default button: Enter does not press a button that lacks the focus.
  button->setAutoDefault(false);
  button->setDefault(false);
  SetHelpContext(button, context);
  return button;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& caption,
                     const QRect& geometry, QStyle* style) {
  auto* group = new QGroupBox(caption, parent);
  group->setObjectName(QLatin1String(name));
  group->setGeometry(geometry);
  if (style != nullptr) group->setStyle(style);
  return group;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption,
                     const QRect& geometry, int context) {
  auto* check = new QCheckBox(caption, parent);
  check->setObjectName(QLatin1String(name));
  check->setGeometry(geometry);
  // The sizes were made for the classic dialog face; a wider face gets the
  // room its caption needs rather than a cut caption.
  check->resize(std::max(geometry.width(), check->sizeHint().width()), geometry.height());
  SetHelpContext(check, context);
  return check;
}

// The web address as the About page shows it: without the scheme and a
// trailing slash, or the host alone when that does not fit in `room`.
QString WebCaption(const QString& address, const QFontMetrics& metrics, int room) {
  const QUrl url(address, QUrl::TolerantMode);
  QString caption = address;
  if (url.isValid() && !url.host().isEmpty()) {
    caption = url.toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash);
    if (caption.startsWith(QLatin1String("//"))) caption.remove(0, 2);
    if (metrics.horizontalAdvance(caption) > room) caption = url.host();
  }
  return caption;
}

}  // namespace

void TDlgMain::BarProgress::Advance() {
  if (position_ >= maximum) return;  // more files than the last scan saw
  ++position_;
  owner_.ProgressBar->setValue(position_);
  if (!since_paint_.isValid() || since_paint_.elapsed() >= kPaintIntervalMs ||
      position_ == maximum) {
    owner_.ProgressBar->repaint();
    since_paint_.restart();
  }
}

void TDlgMain::BarProgress::Reset() {
  position_ = 0;
  owner_.ProgressBar->setValue(0);
  owner_.ProgressBar->repaint();
}

TDlgMain::TDlgMain(const app::ShellServices& services, QWidget* parent)
    : QDialog(parent), shell_(*this, services), log_(services.log), progress_(*this) {
  BuildControls();
  Guarded([this] { FormCreate(); });
}

TDlgMain::~TDlgMain() = default;

void TDlgMain::BuildControls() {
  setObjectName(QStringLiteral("DlgMain"));
  setWindowTitle(QStringLiteral("Sweepling"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowContextHelpButtonHint);
  setWindowIcon(ProgramIcon());
  setFont(DialogFont());
  setFixedSize(kClientWidth, kClientHeight);

  // Group boxes whose caption sits on the frame line, as the positions of
  // their contents assume; styles that put it above the frame would run the
  // first row of labels into the frame.
  group_style_ = QStyleFactory::create(QStringLiteral("Windows"));
  if (group_style_ != nullptr) group_style_->setParent(this);

  PnlMain = new GroovedPanel(this);
  PnlMain->setObjectName(QStringLiteral("PnlMain"));
  PnlMain->setGeometry(0, 0, kClientWidth, 176);

  PageMain = new QTabWidget(PnlMain);
  PageMain->setObjectName(QStringLiteral("PageMain"));
  PageMain->setGeometry(17, 16, 272, 148);

  // The "Clear" page.
  TabClear = new QWidget;
  TabClear->setObjectName(QStringLiteral("TabClear"));
  PageMain->addTab(TabClear, QStringLiteral("Clear"));
  GrpStats = MakeGroup(TabClear, "GrpStats", QStringLiteral("Statistics:"), QRect(6, 6, 252, 75),
                       group_style_);
  LblTemp = MakeLabel(GrpStats, "LblTemp", QStringLiteral("Temp Folder:"), 8, 16);
  LblTempData = MakeLabel(GrpStats, "LblTempData", QString(), 74, 16);
  LblContents = MakeLabel(GrpStats, "LblContents", QStringLiteral("Contains:"), 8, 34);
  LblContentsData = MakeLabel(GrpStats, "LblContentsData", QString(), 74, 34);
  LblSpace = MakeLabel(GrpStats, "LblSpace", QStringLiteral("Disk Space:"), 8, 52);
  LblSpaceData = MakeLabel(GrpStats, "LblSpaceData", QString(), 74, 52);
  BtnClear =
      MakeButton(TabClear, "BtnClear", QStringLiteral("&Clear"), QRect(6, 88, 75, 25), kHelpClear);
  ProgressBar = new QProgressBar(TabClear);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setGeometry(88, 88, 170, 25);
  ProgressBar->setTextVisible(false);
  ProgressBar->setRange(0, 100);
  ProgressBar->setValue(0);
  progress_.maximum = 100;

  // The "Options" page.
  TabOptions = new QWidget;
  TabOptions->setObjectName(QStringLiteral("TabOptions"));
  PageMain->addTab(TabOptions, QStringLiteral("Options"));
  GrpStartup = MakeGroup(TabOptions, "GrpStartup", QStringLiteral("Startup:"), QRect(6, 6, 252, 38),
                         group_style_);
  ChkStartup = MakeCheck(GrpStartup, "ChkStartup", QStringLiteral("Run At Startup"),
                         QRect(8, 16, 97, 17), kHelpStartup);
  GrpLog = MakeGroup(TabOptions, "GrpLog", QStringLiteral("Activity Log:"), QRect(6, 49, 252, 38),
                     group_style_);
  ChkLog = MakeCheck(GrpLog, "ChkLog", QStringLiteral("Log Results"), QRect(8, 16, 81, 17),
                     kHelpLogResults);

  // The "About" page.
  TabAbout = new QWidget;
  TabAbout->setObjectName(QStringLiteral("TabAbout"));
  PageMain->addTab(TabAbout, QStringLiteral("About"));
  ImgIcon = new QLabel(TabAbout);
  ImgIcon->setObjectName(QStringLiteral("ImgIcon"));
  ImgIcon->setGeometry(6, 6, 32, 32);
  ImgIcon->setPixmap(ProgramIcon().pixmap(QSize(32, 32)));
  LblAppTitle = new QLabel(QStringLiteral("Sweepling 1.0"), TabAbout);
  LblAppTitle->setObjectName(QStringLiteral("LblAppTitle"));
  LblAppTitle->setFont(QFont(QStringLiteral("Arial"), 12, QFont::Bold, true));
  LblAppTitle->move(46, 6);
  LblAppTitle->adjustSize();
  LblCopyright = MakeLabel(TabAbout, "LblCopyright",
                           QStringLiteral("Copyright \u00A9 2026 Tarnix Software"), 46, 25);
  LblWeb = MakeLabel(TabAbout, "LblWeb", QStringLiteral("Web Site:"), 6, 52);
  const QString web = QStringLiteral(SWEEPLING_WEB_URL);
  const int room = PageMain->contentsRect().width() - 80 - 6;
  URLWeb = new UrlLabel(WebCaption(web, QFontMetrics(font()), room), web, TabAbout);
  URLWeb->setObjectName(QStringLiteral("URLWeb"));
  URLWeb->move(80, 52);
  URLWeb->adjustSize();
  LblMail = MakeLabel(TabAbout, "LblMail", QStringLiteral("E-Mail"), 6, 70);
  const QString mail = QStringLiteral(SWEEPLING_MAIL_ADDRESS);
  URLMail = new UrlLabel(mail, QStringLiteral("mailto:") + mail, TabAbout);
  URLMail->setObjectName(QStringLiteral("URLMail"));
  URLMail->move(80, 70);
  URLMail->adjustSize();

  PageMain->setCurrentWidget(TabClear);

  // Below the panel.
  BtnLog =
      MakeButton(this, "BtnLog", QStringLiteral("View &Log"), QRect(56, 180, 75, 25), kHelpLog);
  BtnLog->setEnabled(false);
  BtnExit =
      MakeButton(this, "BtnExit", QStringLiteral("E&xit"), QRect(142, 180, 75, 25), kHelpExit);
  BtnHelp =
      MakeButton(this, "BtnHelp", QStringLiteral("&Help"), QRect(227, 180, 75, 25), kHelpHelp);

  // The panel with the tab control first, then each page's controls, then
  // the buttons below the panel; the bar and the group boxes take no focus.
  setTabOrder(PageMain, BtnClear);
  setTabOrder(BtnClear, ChkStartup);
  setTabOrder(ChkStartup, ChkLog);
  setTabOrder(ChkLog, BtnLog);
  setTabOrder(BtnLog, BtnExit);
  setTabOrder(BtnExit, BtnHelp);

  connect(BtnClear, &QPushButton::clicked, this, [this] { Guarded([this] { BtnClearClick(); }); });
  connect(BtnExit, &QPushButton::clicked, this, [this] { Guarded([this] { BtnExitClick(); }); });
  connect(BtnHelp, &QPushButton::clicked, this, [this] { Guarded([this] { BtnHelpClick(); }); });
  connect(BtnLog, &QPushButton::clicked, this, [this] { Guarded([this] { BtnLogClick(); }); });

  auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
  connect(f1, &QShortcut::activated, this, [this] {
    Guarded([this] {
      ContextHelp(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                         : focusWidget());
    });
  });
  auto* whats_this = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), this);
  connect(whats_this, &QShortcut::activated, this, [] { QWhatsThis::enterWhatsThisMode(); });

  // What's This clicks reach the control under the pointer first.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) move(screen->availableGeometry().center() - rect().center());
}

template <class Handler>
void TDlgMain::Guarded(Handler&& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    ShowException(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    ShowException(QStringLiteral("An unexpected error occurred."));
  }
}

void TDlgMain::ShowException(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Sweepling"), text, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("ErrorBox"));
  box.exec();
}

// MainControls.

void TDlgMain::SetTempText(const std::string& text) {
  temp_text_ = text;
  LblTempData->setText(Text(text));
  LblTempData->adjustSize();
}

void TDlgMain::SetContentsText(const std::string& text) {
  LblContentsData->setText(Text(text));
  LblContentsData->adjustSize();
}

void TDlgMain::SetSpaceText(const std::string& text) {
  LblSpaceData->setText(Text(text));
  LblSpaceData->adjustSize();
}

void TDlgMain::SetProgressMax(std::int32_t files) {
  progress_.maximum = std::max(files, 0);
  // A range of 0 to 0 would turn the bar into a busy indicator.
  ProgressBar->setRange(0, std::max(files, 1));
}

void TDlgMain::DisableClear() { BtnClear->setEnabled(false); }
bool TDlgMain::IsClearEnabled() const { return BtnClear->isEnabled(); }
bool TDlgMain::StartupChecked() const { return ChkStartup->isChecked(); }
void TDlgMain::SetStartupChecked(bool checked) { ChkStartup->setChecked(checked); }
bool TDlgMain::LogChecked() const { return ChkLog->isChecked(); }
void TDlgMain::SetLogChecked(bool checked) { ChkLog->setChecked(checked); }
void TDlgMain::SetLogEnabled(bool enabled) { BtnLog->setEnabled(enabled); }
bool TDlgMain::IsLogEnabled() const { return BtnLog->isEnabled(); }

// Handlers.

void TDlgMain::FormCreate() {
  help_file_ = app::FindHelpFile(platform::ExecutablePath());
  shell_.Start();
}

void TDlgMain::FormShow() {
  if (BtnClear->isEnabled()) {
    BtnClear->setFocus();
  } else {
    BtnExit->setFocus();
  }
}

void TDlgMain::BtnClearClick() { shell_.Clear(); }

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
  {
    TDlgLog viewer(log_.LogFileName(), help, this);
    viewer.exec();
  }
  if (!log_.LogFileExists()) BtnLog->setEnabled(false);
}

void TDlgMain::FormClose() { shell_.Close(); }

void TDlgMain::ContextHelp(QWidget* control) {
  if (control == nullptr) return;
  const int context = HelpContextOf(control);
  if (context == 0) return;
  ShowContextHelp(control, help_file_, context);
}

// Events.

void TDlgMain::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!shown_once_) {
    shown_once_ = true;
    Guarded([this] { FormShow(); });
  }
}

void TDlgMain::closeEvent(QCloseEvent* event) {
  Guarded([this] { FormClose(); });
  QDialog::closeEvent(event);
}

void TDlgMain::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) Guarded([this] { shell_.ReadSeparators(); });
  QDialog::changeEvent(event);
}

void TDlgMain::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      // There is no cancel button: Esc does not close the window.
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

bool TDlgMain::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::WhatsThis && event->type() != QEvent::QueryWhatsThis) {
    return QDialog::eventFilter(watched, event);
  }
  auto* control = qobject_cast<QWidget*>(watched);
  const int context = control != nullptr ? HelpContextOf(control) : 0;
  if (context == 0) {
    event->ignore();
    return true;  // nowhere to look it up: nothing happens
  }
  if (event->type() == QEvent::WhatsThis)
    Guarded([&] { ShowContextHelp(control, help_file_, context); });
  event->accept();
  return true;
}

}  // namespace sweepling::ui
