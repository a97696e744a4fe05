// The entry of the window module (sweepling-window.so): what main() does
// for the window, behind the one function the program looks up in it
// (kWindowEntryName, ui/posix/window_module.h). The module holds a copy of
// the core of its own, which none of its symbols but this one leaves.
#include "app/activity_log.h"
#include "app/settings_store.h"
#include "ui/qt/app.h"

extern "C" __attribute__((visibility("default"))) int sweepling_run_window(int* argc, char** argv) {
  auto settings = sweepling::app::SettingsStore::ForRunningProgram();
  auto log = sweepling::app::ActivityLog::ForRunningProgram();
  return sweepling::ui::RunWindow(*argc, argv, {settings, log});
}
