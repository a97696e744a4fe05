// Saves a picture of each page of the main window into the folder given as
// the only argument: clear.png, options.png, about.png. scripts/screenshots
// runs it under Xvfb with Temp pointing at a small demonstration folder.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <QThread>
#include <iostream>

#include "ui/qt/dlg_main.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sweepling_screenshots OUTPUT-FOLDER\n";
    return 2;
  }
  QApplication app(argc, argv);
  // As on a first run, without touching the real settings: "Log Results"
  // ticked, "Run At Startup" not.
  struct FirstRunLook final : sweepling::app::SettingsHooks {
    void LoadLogResults(sweepling::app::MainControls& controls) override {
      controls.SetLogChecked(true);
    }
  } settings;
  sweepling::app::LogHooks log;
  sweepling::ui::TDlgMain window({settings, log});
  window.show();
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageMain"));
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const char* names[] = {"clear", "options", "about"};
  for (int page = 0; page < 3; ++page) {
    pages->setCurrentIndex(page);
    for (int i = 0; i < 10; ++i) {
      QApplication::processEvents();
      QThread::msleep(20);
    }
    const QString file = out.filePath(QLatin1String(names[page]) + QStringLiteral(".png"));
    if (!window.grab().save(file)) {
      std::cerr << "cannot write " << file.toStdString() << "\n";
      return 1;
    }
  }
  return 0;
}
