#include "support/offscreen_app.h"

#include <QApplication>

#include "support/sandbox.h"

// Fontconfig keeps its caches for the life of the process, which
// LeakSanitizer reports at exit when a window test has drawn text.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace sweepling::test {

void EnsureOffscreenApp() {
  static Sandbox app_box;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "sweepling_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals are gone by the time static
  // destructors run at exit.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

}  // namespace sweepling::test
