#include "ui/qt/app.h"

#include <fcntl.h>

#include <QApplication>
#include <iostream>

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

ProgramOutput::ProgramOutput() : has_output_(::fcntl(1, F_GETFD) != -1) {}

std::ostream* ProgramOutput::Out() { return has_output_ ? &std::cout : nullptr; }

std::ostream& ProgramOutput::Errors() { return std::cerr; }

void ProgramOutput::ShowMessage(const std::string& text, bool /*error*/) {
  std::cerr << text << '\n';
}

}  // namespace sweepling::ui
