#pragma once

// How a start-up command becomes the Exec line of a freedesktop autostart
// entry and back. Exec holds an argument list, not a command text: each
// argument that needs it is double-quoted with ", `, $ and \ escaped, "%"
// is doubled, and the whole value then takes the string escapes of the
// Desktop Entry format (\\, \n, \t, \r, \s), so a backslash in a quoted
// path is written four times. TryExec, a plain string value, takes the
// string escapes alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sweepling::platform::posix {

// A command text (program path in double quotes or bare, then blank-separated
// arguments) as its argument list. The quoted program runs to the last quote,
// so a path that itself holds a quote still comes back whole.
std::vector<std::string> SplitStartupCommand(std::string_view command);

// The command text for an argument list: the program in double quotes, then
// the arguments, each quoted only when it holds a blank or a quote.
std::string JoinStartupCommand(const std::vector<std::string>& args);

// The value of an Exec key (what follows "Exec=") for `args`.
std::string EncodeExec(const std::vector<std::string>& args);

// The arguments an Exec value runs, with field codes other than %% dropped;
// nullopt when the value is malformed (a quote left open).
std::optional<std::vector<std::string>> DecodeExec(std::string_view value);

// The value of `key` in the [Desktop Entry] group of a .desktop file's text
// (the last one when given twice); nullopt when it has none.
std::optional<std::string> DesktopEntryValue(std::string_view desktop_file, std::string_view key);

// DesktopEntryValue for Exec.
std::optional<std::string> ExecValue(std::string_view desktop_file);

// Whether the entry's text switches it off: Hidden=true, or
// X-GNOME-Autostart-enabled=false.
bool IsSwitchedOff(std::string_view desktop_file);

// The full path of the executable that `name` (no "/" in it) runs through
// the folders of `path_list` (PATH's value), symbolic links resolved; empty
// when none is found. An empty folder in the list is the working folder.
std::string FindInPath(const std::string& name, std::string_view path_list);

// The entry's text for the Exec value `exec` (EncodeExec) of the program
// `program`: TryExec names the program, so that a desktop skips the entry
// once the program has been removed.
std::string DesktopEntry(const std::string& exec, const std::string& program);

// $XDG_CONFIG_HOME/autostart/sweepling.desktop; empty when there is no
// configuration folder.
std::string AutostartFilePath();

}  // namespace sweepling::platform::posix
