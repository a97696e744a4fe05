#include "app/command_line.h"

#include <algorithm>
#include <chrono>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "app/preview.h"
#include "app/text_escapes.h"
#include "build_config.h"
#include "engine/environment.h"
#include "log/log_file.h"
#include "platform/ascii.h"
#include "platform/confine.h"
#include "platform/file_io.h"
#include "platform/registry.h"
#include "platform/startup.h"
#include "platform/temp_root.h"
#include "platform/translate.h"
#include "settings/global.h"
#include "settings/options.h"

namespace sweepling::app {

namespace {

// `text` broken at blanks into lines of at most `width` characters where
// the words allow, each ended by a line end.
// How many columns `text` (UTF-8) takes on a terminal: one per character,
// two for the wide ones of the East Asian scripts (U+3000 to U+D7FF: kana,
// kanji, Hangul; the full-width forms from U+FF00; the planes above).
std::size_t DisplayWidth(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    const bool wide = (byte >= 0xE3 && byte <= 0xED) ||
                      (byte == 0xEF && next >= 0xBC && next <= 0xBD) || byte >= 0xF0;
    width += wide ? 2 : 1;
  }
  return width;
}

std::string Wrapped(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t line = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::size_t word = DisplayWidth(std::string_view(text).substr(at, end - at));
    if (line > 0 && line + 1 + word > width) {
      out.push_back('\n');
      line = 0;
    } else if (line > 0) {
      out.push_back(' ');
      ++line;
    }
    out.append(text, at, end - at);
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
  return UsageError(
      problem,
      platform::Tr(windows_conventions
                       ? SWEEPLING_TR("Usage",
                                      "unexpected argument '%1': the folder is chosen by Temp "
                                      "(set Temp=DIR, then sweepling /Clean)")
                       : SWEEPLING_TR("Usage",
                                      "unexpected argument '%1': the folder is chosen by Temp "
                                      "(Temp=DIR sweepling /Clean)"),
                   {OneLineText(arg)}));
}

}  // namespace

Command ParseCommandLine(int argc, const char* const* argv, bool windows_conventions,
                         std::string* problem) {
  if (argc < 2 || argv[1] == nullptr) return Command::kWindow;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i] == nullptr ? std::string_view() : argv[i];
    if (LooksLikeSwitch(arg, windows_conventions) && !IsKnownSwitch(arg, windows_conventions)) {
      return UsageError(
          problem, platform::Tr(SWEEPLING_TR("Usage", "unknown option '%1'"), {OneLineText(arg)}));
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

std::string UsageLine() {
  return platform::Tr(SWEEPLING_TR("Help text", "Usage: %1"),
                      {"sweepling [/Clean | --dry-run | --help | --version]"});
}

ClearOptions StoredClearOptions() {
  const Options stored = PeekOptions(OptionGroup::kMain);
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

namespace {

// One part of the usage text. The console shows it in 78 columns with hard
// line ends and the lists' texts in a column of spaces; a message box wraps
// by itself, in a proportional font, so there each paragraph and each row's
// text is one line and a row is its term, a tab and its text.
struct UsagePart {
  enum class Kind {
    kBlank,      // an empty line
    kParagraph,  // `lines`, one paragraph
    kRow,        // `term` and its text, `lines`
    kExample,    // `lines` as they are, indented on the console
  };
  Kind kind = Kind::kBlank;
  std::string term;
  std::vector<std::string> lines;
  std::size_t column = 13;  // kRow: the term's width on the console
};

UsagePart Blank() { return {}; }
UsagePart Paragraph(std::vector<std::string> lines) {
  return {UsagePart::Kind::kParagraph, {}, std::move(lines)};
}
UsagePart Row(std::string term, std::vector<std::string> lines, std::size_t column = 13) {
  return {UsagePart::Kind::kRow, std::move(term), std::move(lines), column};
}
UsagePart Example(std::vector<std::string> lines) {
  return {UsagePart::Kind::kExample, {}, std::move(lines)};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += ' ';
    text += line;
  }
  return text;
}

std::vector<UsagePart> UsageParts(const UsagePlaces& places, bool windows_conventions) {
  // A place is shown as it is, unless a control byte in it would break the
  // line; it is then written as the preview writes paths.
  const auto place = [](const std::string& where, const platform::SourceText& none) {
    return where.empty() ? platform::Tr(none) : OneLineText(where);
  };
  // Each paragraph in the user's language, its lines as its translation
  // breaks them (the switches, the fields and the reasons stay as they are).
  const auto lines = [](const platform::SourceText& text) { return Lines(platform::Tr(text)); };
  std::string folder = platform::Tr(SWEEPLING_TR(
      "Help text", "The folder is the value of the environment variable Temp (any letter case)"));
  const platform::TempFallback fallback = platform::TempRootFallback();
  const platform::SourceText kElse = SWEEPLING_TR("Help text", ", else %1");
  for (const std::string& variable : fallback.variables) folder += platform::Tr(kElse, {variable});
  if (!fallback.folder.empty()) folder += platform::Tr(kElse, {fallback.folder});
  folder += platform::Tr(SWEEPLING_TR("Help text", "."));
  std::vector<std::string> folder_lines = Lines(Wrapped(folder, 78));
  folder_lines.push_back(
      platform::Tr(SWEEPLING_TR("Help text", "To clear another folder, name it there:")));
  std::vector<std::string> reasons = {
      "\"in use by process PID (NAME)\" (or \"in use\"), \"recent\", \"mount point\","};
  if (!windows_conventions) {
    reasons.push_back(
        "\"owned by another user\" (in a shared folder such as /tmp, whoever clears),");
  }
  reasons.push_back(
      "\"holds entries that stay\", or \"cannot be deleted: \" and the system's reason.");

  return {
      Paragraph({UsageLine()}),
      Blank(),
      Paragraph(lines(
          SWEEPLING_TR("Help text",
                       "Empties your temporary folder: deletes every file and folder in it, keeps\n"
                       "the folder itself, and leaves what other programs are using."))),
      Blank(),
      Row(platform::Tr(SWEEPLING_TR("Help text", "(nothing)")),
          lines(SWEEPLING_TR("Help text", "show the window"))),
      Row("/Clean",
          lines(SWEEPLING_TR("Help text",
                             "clear without a window, then exit (any letter case); it takes\n"
                             "no folder, and with --dry-run it previews. On a terminal it\n"
                             "prints one line: what it reclaimed, the entries it deleted,\n"
                             "those it kept and why; elsewhere (at log-on) nothing"))),
      Row("--dry-run",
          lines(SWEEPLING_TR("Help text",
                             "preview: show what a clear would delete and keep, and why,\n"
                             "deleting, changing and logging nothing"))),
      Row(windows_conventions ? "-h, --help, /?" : "-h, --help",
          lines(SWEEPLING_TR("Help text", "show this text"))),
      Row("--version", lines(SWEEPLING_TR("Help text",
                                          "show the program's name and version, and a line saying\n"
                                          "whether the system confines deletions to the folder"))),
      Paragraph(lines(
          windows_conventions
              ? SWEEPLING_TR("Help text",
                             "Any other argument that starts with - or /, and any "
                             "argument after /Clean or\n--dry-run but those two (a repeat changes "
                             "nothing), is an error.")
              : SWEEPLING_TR("Help text",
                             "Any other argument that starts with -, and any argument "
                             "after /Clean or\n--dry-run but those two (a repeat changes nothing), "
                             "is an error."))),
      Blank(),
      Paragraph(folder_lines),
      // Commands only: no word of them is translated.
      windows_conventions ? Example({"set Temp=DIR", "sweepling /Clean"})
                          : Example({"Temp=DIR sweepling /Clean"}),
      Blank(),
      // Only where a display can be missing can the window fail to open.
      Paragraph(lines(
          windows_conventions
              ? SWEEPLING_TR(
                    "Help text",
                    "Exit status: 0 when the clear or the preview ran; 1 when the folder is\n"
                    "refused as no temporary folder, or when this output cannot be written; 2 for\n"
                    "a usage error.")
              : SWEEPLING_TR(
                    "Help text",
                    "Exit status: 0 when the clear or the preview ran; 1 when the folder is\n"
                    "refused as no temporary folder, when this output cannot be written, or when\n"
                    "there is no display for the window; 2 for a usage error."))),
      Blank(),
      Paragraph(lines(
          SWEEPLING_TR("Help text",
                       "The preview writes one line per entry on standard output, five fields\n"
                       "separated by tabs:"))),
      Example({"delete|keep  file|folder|link|socket|other  size in bytes  reason  path"}),
      Paragraph(lines(SWEEPLING_TR("Help text",
                                   "The reason is - for an entry that goes; for one that stays:"))),
      Example(reasons),
      Paragraph(lines(SWEEPLING_TR(
          "Help text",
          "A folder comes after everything in it, and an unchanged folder gives the\n"
          "same lines in the same order. In a path a backslash is written \\\\, a\n"
          "newline \\n, a tab \\t and any other control character \\xHH for each of\n"
          "its bytes. The summary, what a clear would reclaim and how many entries it\n"
          "would delete and keep and why, goes to standard error, so that standard\n"
          "output holds the entries' lines alone."))),
      Blank(),
      Paragraph(lines(SWEEPLING_TR("Help text", "Files:"))),
      // The settings and the log-on entry live in the home folder; the log
      // has no place where the program cannot find itself, or is itself
      // named like its log.
      Row(platform::Tr(SWEEPLING_TR("Help text", "settings")),
          {place(places.settings, SWEEPLING_TR("Help text", "(none: no home folder)"))}, 14),
      Row(platform::Tr(SWEEPLING_TR("Help text", "log")),
          {place(places.log, SWEEPLING_TR("Help text", "(none: no log is kept)"))}, 14),
      Row(platform::Tr(SWEEPLING_TR("Help text", "log-on entry")),
          {place(places.startup_entry, SWEEPLING_TR("Help text", "(none: no home folder)"))}, 14),
  };
}

}  // namespace

std::string UsageText(const UsagePlaces& places, bool windows_conventions) {
  const std::vector<UsagePart> parts = UsageParts(places, windows_conventions);
  std::string text;
  for (const UsagePart& part : parts) {
    switch (part.kind) {
      case UsagePart::Kind::kBlank:
        text += "\n";
        break;
      case UsagePart::Kind::kParagraph:
        for (const std::string& line : part.lines) text += line + "\n";
        break;
      case UsagePart::Kind::kExample:
        for (const std::string& line : part.lines) text += "  " + line + "\n";
        break;
      case UsagePart::Kind::kRow: {
        // A term too wide for its column has a line of its own.
        std::string lead = "  " + part.term;
        if (DisplayWidth(part.term) >= part.column) {
          text += lead + "\n";
          lead.clear();
        }
        for (const std::string& line : part.lines) {
          lead.append(2 + part.column - DisplayWidth(lead), ' ');
          text += lead + line + "\n";
          lead.clear();
        }
        break;
      }
    }
  }
  return text;
}

std::string UsageMessageText(const UsagePlaces& places, bool windows_conventions) {
  std::string text;
  for (const UsagePart& part : UsageParts(places, windows_conventions)) {
    switch (part.kind) {
      case UsagePart::Kind::kBlank:
        text += "\n";
        break;
      case UsagePart::Kind::kParagraph:
        text += Joined(part.lines) + "\n";
        break;
      case UsagePart::Kind::kExample:
        for (const std::string& line : part.lines) text += line + "\n";
        break;
      case UsagePart::Kind::kRow:
        text += part.term + "\t" + Joined(part.lines) + "\n";
        break;
    }
  }
  return text;
}

std::string VersionText() { return std::string("Sweepling ") + SWEEPLING_VERSION_TEXT; }

namespace {

// The status of a switch that wrote to `out`: a text cut short (a full disk,
// a closed file) must not pass for a whole one, so that a script that saves
// the preview to a file learns that it has not got it.
int CouldNotWrite(std::ostream& errors, int status) {
  errors << platform::Tr(SWEEPLING_TR("Messages", "sweepling: could not write to standard output."))
         << "\n";
  return status == 0 ? 1 : status;
}

int Written(std::ostream& out, std::ostream& errors, int status) {
  out.flush();
  if (out.good()) return status;
  return CouldNotWrite(errors, status);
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
      const UsagePlaces places = CurrentUsagePlaces();
      if (out == nullptr) {
        // Linux: standard output was closed (">&-"), which is no place to
        // show a text in, as a full disk is none.
        if (!windows_conventions) return CouldNotWrite(output.Errors(), 0);
        output.ShowMessage(UsageMessageText(places, windows_conventions), false);
        return 0;
      }
      *out << UsageText(places, windows_conventions);
      return Written(*out, output.Errors(), 0);
    }
    case Command::kVersion:
      if (out == nullptr) {
        if (!windows_conventions) return CouldNotWrite(output.Errors(), 0);
        output.ShowMessage(VersionText() + "\n" + platform::ConfinementText(), false);
        return 0;
      }
      *out << VersionText() << '\n' << platform::ConfinementText() << '\n';
      return Written(*out, output.Errors(), 0);
    case Command::kPreview:
      if (out == nullptr) {
        // Windows gives a program started from a shortcut no console; on
        // Linux standard output was closed by whoever started the program.
        output.ShowMessage(
            windows_conventions
                ? platform::Tr(SWEEPLING_TR(
                      "Messages",
                      "sweepling --dry-run writes what a clear would delete and keep to standard "
                      "output, and this program was started without one. Run it from a console "
                      "window, or redirect its output to a file."))
                : platform::Tr(SWEEPLING_TR(
                      "Messages",
                      "sweepling --dry-run writes what a clear would delete and keep to standard "
                      "output, which is closed. Give it a terminal, a file or a pipe.")),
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
