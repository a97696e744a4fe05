#pragma once

#include <sys/stat.h>

#include <QApplication>
#include <string>

#include "support/sandbox.h"

namespace sweepling::test {

// The one application object of a window test binary, on Qt's offscreen
// platform. It outlives every test's own sandbox, so it gets one of its own
// for Qt's runtime folder, which must not land in the real temporary folder.
inline void EnsureOffscreenApp() {
  static Sandbox app_box;
  const std::string runtime = app_box.Path("runtime");
  mkdir(runtime.c_str(), 0700);
  qputenv("XDG_RUNTIME_DIR", runtime.c_str());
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
