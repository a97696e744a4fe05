#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/clear.h"

namespace sweepling::app {

// What the command line asks for. The first argument decides; after
// "/Clean" and "--dry-run" only those two may follow, each any number of
// times: a repeat changes nothing, and a "--dry-run" anywhere previews,
// since an explicit request to delete nothing wins.
enum class Command {
  kWindow,       // no argument
  kSilentClear,  // "/CLEAN" in any letter case
  kPreview,      // "--dry-run"
  kHelp,         // "--help", "-h", and "/?" where `windows_conventions`
  kVersion,      // "--version"
  kUsageError,   // see ParseCommandLine
};

// The command of `argv`. A usage error, with the one-line reason in
// `problem` when given: an argument that reads as a switch ("-" first, or
// "/" first: on Linux, where "/" starts a path, only a mistyped "/Clean")
// and is none of the switches above, wherever it stands; a
// first argument that is no switch; and any argument after "/Clean" or
// "--dry-run" but those two, which may be repeated (the folder is chosen by
// Temp, never on the command line).
Command ParseCommandLine(int argc, const char* const* argv, bool windows_conventions,
                         std::string* problem = nullptr);

// "Usage: sweepling [/Clean | --dry-run | --help | --version]", without a
// line end.
std::string UsageLine();

// The files and entries the usage text names, with their real places for
// this user.
struct UsagePlaces {
  std::string settings;       // the hive file, or the registry key
  std::string log;            // LogFileName()
  std::string startup_entry;  // the autostart file, or the Run key's value
};

// What the clear would keep as the stored options say ("Keep Recent", "Keep
// Hours"), read without creating or writing anything, as of now.
ClearOptions StoredClearOptions();

// The places for the running program and the current user; reads the
// environment and tests one folder's permissions, creates nothing.
UsagePlaces CurrentUsagePlaces();

// The identities of the program's own files as they are now (the settings'
// files, the log, the log-on entry), which a clear keeps wherever they lie
// (ClearOptions::own_files).
std::vector<platform::FileId> ProgramOwnFiles();

// The text of --help, ending with a line end.
std::string UsageText(const UsagePlaces& places, bool windows_conventions);

// The same text for a window that wraps lines itself in a proportional font:
// no line end inside a paragraph, and each row of the switches and of the
// files as its term, one tab and its text, for the window to line up in two
// columns (ui/win32/message_window.h).
std::string UsageMessageText(const UsagePlaces& places, bool windows_conventions);

// "Sweepling 1.0.0.0": the program's name and the build's version.
std::string VersionText();

// Where a switch that answers in text writes. A Windows program started from
// a shortcut has no standard output at all; it then shows a message box.
class TextOutput {
 public:
  virtual ~TextOutput() = default;
  // Standard output; null when the process has nothing to write to.
  virtual std::ostream* Out() = 0;
  virtual std::ostream& Errors() = 0;
  // A message box captioned "Sweepling"; `error` chooses its icon.
  virtual void ShowMessage(const std::string& text, bool error) = 0;
};

// Runs kHelp, kVersion or kPreview and returns the exit status. None of them
// shows a window (but the message box where there is no standard output),
// none needs a display, and none creates or writes any setting.
int RunTextCommand(Command command, TextOutput& output, bool windows_conventions);

// Says "sweepling: <problem>" and the usage line on standard error (in a
// message box where there is no standard output, a Windows start without a
// console) and returns 2, the status of a usage error.
int RunUsageError(const std::string& problem, TextOutput& output);

}  // namespace sweepling::app
