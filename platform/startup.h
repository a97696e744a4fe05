#pragma once

#include <string>

namespace sweepling::platform {

// Sweepling's entry in the current user's start-up list: on Windows the
// "Sweepling" value of HKCU\Software\Microsoft\Windows\CurrentVersion\Run,
// on Linux the freedesktop autostart entry
// $XDG_CONFIG_HOME/autostart/sweepling.desktop. A command is a program path,
// in double quotes or bare, then blank-separated arguments that hold no
// blanks or quotes: "/opt/My Apps/sweepling" /Clean. Nothing here throws.

// The entry as stored.
struct StartupEntry {
  std::string command;        // as ReadStartupCommand gives it; empty when there is none
  bool switched_off = false;  // the desktop's own start-up settings switched it off
};

// The stored command and whether it is switched off: on Linux by
// Hidden=true or X-GNOME-Autostart-enabled=false in the entry, on Windows by
// the Task Manager's "Disable" (a first byte of 03 in the binary "Sweepling"
// value under HKCU\...\Explorer\StartupApproved\Run). A switched-off entry
// runs nothing at log-on, but it is the user's choice and is kept.
StartupEntry ReadStartupEntry();

// The stored command; empty when there is no entry or it cannot be read.
// On Linux the Exec line is parsed back into its arguments and rejoined in
// the form above, the program always quoted, so that the bare and the quoted
// form of one command read alike, and a program named without a folder
// (Exec=sweepling /Clean) is looked up in PATH, as the launcher does, and
// comes back as the resolved path of the executable found there.
std::string ReadStartupCommand();

// Stores `command` as the entry, replacing any earlier one, switched on.
// On Linux the entry's TryExec names the program, so that once it has been
// removed the desktop skips the entry instead of failing to start it at
// every log-on. True on success.
bool WriteStartupCommand(const std::string& command);

// Deletes the entry. True when there was one and it is gone.
bool RemoveStartupCommand();

// Where the entry lives, for telling the user: the autostart file's path on
// Linux (empty when there is no home folder), the Run key and value name on
// Windows. Creates nothing.
std::string StartupEntryLocation();

}  // namespace sweepling::platform
