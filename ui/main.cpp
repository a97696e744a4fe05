#include <iostream>

#include "app/activity_log.h"
#include "app/settings_store.h"
#include "app/silent.h"
#include "log/log_file.h"
#include "platform/system.h"
#ifdef _WIN32
#include "ui/win32/app.h"
#else
#include "ui/qt/app.h"
#endif

int main(int argc, char** argv) {
  sweepling::app::SettingsStore settings(sweepling::platform::ExecutablePath());
  sweepling::app::ActivityLog log(sweepling::LogFileName());
  const sweepling::app::ShellServices services{settings, log};
  // Decided before any Qt object exists: the log-on clear needs no display.
  if (sweepling::app::IsSilentRequest(argc, argv))
    return sweepling::app::RunSilent(services, std::cerr);
  return sweepling::ui::RunWindow(argc, argv, services);
}
