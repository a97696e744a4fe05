#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.h"
#include "app/shell.h"

namespace sweepling::ui {

// The window path of the entry on Windows: creates the main window (running
// the start sequence), shows it and runs the message loop until the window
// is closed. Returns the exit status.
int RunWindow(int& argc, char** argv, const app::ShellServices& services);

// Where --help, --version and --dry-run write: standard output when it is
// redirected to a file or pipe, else the console the program was started
// from (AttachConsole); with neither, Out() is null and ShowMessage shows a
// message box captioned "Sweepling".
class ProgramOutput final : public app::TextOutput {
 public:
  ProgramOutput();
  std::ostream* Out() override;
  std::ostream& Errors() override;
  void ShowMessage(const std::string& text, bool error) override;

 private:
  bool has_output_ = false;
};

}  // namespace sweepling::ui
