#include "ui/qt/app.h"

#include <QApplication>

#include "app/program.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_main.h"

namespace sweepling::ui {

int RunWindow(int& argc, char** argv, const app::ShellServices& services) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(app::kProgramName));
  QApplication::setOrganizationName(QStringLiteral("Tarnix Software"));
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("sweepling"));
  TDlgMain main_window(services);
  main_window.show();
  return QApplication::exec();
}

}  // namespace sweepling::ui
