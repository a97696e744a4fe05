#include <iostream>

#ifdef _WIN32
#include "ui/win32/app.h"
#else
#include "ui/qt/app.h"
#endif
#include "ui/silent.h"

int main(int argc, char** argv) {
  // The settings store and the activity log plug in here; without them the
  // sequences run with both boxes unticked and store nothing.
  sweepling::ui::SettingsHooks settings;
  sweepling::ui::LogHooks log;
  const sweepling::ui::ShellServices services{settings, log};
  // Decided before any Qt object exists: the log-on clear needs no display.
  if (sweepling::ui::IsSilentRequest(argc, argv)) return sweepling::ui::RunSilent(services, std::cerr);
  return sweepling::ui::RunWindow(argc, argv, services);
}
