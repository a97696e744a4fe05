#include "ui/qt/app.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "app/catalog.h"
#include "app/program.h"
#include "platform/translate.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_main.h"

namespace sweepling::ui {

namespace {

// Whether nothing names a display for Qt to reach: no X display, no Wayland
// one (nor a Wayland session, whose default socket Qt may find), no platform
// chosen by the variable or by Qt's own -platform switch.
bool NoDisplayNamed(int argc, char** argv) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && value[0] != '\0') return false;
  }
  if (const char* session = std::getenv("XDG_SESSION_TYPE");
      session != nullptr && std::strcmp(session, "wayland") == 0) {
    return false;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
      return false;
    }
  }
  return true;
}

void SayNoDisplay() { std::cerr << platform::Tr(app::text::kNoDisplay) << '\n'; }

// What the core's texts go through once the toolkit runs: Qt's translators,
// which choose a text's plural form for `count` by the catalog's rules.
std::string QtTranslate(const char* context, const char* source, const char* comment, int count) {
  return QCoreApplication::translate(context, source, comment, count).toStdString();
}

// Qt's messages while it starts. When no display it was given answers (a
// DISPLAY left over from an ssh session that ended, a display server that
// stopped), Qt gives up with a fatal message and aborts, dumping core and
// advising to reinstall the program; the program says what is wrong instead
// and fails as it does with no display at all. The other messages go to
// standard error as Qt would write them.
void StartMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg) {
    SayNoDisplay();
    std::_Exit(1);
  }
  std::cerr << qFormatLogMessage(type, context, message).toStdString() << '\n';
}

}  // namespace

bool InstallTranslators(const std::string& catalog) {
  QCoreApplication* app = QCoreApplication::instance();
  if (catalog.empty() || app == nullptr) return false;
  auto* own = new QTranslator(app);
  if (!own->load(QString::fromStdString(catalog))) {
    delete own;
    return false;
  }
  auto* toolkit = new QTranslator(app);
  if (toolkit->load(QLocale(own->language()), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(toolkit);
  } else {
    delete toolkit;
  }
  QCoreApplication::installTranslator(own);
  platform::SetTranslator(QtTranslate);
  return true;
}

int RunWindow(int& argc, char** argv, const app::ShellServices& services) {
  // The texts before the toolkit runs come from the program's own reader.
  const std::string catalog = app::InstallCatalog();
  // Qt would abort here, dumping core and advising to reinstall the program;
  // someone at a terminal (over ssh, say) who typed a switch we do not know
  // deserves to learn what to type instead.
  if (NoDisplayNamed(argc, argv)) {
    SayNoDisplay();
    return 1;
  }
  // The statistics are scanned while the toolkit starts and the window is
  // built (some 20 ms without a display server, more with one), rather than
  // after; the start sequence waits for them where it would scan.
  app::StartScan start_scan;
  app::ShellServices with_scan = services;
  with_scan.start_scan = &start_scan;
  const QtMessageHandler before = qInstallMessageHandler(StartMessage);
  QApplication app(argc, argv);
  qInstallMessageHandler(before);
  InstallTranslators(catalog);
  QApplication::setApplicationName(QString::fromUtf8(app::kProgramName));
  QApplication::setOrganizationName(QStringLiteral("Tarnix Software"));
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("sweepling"));
  TDlgMain main_window(with_scan);
  main_window.show();
  return QApplication::exec();
}

}  // namespace sweepling::ui
