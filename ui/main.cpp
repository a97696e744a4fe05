#include <iostream>
#include <string>

#include "app/activity_log.h"
#include "app/catalog.h"
#include "app/command_line.h"
#include "app/settings_store.h"
#include "app/silent.h"
#include "log/log_file.h"
#include "platform/system.h"
#ifdef _WIN32
#include "ui/win32/app.h"
#else
#include "ui/posix/text_output.h"
#include "ui/posix/window_module.h"
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
  constexpr bool kWindowsConventions = true;  // "/?" asks for help too
#else
  constexpr bool kWindowsConventions = false;
#endif
  namespace app = sweepling::app;
  // The messages in the user's language, from the catalogs beside the
  // program (on Linux the window module reads them again for Qt).
  app::InstallCatalog(sweepling::platform::ExecutablePath());
  // Decided before any toolkit object exists: none of these needs a display.
  std::string problem;
  const app::Command command = app::ParseCommandLine(argc, argv, kWindowsConventions, &problem);
  if (command == app::Command::kUsageError) {
    sweepling::ui::ProgramOutput output;
    return app::RunUsageError(problem, output);
  }
  if (command == app::Command::kHelp || command == app::Command::kVersion ||
      command == app::Command::kPreview) {
    sweepling::ui::ProgramOutput output;
    return app::RunTextCommand(command, output, kWindowsConventions);
  }
  if (command == app::Command::kSilentClear) {
    app::SettingsStore settings(sweepling::platform::ExecutablePath());
    app::ActivityLog log(sweepling::LogFileName());
    // A person who typed it sees what it did; a log-on start stays silent.
    std::ostream* terminal = sweepling::platform::StandardOutputIsTerminal() ? &std::cout : nullptr;
    return app::RunSilent({settings, log}, std::cerr, terminal);
  }
#ifdef _WIN32
  app::SettingsStore settings(sweepling::platform::ExecutablePath());
  app::ActivityLog log(sweepling::LogFileName());
  return sweepling::ui::RunWindow(argc, argv, {settings, log});
#else
  // The toolkit comes with the window, in a module of its own (the same
  // settings store and activity log are made there).
  return sweepling::ui::RunWindowModule(argc, argv, std::cerr);
#endif
}
