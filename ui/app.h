#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/shell.h"

// What main() uses of the window it is built with (SWEEPLING_UI): the same
// declarations for every window, each implemented once per window, so that
// ui/main.cpp reads the same for all of them.

namespace sweepling::ui {

// Makes the program's messages (platform::Tr) speak the user's language
// before the command line is read: the catalog beside the program (on
// Linux the window module reads it again for itself).
void InstallMessageCatalog();

// The window path of the entry: the window over the program's settings
// store and activity log until it is closed. Returns the exit status. On
// Linux the Qt window is loaded from its module first (ui/posix/
// window_module.h); when it cannot be, `errors` says why, with status 1.
int ShowWindow(int& argc, char** argv, std::ostream& errors);

// The window itself: creates it over `services` (running the start
// sequence), shows it and runs the message loop until it is closed. Returns
// the exit status. The Qt window needs a display for its application object.
int RunWindow(int& argc, char** argv, const app::ShellServices& services);

// While it lives, what the program writes to std::cout and std::cerr reaches
// a console as the characters meant: on Windows a console is written UTF-16
// (WriteConsoleW), whatever its code page, while a file or a pipe gets the
// bytes unchanged (ui/win32/console_text.h); on Linux nothing changes. Made
// once the streams go where they go (a console attached, stdout reopened).
class ConsoleText final {
 public:
  ConsoleText();
  ~ConsoleText();
  ConsoleText(const ConsoleText&) = delete;
  ConsoleText& operator=(const ConsoleText&) = delete;

 private:
  struct Streams;
  std::unique_ptr<Streams> streams_;
};

// Where --help, --version and --dry-run write. On Linux: standard output
// and error; no display may exist, so ShowMessage (used only when standard
// output is closed) writes to standard error. On Windows: standard output
// when it is redirected to a file or pipe, else the console the program was
// started from (AttachConsole); with neither, Out() is null and ShowMessage
// shows a message box captioned "Sweepling". A console is written as
// ConsoleText writes it. Needs no window toolkit.
class ProgramOutput final : public app::TextOutput {
 public:
  ProgramOutput();
  std::ostream* Out() override;
  std::ostream& Errors() override;
  void ShowMessage(const std::string& text, bool error) override;

 private:
  bool has_output_ = false;
  ConsoleText console_text_;  // after has_output_: made once the console is found
};

}  // namespace sweepling::ui
