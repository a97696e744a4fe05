#pragma once

#include <iosfwd>
#include <string>

#include "app/command_line.h"

namespace sweepling::ui {

// Where --help, --version and --dry-run write on Linux: standard output and
// error. No display may exist, so ShowMessage (used only when standard
// output is closed) writes to standard error. Needs no window toolkit.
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
