#pragma once

#include <iosfwd>

#include "app/shell.h"

namespace sweepling::app {

// True when the first argument, ASCII upper-cased, is exactly "/CLEAN": the
// log-on start that clears without a window. Any later argument is ignored.
bool IsSilentRequest(int argc, const char* const* argv);

// The silent "/CLEAN" start: the start sequence and one clear over plain
// values, without a single widget (it works with no display at all), and
// without the close sequence. Returns the exit status: 0 after the clear;
// 1, with the reason on `errors` and nothing cleared or logged, when the
// root is no temporary folder.
int RunSilent(const ShellServices& services, std::ostream& errors);

}  // namespace sweepling::app
