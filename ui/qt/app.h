#pragma once

#include <string>

#include "app/shell.h"

namespace sweepling::ui {

// The window path of the entry: creates the application object (which needs
// a display), the main window (running the start sequence), shows it and
// runs the message loop until the window is closed. Returns the exit status.
int RunWindow(int& argc, char** argv, const app::ShellServices& services);

// Installs the compiled catalog at `catalog` (app::FindCatalog) into Qt's
// translators, with Qt's own translations of its standard texts (the
// message boxes' buttons, the spin box's menu) for its language where they
// are installed, and turns the core's texts (platform::Tr) to them. Returns
// false, changing nothing, for an empty path or a file that is no catalog.
bool InstallTranslators(const std::string& catalog);

}  // namespace sweepling::ui
