// The window path of the entry on Windows, until the native window exists:
// the silent "/CLEAN" mode is the whole program.
#include <iostream>

#include "ui/qt/app.h"

namespace sweepling::ui {

int RunWindow(int& /*argc*/, char** /*argv*/, const ShellServices& /*services*/) {
  std::cerr
      << "sweepling: the window is not part of this build yet; start it with /Clean to clear the "
         "temporary folder\n";
  return 2;
}

}  // namespace sweepling::ui
