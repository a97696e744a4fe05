#include <iostream>

#include "log/activity_log.h"
#include "log/log_file.h"
#include "platform/system.h"
#include "settings/hooks.h"
#ifdef _WIN32
#include "ui/win32/app.h"
#else
#include "ui/qt/app.h"
#endif
#include "ui/silent.h"

int main(int argc, char** argv) {
  sweepling::SettingsStore settings(sweepling::platform::ExecutablePath());
  sweepling::ActivityLog log(sweepling::LogFileName());
  const sweepling::ui::ShellServices services{settings, log};
  // Decided before any Qt object exists: the log-on clear needs no display.
  if (sweepling::ui::IsSilentRequest(argc, argv))
    return sweepling::ui::RunSilent(services, std::cerr);
  return sweepling::ui::RunWindow(argc, argv, services);
}
