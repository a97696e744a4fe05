#pragma once

#include <string>

namespace sweepling::platform {

// Sweepling's entry in the current user's start-up list: on Windows the
// "Sweepling" value of HKCU\Software\Microsoft\Windows\CurrentVersion\Run,
// on Linux the freedesktop autostart entry
// $XDG_CONFIG_HOME/autostart/sweepling.desktop. A command is a program path,
// in double quotes or bare, then blank-separated arguments that hold no
// blanks or quotes: "/opt/My Apps/sweepling" /Clean. Nothing here throws.

// The stored command; empty when there is no entry or it cannot be read.
// On Linux the Exec line is parsed back into its arguments and rejoined in
// the form above, the program always quoted, so that the bare and the quoted
// form of one command read alike.
std::string ReadStartupCommand();

// Stores `command` as the entry, replacing any earlier one. True on success.
bool WriteStartupCommand(const std::string& command);

// Deletes the entry. True when there was one and it is gone.
bool RemoveStartupCommand();

// Where the entry lives, for telling the user: the autostart file's path on
// Linux (empty when there is no home folder), the Run key and value name on
// Windows. Creates nothing.
std::string StartupEntryLocation();

}  // namespace sweepling::platform
