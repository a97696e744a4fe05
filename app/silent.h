#pragma once

#include <iosfwd>
#include <string>

#include "app/shell.h"

namespace sweepling::app {

// What the silent clear (and the preview) write to standard error when the
// root is refused, with `problem` from platform::TempRootProblem; a problem
// with a control byte in it (a newline in the root) is escaped as a whole as
// EscapePath escapes paths, so that the message stays one line.
std::string RefusalMessage(const std::string& problem);

// The silent "/CLEAN" start: the start sequence's settings and one clear
// with its log line over plain values (MainShell::SilentClear), without a
// single widget (it works with no display at all), without the statistics
// no window shows, and without the close sequence. Returns the exit status: 0 after the clear;
// 1, with the reason on `errors` and nothing cleared or logged, when the
// root is no temporary folder.
int RunSilent(const ShellServices& services, std::ostream& errors);

}  // namespace sweepling::app
