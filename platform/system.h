#pragma once

// What the system tells about the running process: its environment, its
// executable, its processors and its standard output, and the system's
// words for an error code.

#include <string>
#include <vector>

namespace sweepling::platform {

// The process environment as NAME=value texts, in block order.
std::vector<std::string> EnvironmentBlock();

// The system's own sentence for an error code (errno on POSIX, GetLastError
// on Windows), without a line end.
std::string SystemErrorText(int code);

// The running executable's full path.
std::string ExecutablePath();

// Whether `path`, taken from the system (the environment, the registry, the
// executable's path), lost a character on the way: on Windows, outside the
// UTF-8 code page, a character the ANSI code page cannot hold reads as '?',
// so that the path names no folder at all rather than a best-fit other one.
// Never on Linux, whose paths are bytes.
bool LostInCodePage(const std::string& path);

// How many processors this process may run on (its affinity), at least 1.
unsigned UsableProcessors();

// Whether standard output is a terminal, a person reading it: on Windows a
// console, which a window program is attached to (the one it was started
// from, standard output and error then going there) where it was given no
// standard output at all. False for a file or a pipe, and at log-on.
bool StandardOutputIsTerminal();

}  // namespace sweepling::platform
