#pragma once

#include <string>

#include "ui/app.h"  // RunWindow, which the Qt window implements

namespace sweepling::ui {

// Installs the compiled catalog at `catalog` (app::FindCatalog) into Qt's
// translators, with Qt's own translations of its standard texts (the
// message boxes' buttons, the spin box's menu) for its language where they
// are installed, and turns the core's texts (platform::Tr) to them. Returns
// false, changing nothing, for an empty path or a file that is no catalog.
bool InstallTranslators(const std::string& catalog);

}  // namespace sweepling::ui
