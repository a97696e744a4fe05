#include "ui/posix/text_output.h"

#include <fcntl.h>

#include <iostream>

namespace sweepling::ui {

ProgramOutput::ProgramOutput() : has_output_(::fcntl(1, F_GETFD) != -1) {}

std::ostream* ProgramOutput::Out() { return has_output_ ? &std::cout : nullptr; }

std::ostream& ProgramOutput::Errors() { return std::cerr; }

void ProgramOutput::ShowMessage(const std::string& text, bool /*error*/) {
  std::cerr << text << '\n';
}

}  // namespace sweepling::ui
