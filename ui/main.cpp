#include <iostream>
#include <string>

#include "app/activity_log.h"
#include "app/command_line.h"
#include "app/settings_store.h"
#include "app/silent.h"
#include "platform/conventions.h"
#include "platform/system.h"
#include "ui/app.h"

int main(int argc, char** argv) {
  namespace app = sweepling::app;
  namespace ui = sweepling::ui;
  // The messages in the desktop's language, before anything is said.
  ui::InstallMessageCatalog();
  // Decided before any toolkit object exists: none of these needs a display.
  constexpr bool kWindowsConventions = sweepling::platform::kWindowsConventions;
  std::string problem;
  const app::Command command = app::ParseCommandLine(argc, argv, kWindowsConventions, &problem);
  if (command == app::Command::kUsageError) {
    ui::ProgramOutput output;
    return app::RunUsageError(problem, output);
  }
  if (command == app::Command::kHelp || command == app::Command::kVersion ||
      command == app::Command::kPreview) {
    ui::ProgramOutput output;
    return app::RunTextCommand(command, output, kWindowsConventions);
  }
  if (command == app::Command::kSilentClear) {
    auto settings = app::SettingsStore::ForRunningProgram();
    auto log = app::ActivityLog::ForRunningProgram();
    // A person who typed it sees what it did; a log-on start stays silent.
    std::ostream* terminal = sweepling::platform::StandardOutputIsTerminal() ? &std::cout : nullptr;
    // What it says there reads right in a console's own code page.
    ui::ConsoleText console_text;
    return app::RunSilent({settings, log}, std::cerr, terminal);
  }
  return ui::ShowWindow(argc, argv, std::cerr);
}
