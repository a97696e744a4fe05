// Saves pictures of the Qt windows into the folder given as the only
// argument: clear.png, options.png and about.png (the main window's pages),
// clear-dejavu.png (the Clear page in DejaVu Sans, the face of a desktop
// without the Liberation fonts), clear-dark.png (under a dark palette),
// about-focus-contrast.png (the web link focused by Tab, high contrast),
// clear-16pt.png, options-16pt.png and about-16pt.png (a 16 point font),
// options-dark.png (the Options page under a dark palette), clear-stop.png
// and clear-stop-dark.png
// (during a clear), clear-result.png, clear-result-dark.png and
// clear-result-16pt.png (after it) and log.png (the log viewer). scripts/screenshots runs it under
// Xvfb with Temp pointing at a small demonstration folder.
// With SWEEPLING_SCREENSHOT_LANGUAGE set ("de") it saves the window in that
// language instead, as <language>-clear.png, -options.png, -about.png,
// -clear-result.png (after a clear that kept recent files) and -log.png.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "ui/qt/app.h"
#include "ui/qt/controls.h"
#include "ui/qt/dlg_log.h"
#include "ui/qt/dlg_main.h"

namespace {

void Settle() {
  for (int i = 0; i < 10; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

// The language the pictures are in, or empty for English.
std::string Language() {
  const char* language = std::getenv("SWEEPLING_SCREENSHOT_LANGUAGE");
  return language != nullptr ? language : "";
}

bool Save(QWidget& window, const QDir& out, const char* name) {
  Settle();
  const std::string prefix = Language().empty() ? "" : Language() + "-";
  const QString file =
      out.filePath(QString::fromStdString(prefix) + QLatin1String(name) + QStringLiteral(".png"));
  if (window.grab().save(file)) return true;
  std::cerr << "cannot write " << file.toStdString() << "\n";
  return false;
}

// A dark palette of the kind desktop themes give.
QPalette DarkPalette() {
  QPalette dark;
  dark.setColor(QPalette::Window, QColor(53, 53, 53));
  dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::AlternateBase, QColor(60, 60, 60));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  dark.setColor(QPalette::Button, QColor(66, 66, 66));
  dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
  dark.setColor(QPalette::Light, QColor(90, 90, 90));
  dark.setColor(QPalette::Midlight, QColor(75, 75, 75));
  dark.setColor(QPalette::Mid, QColor(45, 45, 45));
  dark.setColor(QPalette::Dark, QColor(25, 25, 25));
  dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  dark.setColor(QPalette::Link, QColor(110, 170, 255));
  dark.setColor(QPalette::LinkVisited, QColor(200, 140, 255));
  dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
  dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  return dark;
}

bool SaveLog(QWidget& window, const QDir& out);

}  // namespace

int main(int argc, char** argv) {
  // Qt's own options (-style NAME, say) are taken out of the arguments.
  QApplication app(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: sweepling_screenshots [QT-OPTIONS] OUTPUT-FOLDER\n";
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const bool translated = !Language().empty();
  if (translated && !sweepling::ui::InstallTranslators(SWEEPLING_CATALOG_DIR "/sweepling_" +
                                                       Language() + ".qm")) {
    std::cerr << "no catalog for " << Language() << "\n";
    return 2;
  }
  // As on a first run, without touching the real settings: "Log Results"
  // ticked, "Run At Startup" not.
  struct FirstRunLook final : sweepling::app::SettingsHooks {
    sweepling::Options LoadOptions() override {
      sweepling::Options options;
      options.log_results = true;
      return options;
    }
  } settings;
  sweepling::app::LogHooks log;
  sweepling::ui::TDlgMain window({settings, log});
  window.show();
  window.activateWindow();
  auto* pages = window.findChild<QTabWidget*>(QStringLiteral("PageMain"));
  const char* names[] = {"clear", "options", "about"};
  for (int page = 0; page < 3; ++page) {
    pages->setCurrentIndex(page);
    if (!Save(window, out, names[page])) return 1;
  }
  if (translated) {
    // After a clear that kept the demo's fresh files as recent: the longest
    // of the result's texts.
    pages->setCurrentIndex(0);
    if (auto* keep = window.findChild<QCheckBox*>(QStringLiteral("ChkKeepRecent"))) {
      keep->setChecked(true);
    }
    if (auto* clear = window.findChild<QPushButton*>(QStringLiteral("BtnClear"))) clear->click();
    for (int i = 0; i < 500 && window.Shell().Busy(); ++i) Settle();
    if (!Save(window, out, "clear-result")) return 1;
    return SaveLog(window, out) ? 0 : 1;
  }

  pages->setCurrentIndex(0);
  window.setFont(QFont(QStringLiteral("DejaVu Sans"), 8));
  if (!Save(window, out, "clear-dejavu")) return 1;
  window.setFont(sweepling::ui::DialogFont());
  QApplication::setPalette(DarkPalette());
  if (!Save(window, out, "clear-dark")) return 1;
  QApplication::setPalette(QPalette());

  // The "About" page with the web link reached by Tab, under a high-contrast
  // palette, and at a 16 point desktop font.
  pages->setCurrentIndex(2);
  QPalette contrast;
  contrast.setColor(QPalette::Window, Qt::black);
  contrast.setColor(QPalette::WindowText, Qt::white);
  contrast.setColor(QPalette::Button, Qt::black);
  contrast.setColor(QPalette::ButtonText, Qt::white);
  contrast.setColor(QPalette::Light, Qt::white);
  contrast.setColor(QPalette::Dark, Qt::white);
  contrast.setColor(QPalette::Link, QColor(0, 0, 255));
  contrast.setColor(QPalette::LinkVisited, QColor(255, 0, 0));
  QApplication::setPalette(contrast);
  if (auto* help = window.findChild<QWidget*>(QStringLiteral("BtnHelp"))) {
    help->setFocus(Qt::TabFocusReason);
    QTest::keyClick(help, Qt::Key_Tab);
  }
  if (!Save(window, out, "about-focus-contrast")) return 1;
  QApplication::setPalette(QPalette());
  QFont large = sweepling::ui::DialogFont();
  large.setPointSize(16);
  window.setFont(large);
  pages->setCurrentIndex(0);
  if (!Save(window, out, "clear-16pt")) return 1;
  // The check boxes' indicators and the icon grow with the font; an
  // unticked box stands out under the dark palette.
  pages->setCurrentIndex(1);
  if (!Save(window, out, "options-16pt")) return 1;
  pages->setCurrentIndex(2);
  if (!Save(window, out, "about-16pt")) return 1;
  window.setFont(sweepling::ui::DialogFont());
  pages->setCurrentIndex(1);
  QApplication::setPalette(DarkPalette());
  if (!Save(window, out, "options-dark")) return 1;
  QApplication::setPalette(QPalette());
  pages->setCurrentIndex(0);

  // During a clear (the bar a third of the way), then after it: the page
  // says what it reclaimed. Both also under a dark palette and at 16 point.
  const auto clearing = [&](const char* name) {
    window.SetClearRunning(true);
    window.ShowProgress(static_cast<std::uint64_t>(
        window.findChild<QProgressBar*>(QStringLiteral("ProgressBar"))->maximum() / 3 + 1));
    const bool saved = Save(window, out, name);
    window.SetClearRunning(false);
    window.Progress().Reset();
    return saved;
  };
  if (!clearing("clear-stop")) return 1;
  QApplication::setPalette(DarkPalette());
  if (!clearing("clear-stop-dark")) return 1;
  QApplication::setPalette(QPalette());
  if (auto* clear = window.findChild<QPushButton*>(QStringLiteral("BtnClear"))) clear->click();
  for (int i = 0; i < 500 && window.Shell().Busy(); ++i) Settle();
  if (!Save(window, out, "clear-result")) return 1;
  QApplication::setPalette(DarkPalette());
  if (!Save(window, out, "clear-result-dark")) return 1;
  QApplication::setPalette(QPalette());
  window.setFont(large);
  if (!Save(window, out, "clear-result-16pt")) return 1;
  window.setFont(sweepling::ui::DialogFont());

  return SaveLog(window, out) ? 0 : 1;
}

namespace {

// The viewer on a small log of its own.
bool SaveLog(QWidget& window, const QDir& out) {
  QTemporaryDir folder;
  const std::string log_path = folder.filePath(QStringLiteral("sweepling.log")).toStdString();
  std::ofstream(log_path, std::ios::binary)
      << "06/19/26 10:22PM Reclaimed 1,234,567 bytes\r\n"
         "06/20/26 08:01AM Reclaimed 0 Bytes (Files In Use)\r\n"
         "06/21/26 06:21AM Reclaimed 1.60 MB (1,677,262 bytes)\r\n";
  sweepling::ui::TDlgLog viewer(log_path, sweepling::ui::DialogHelp{}, &window);
  viewer.show();
  return Save(viewer, out, "log");
}

}  // namespace
