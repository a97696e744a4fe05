// The freedesktop autostart entry that holds the start-up command on Linux:
// its Exec line's quoting and escapes, and the entry's text.
#include "platform/posix/autostart.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "platform/ascii.h"
#include "platform/posix/hive_file.h"

namespace sweepling::platform::posix {

namespace {

// Converts a start-up command between three forms: a single command line, a list of arguments, and
// the value of a desktop entry's key. SplitStartupCommand and JoinStartupCommand handle the
// command line, EncodeExec and DecodeExec the Exec value. That value has two layers, argument
// quoting inside and string escapes outside, so encoding quotes first and escapes last, and
// decoding undoes them in the opposite order. DesktopEntry expects text EncodeExec has already
// encoded, while ExecValue returns text still encoded, ready for DecodeExec. The functions keep no
// state between calls.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Characters that the Desktop Entry format lets appear in an argument only
// inside double quotes.
bool NeedsQuotes(std::string_view arg) {
  // Written bare, an empty argument would vanish between the blanks around it; as a pair of quotes
  // it survives DecodeExec.
  if (arg.empty()) return true;
  constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
  return arg.find_first_of(kReserved) != std::string_view::npos;
}

// The string escapes every Desktop Entry value takes.
std::string EscapeString(std::string_view raw) {
  std::string out;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        // A blank at either end would be taken for padding around the value.
        out += i == 0 || i + 1 == raw.size() ? "\\s" : " ";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

// Undoes EscapeString in one pass, so that a doubled backslash followed by n becomes a backslash
// and an n, not a line feed. A single backslash at the very end is kept.
std::string UnescapeString(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    switch (const char next = value[++i]) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:  // not a string escape: the quoting rules may still want it
        // Both characters stay, so a backslash before a dollar sign or a double quote reaches
        // DecodeExec, which resolves it inside quotes.
        out += '\\';
        out += next;
        break;
    }
  }
  return out;
}

std::string_view Trim(std::string_view s) { return platform::Trim(s, " \t\r"); }

}  // namespace

std::vector<std::string> SplitStartupCommand(std::string_view command) {
  std::vector<std::string> args;
  std::string_view rest;
  if (!command.empty() && command.front() == '"') {
    const auto close = command.rfind('"');
    if (close == 0) {
      // The opening quote is the only one: all the text after it is the program, and there are no
      // further arguments.
      args.emplace_back(command.substr(1));
    } else {
      args.emplace_back(command.substr(1, close - 1));
      rest = command.substr(close + 1);
    }
  } else {
    std::size_t end = 0;
    while (end < command.size() && !IsBlank(command[end])) ++end;
    if (end > 0) args.emplace_back(command.substr(0, end));
    rest = command.substr(end);
  }
  for (std::size_t i = 0; i < rest.size();) {
    if (IsBlank(rest[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < rest.size() && !IsBlank(rest[end])) ++end;
    args.emplace_back(rest.substr(i, end - i));
    i = end;
  }
  return args;
}

std::string JoinStartupCommand(const std::vector<std::string>& args) {
  std::string command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (i > 0) command += ' ';
    // The program is quoted even without blanks: /usr/bin/x and --quiet become "/usr/bin/x"
    // --quiet.
    const bool quote = i == 0 || arg.empty() || arg.find_first_of(" \t\"") != std::string::npos;
    if (quote) command += '"';
    command += arg;
    if (quote) command += '"';
  }
  return command;
}

std::string EncodeExec(const std::vector<std::string>& args) {
  std::string exec;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i > 0) exec += ' ';
    const std::string& arg = args[i];
    const bool quote = NeedsQuotes(arg);
    if (quote) exec += '"';
    for (char c : arg) {
      // A backslash within an argument ends up as four in the file: doubled here by the quoting,
      // then each of the two doubled again by EscapeString. The backslash is itself a reserved
      // character, so such an argument is always quoted.
      if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) exec += '\\';
      // A percent sign starts a field code in an Exec line, quoted or not, so a literal one is
      // doubled: 50% is written as 50%%.
      if (c == '%') exec += '%';
      exec += c;
    }
    if (quote) exec += '"';
  }
  return EscapeString(exec);
}

std::optional<std::vector<std::string>> DecodeExec(std::string_view value) {
  // The string escapes must go first: only then does a backslash left in the text belong to the
  // quoting.
  const std::string exec = UnescapeString(value);
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < exec.size()) {
    if (IsBlank(exec[i]) || exec[i] == '\n') {
      ++i;
      continue;
    }
    std::string arg;
    bool quoted = false;
    // Tells an argument made up of field codes alone, which is dropped, from an empty one written
    // as a pair of quotes, which is kept because quoted is set.
    bool field_code_only = true;
    // One argument: quoted runs and bare runs glued together until a blank.
    while (i < exec.size() && !IsBlank(exec[i]) && exec[i] != '\n') {
      const char c = exec[i];
      if (c == '"') {
        quoted = true;
        for (++i;; ++i) {
          // One unclosed quote fails the whole value; the arguments read before it are not
          // returned.
          if (i >= exec.size()) return std::nullopt;  // quote left open
          if (exec[i] == '"') break;
          // Inside quotes a backslash is dropped only before a double quote, backtick, dollar sign
          // or backslash; before any other character it stays as text.
          if (exec[i] == '\\' && i + 1 < exec.size() &&
              std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos)
            ++i;
          if (exec[i] == '%' && i + 1 < exec.size()) {
            if (exec[++i] == '%') arg += '%';
            continue;
          }
          arg += exec[i];
        }
        ++i;
        continue;
      }
      // A percent sign that ends the text has no code letter and is kept as it is. A field code
      // within a longer word loses just its two characters: --open=%U gives --open=.
      if (c == '%' && i + 1 < exec.size()) {
        if (exec[i + 1] == '%') {
          arg += '%';
          field_code_only = false;
        }
        i += 2;
        continue;
      }
      arg += c;
      field_code_only = false;
      ++i;
    }
    // A bare field code such as %U stands for files the launcher passes at
    // log-on there are none, so the argument vanishes.
    if (quoted || !field_code_only) args.push_back(std::move(arg));
  }
  return args;
}

// Returns the value still escaped, without the blanks around it; a key with nothing after the
// equals sign gives an empty string, a missing key nullopt.
std::optional<std::string> DesktopEntryValue(std::string_view desktop_file, std::string_view key) {
  std::optional<std::string> found;
  bool in_entry = false;
  while (!desktop_file.empty()) {
    const auto end = desktop_file.find('\n');
    std::string_view line = desktop_file.substr(0, end);
    desktop_file =
        end == std::string_view::npos ? std::string_view() : desktop_file.substr(end + 1);
    line = Trim(line);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header switches matching off, so an Exec line of a [Desktop Action ...]
      // group is not taken for the entry's own.
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || Trim(line.substr(0, equals)) != key) continue;
    std::string_view value = line.substr(equals + 1);
    while (!value.empty() && IsBlank(value.front())) value.remove_prefix(1);
    // The search goes on to the end of the text, so when a key is repeated the last value wins.
    found = std::string(value);
  }
  return found;
}

std::optional<std::string> ExecValue(std::string_view desktop_file) {
  return DesktopEntryValue(desktop_file, "Exec");
}

// Either key is enough. A missing key compares unequal to both texts, so an entry with neither
// counts as switched on. The match is exact: True with a capital does not count.
bool IsSwitchedOff(std::string_view desktop_file) {
  return DesktopEntryValue(desktop_file, "Hidden") == "true" ||
         DesktopEntryValue(desktop_file, "X-GNOME-Autostart-enabled") == "false";
}

std::string FindInPath(const std::string& name, std::string_view path_list) {
  // A name with a slash is a path already and is not looked up in the list.
  if (name.empty() || name.find('/') != std::string::npos) return {};
  for (;;) {
    const auto colon = path_list.find(':');
    const std::string_view folder = path_list.substr(0, colon);
    // An empty element means the current folder, as in PATH: the list /bin: tries /bin, then the
    // current folder.
    const std::string candidate =
        (folder.empty() ? std::string(".") : std::string(folder)) + "/" + name;
    struct stat st {};
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0) {
      // The result is the absolute path with symbolic links resolved. realpath allocates the
      // buffer, which must be released with free. If it fails, the search ends with an empty
      // result and does not try later folders.
      std::unique_ptr<char, decltype(&::free)> resolved(::realpath(candidate.c_str(), nullptr),
                                                        &::free);
      return resolved ? std::string(resolved.get()) : std::string();
    }
    if (colon == std::string_view::npos) return {};
    path_list.remove_prefix(colon + 1);
  }
}

// The program is escaped here but not quoted, since TryExec holds one path and not a list of
// arguments; exec is inserted as given, because escaping it again would double its backslashes.
std::string DesktopEntry(const std::string& exec, const std::string& program) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Sweepling\n"
         "TryExec=" +
         EscapeString(program) +
         "\n"
         "Exec=" +
         exec +
         "\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::string AutostartFilePath() {
  const std::string config = ConfigHome();
  // Without a configuration folder the result is empty, not a path starting at the file system's
  // root.
  return config.empty() ? std::string() : config + "/autostart/sweepling.desktop";
}

}  // namespace sweepling::platform::posix
