#pragma once

// Small Qt pieces shared by the two windows (the main window and the log
// viewer), so that neither has to include the other.
#include <QFont>
#include <QIcon>

namespace sweepling::ui {

// The font of Sweepling's windows: "MS Sans Serif" 8 point where installed,
// else the closest sans-serif face.
QFont DialogFont();

// The program's icon in its two sizes.
QIcon ProgramIcon();

}  // namespace sweepling::ui
