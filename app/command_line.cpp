#include "app/command_line.h"

#include <chrono>
#include <ostream>
#include <string_view>
#include <utility>

#include "app/preview.h"
#include "build_config.h"
#include "engine/environment.h"
#include "log/log_file.h"
#include "platform/ascii.h"
#include "platform/confine.h"
#include "platform/file_io.h"
#include "platform/registry.h"
#include "platform/startup.h"
#include "platform/system.h"
#include "settings/global.h"
#include "settings/options.h"

namespace sweepling::app {

namespace {

// `text` broken at blanks into lines of at most `width` characters where
// the words allow, each ended by a line end.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::size_t word = end - at;
    if (line > 0 && line + 1 + word > width) {
      out.push_back('\n');
      line = 0;
    } else if (line > 0) {
      out.push_back(' ');
      ++line;
    }
    out.append(text, at, word);
    line += word;
    at = end + 1;
  }
  out.push_back('\n');
  return out;
}

}  // namespace

namespace {

bool IsClean(std::string_view arg) { return platform::UpperAscii(std::string(arg)) == "/CLEAN"; }

bool IsKnownSwitch(std::string_view arg, bool windows_conventions) {
  return IsClean(arg) || arg == "--dry-run" || arg == "--help" || arg == "-h" ||
         arg == "--version" || (windows_conventions && arg == "/?");
}

// What a person means as a switch: a mistyped one must not open the window,
// where one key deletes. On Linux a "/" starts a path too, so there it reads
// as a switch only where it is /Clean mistyped ("/Clean2", "/cleanup").
bool LooksLikeSwitch(std::string_view arg, bool windows_conventions) {
  if (arg.empty()) return false;
  if (arg[0] == '-' || (windows_conventions && arg[0] == '/')) return true;
  return platform::UpperAscii(std::string(arg)).starts_with("/CLEAN");
}

Command UsageError(std::string* problem, std::string text) {
  if (problem != nullptr) *problem = std::move(text);
  return Command::kUsageError;
}

// The usage error for an argument that names something else: the program
// takes no folder, whatever the position.
Command UnexpectedArgument(std::string* problem, std::string_view arg, bool windows_conventions) {
  return UsageError(problem, "unexpected argument '" + OneLineText(arg) +
                                 "': the folder is chosen by Temp (" +
                                 (windows_conventions ? "set Temp=DIR, then sweepling /Clean"
                                                      : "Temp=DIR sweepling /Clean") +
                                 ")");
}

}  // namespace

Command ParseCommandLine(int argc, const char* const* argv, bool windows_conventions,
                         std::string* problem) {
  if (argc < 2 || argv[1] == nullptr) return Command::kWindow;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] == nullptr ? std::string_view() : argv[i];
    if (LooksLikeSwitch(arg, windows_conventions) && !IsKnownSwitch(arg, windows_conventions)) {
      return UsageError(problem, "unknown option '" + OneLineText(arg) + "'");
    }
  }
  const std::string_view first = argv[1];
  if (IsClean(first) || first == "--dry-run") {
    bool preview = first == "--dry-run";
    for (int i = 2; i < argc; ++i) {
      const std::string_view arg = argv[i] == nullptr ? std::string_view() : argv[i];
      if (arg == "--dry-run") {
        preview = true;
      } else if (!IsClean(arg)) {
        // "sweepling /Clean /some/dir" must not clear the temporary folder
        // and leave the folder named alone.
        return UnexpectedArgument(problem, arg, windows_conventions);
      }
    }
    return preview ? Command::kPreview : Command::kSilentClear;
  }
  if (first == "--help" || first == "-h" || (windows_conventions && first == "/?")) {
    return Command::kHelp;
  }
  if (first == "--version") return Command::kVersion;
  // "sweepling /some/dir" or "sweepling other" would open the window on the
  // temporary folder, not on the folder named, one key away from a clear.
  return UnexpectedArgument(problem, first, windows_conventions);
}

std::string UsageLine() { return "Usage: sweepling [/Clean | --dry-run | --help | --version]"; }

ClearOptions StoredClearOptions() {
  const KeepRecentSetting stored = PeekKeepRecent();
  ClearOptions options;
  options.keep_recent = stored.keep_recent;
  options.keep_hours = stored.keep_hours;
  options.own_files = ProgramOwnFiles();
  options.now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  return options;
}

UsagePlaces CurrentUsagePlaces() {
  UsagePlaces places;
  places.settings = platform::KeyLocation(kKeySweepling);
  places.log = LogFileName();
  places.startup_entry = platform::StartupEntryLocation();
  return places;
}

std::vector<platform::FileId> ProgramOwnFiles() {
  const UsagePlaces places = CurrentUsagePlaces();
  std::vector<std::string> paths = platform::SettingsFiles();
  paths.push_back(places.log);
  paths.push_back(places.startup_entry);
  std::vector<platform::FileId> ids;
  for (const std::string& path : paths) {
    if (path.empty()) continue;
    for (const platform::FileId& id : platform::IdentitiesOf(path)) ids.push_back(id);
  }
  return ids;
}

std::string UsageText(const UsagePlaces& places, bool windows_conventions) {
  // A place is shown as it is, unless a control byte in it would break the
  // line; it is then written as the preview writes paths.
  const auto place = [](const std::string& where, const char* none) {
    return where.empty() ? std::string(none) : OneLineText(where);
  };
  std::string folder = "The folder is the value of the environment variable Temp (any letter case)";
  const platform::TempFallback fallback = platform::TempRootFallback();
  for (const std::string& variable : fallback.variables) folder += ", else " + variable;
  if (!fallback.folder.empty()) folder += ", else " + fallback.folder;
  folder += ".";

  std::string text;
  text += UsageLine() + "\n";
  text += "\n";
  text += "Empties your temporary folder: deletes every file and folder in it, keeps\n";
  text += "the folder itself, and leaves what other programs are using.\n";
  text += "\n";
  text += "  (nothing)    show the window\n";
  text += "  /Clean       clear without a window, then exit (any letter case); it takes\n";
  text += "               no folder, and with --dry-run it previews. On a terminal it\n";
  text += "               prints one line: what it reclaimed, the entries it deleted,\n";
  text += "               those it kept and why; elsewhere (at log-on) nothing\n";
  text += "  --dry-run    preview: show what a clear would delete and keep, and why,\n";
  text += "               deleting, changing and logging nothing\n";
  text += windows_conventions ? "  -h, --help, /?\n               show this text\n"
                              : "  -h, --help   show this text\n";
  text += "  --version    show the program's name and version, and a line saying\n";
  text += "               whether the system confines deletions to the folder\n";
  text += "Any other argument that starts with -";
  text += windows_conventions ? " or /" : "";
  text += ", and any argument after /Clean or\n";
  text += "--dry-run, is an error.\n";
  text += "\n";
  text += Wrapped(folder, 78);
  text += "To clear another folder, name it there:\n";
  text += windows_conventions ? "  set Temp=DIR, then sweepling /Clean\n"
                              : "  Temp=DIR sweepling /Clean\n";
  text += "\n";
  text += "Exit status: 0 when the clear or the preview ran; 1 when the folder is\n";
  text += "refused as no temporary folder, or when this output cannot be written; 2 for\n";
  text += "a usage error.\n";
  text += "\n";
  text += "The preview writes one line per entry on standard output, five fields\n";
  text += "separated by tabs:\n";
  text += "  delete|keep  file|folder|link|socket|other  size in bytes  reason  path\n";
  text += "The reason is - for an entry that goes; for one that stays:\n";
  text += "  \"in use by process PID (NAME)\" (or \"in use\"), \"recent\", \"mount point\",\n";
  if (!windows_conventions) {
    text += "  \"owned by another user\" (in a shared folder such as /tmp, whoever clears),\n";
  }
  text += "  \"holds entries that stay\", or \"cannot be deleted: \" and the system's reason.\n";
  text += "A folder comes after everything in it, and an unchanged folder gives the\n";
  text += "same lines in the same order. In a path a backslash is written \\\\, a\n";
  text += "newline \\n, a tab \\t and any other control character \\xHH for each of\n";
  text += "its bytes. The summary, what a clear would reclaim and how many entries it\n";
  text += "would delete and keep and why, goes to standard error, so that standard\n";
  text += "output holds the entries' lines alone.\n";
  text += "\n";
  text += "Files:\n";
  // The settings and the log-on entry live in the home folder; the log has
  // no place where the program cannot find itself, or is itself named like
  // its log.
  text += "  settings      " + place(places.settings, "(none: no home folder)") + "\n";
  text += "  log           " + place(places.log, "(none: no log is kept)") + "\n";
  text += "  log-on entry  " + place(places.startup_entry, "(none: no home folder)") + "\n";
  return text;
}

std::string VersionText() { return std::string("Sweepling ") + SWEEPLING_VERSION_TEXT; }

namespace {

// The status of a switch that wrote to `out`: a text cut short (a full disk,
// a closed file) must not pass for a whole one, so that a script that saves
// the preview to a file learns that it has not got it.
int Written(std::ostream& out, std::ostream& errors, int status) {
  out.flush();
  if (out.good()) return status;
  errors << "sweepling: could not write to standard output.\n";
  return status == 0 ? 1 : status;
}

}  // namespace

int RunUsageError(const std::string& problem, TextOutput& output) {
  const std::string text = "sweepling: " + problem + "\n" + UsageLine() + "\n";
  if (output.Out() == nullptr) {
    output.ShowMessage(text, true);
  } else {
    output.Errors() << text;
    output.Errors().flush();
  }
  return 2;
}

int RunTextCommand(Command command, TextOutput& output, bool windows_conventions) {
  std::ostream* out = output.Out();
  switch (command) {
    case Command::kHelp: {
      const std::string text = UsageText(CurrentUsagePlaces(), windows_conventions);
      if (out == nullptr) {
        output.ShowMessage(text, false);
        return 0;
      }
      *out << text;
      return Written(*out, output.Errors(), 0);
    }
    case Command::kVersion:
      if (out == nullptr) {
        output.ShowMessage(VersionText() + "\n" + platform::ConfinementText(), false);
        return 0;
      }
      *out << VersionText() << '\n' << platform::ConfinementText() << '\n';
      return Written(*out, output.Errors(), 0);
    case Command::kPreview:
      if (out == nullptr) {
        output.ShowMessage(
            "sweepling --dry-run writes what a clear would delete and keep to standard output, "
            "and this program was started without one. Run it from a console window, or "
            "redirect its output to a file.",
            true);
        return 1;
      }
      return Written(*out, output.Errors(),
                     RunPreview(TempFolder(), StoredClearOptions(), *out, output.Errors()));
    case Command::kWindow:
    case Command::kSilentClear:
    case Command::kUsageError:
      break;
  }
  return 1;
}

}  // namespace sweepling::app
