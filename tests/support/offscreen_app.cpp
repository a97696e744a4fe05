#include "support/offscreen_app.h"

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/sandbox.h"

// Fontconfig keeps its caches for the life of the process, which
// LeakSanitizer reports at exit when a window test has drawn text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace sweepling::test {

namespace {

void UseDesktopFontSize(const Sandbox& box, const std::string& points) {
  const std::string folder = box.Path("home/.config/qt6ct");
  std::filesystem::create_directories(folder);
  std::ofstream config(folder + "/qt6ct.conf");
  config << "[Fonts]\ngeneral=\"DejaVu Sans," << points << ",-1,5,50,0,0,0,0,0\"\n"
         << "fixed=\"DejaVu Sans Mono," << points << ",-1,5,50,0,0,0,0,0\"\n";
  qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");
}

}  // namespace

void EnsureOffscreenApp() {
  static Sandbox app_box;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  if (const char* points = std::getenv("SWEEPLING_DESKTOP_POINTS");
      points != nullptr && *points != 0)
    UseDesktopFontSize(app_box, points);
  static int argc = 1;
  static char name[] = "sweepling_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals are gone by the time static
  // destructors run at exit.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace sweepling::test
