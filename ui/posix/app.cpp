#include "ui/app.h"

#include <fcntl.h>

#include <iostream>

#include "app/catalog.h"
#include "ui/posix/window_module.h"

namespace sweepling::ui {

void InstallMessageCatalog() { app::InstallCatalog(); }

// The toolkit comes with the window, in a module of its own (the same
// settings store and activity log are made there).
int ShowWindow(int& argc, char** argv, std::ostream& errors) {
  return RunWindowModule(argc, argv, errors);
}

// A terminal takes the program's UTF-8 as it is.
struct ConsoleText::Streams {};
ConsoleText::ConsoleText() = default;
ConsoleText::~ConsoleText() = default;

ProgramOutput::ProgramOutput() : has_output_(::fcntl(1, F_GETFD) != -1) {}

std::ostream* ProgramOutput::Out() { return has_output_ ? &std::cout : nullptr; }

std::ostream& ProgramOutput::Errors() { return std::cerr; }

void ProgramOutput::ShowMessage(const std::string& text, bool /*error*/) {
  std::cerr << text << '\n';
}

}  // namespace sweepling::ui
