#pragma once

// What assistive technology (AT-SPI on Linux) sees of Sweepling's own
// widgets: the link labels as links with one action that opens them, the
// grooved panel and the page control as panels that take no focus.

namespace sweepling::ui {

// Tells Qt's accessibility layer about the widgets above; each window that
// shows one calls it before making it. Calling it again changes nothing.
void InstallAccessibleFactory();

}  // namespace sweepling::ui
