#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform {

// The process environment as NAME=value texts, in block order.
std::vector<std::string> EnvironmentBlock();

// Where to look when the environment has no "Temp" value: further variables
// in order, then a fixed folder (empty where the platform has none).
struct TempFallback {
  std::vector<std::string> variables;
  std::string folder;
};
TempFallback TempRootFallback();

// Empty when `root` may be shown and cleared as a temporary folder; otherwise
// a sentence saying why not. TempRoot(root).problem(): the folder is opened to
// be judged; a caller that goes on to read it should keep that TempRoot.
std::string TempRootProblem(const std::string& root);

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

// Sorts ascending by the user's locale collation with letter case ignored;
// entries that collate equal are ordered by their bytes.
void SortCollated(std::vector<std::string>& list);
void SortCollated(std::vector<std::string_view>& list);

struct LocaleSeparators {
  std::string decimal = ".";
  std::string thousands = ",";
  std::string date = "/";
  std::string time = ":";
  friend bool operator==(const LocaleSeparators&, const LocaleSeparators&) = default;
};

// The user's current separators; the defaults where the locale gives none
// (a locale whose decimal separator is "," and that has no thousands
// separator groups with ".", never with its own decimal separator).
LocaleSeparators ReadLocaleSeparators();

}  // namespace sweepling::platform
