#pragma once

#include "app/shell.h"

namespace sweepling::ui {

// The window path of the entry: creates the application object (which needs
// a display), the main window (running the start sequence), shows it and
// runs the message loop until the window is closed. Returns the exit status.
int RunWindow(int& argc, char** argv, const app::ShellServices& services);

}  // namespace sweepling::ui
