#pragma once

#include <iosfwd>
#include <string>

#include "app/shell.h"

namespace sweepling::app {

// What the silent clear tells a terminal, from the clear's own totals:
// "Reclaimed 1.50 KB (1,536 bytes), deleted 3 entries and kept 2 (1 in use,
// 1 holding entries that stay)."
std::string ClearedLine(const ClearTotals& totals, const platform::LocaleSeparators& seps);

// The silent "/CLEAN" start: the start sequence's settings and one clear
// with its log line over plain values (MainShell::SilentClear), without a
// single widget (it works with no display at all), without the statistics
// that no window shows, and without the close sequence. Returns the exit
// status: 0 after the clear, with ClearedLine on `terminal` when it is given
// (standard output is a terminal); 1, with the reason on `errors` and
// nothing cleared or logged, when the root is no temporary folder. A setting
// that could not be stored adds one line on `errors` ("sweepling: " and
// StoreProblem's text) and changes nothing else.
int RunSilent(const ShellServices& services, std::ostream& errors,
              std::ostream* terminal = nullptr);

}  // namespace sweepling::app
