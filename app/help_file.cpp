#include "app/help_file.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/ascii.h"
#include "platform/file_io.h"
#include "platform/system.h"

namespace sweepling::app {

namespace {

// Blanks; at a line's end also the CR of a CR LF line.
std::string TrimRight(const std::string& text) {
  return std::string(platform::TrimRight(text, " \t\r"));
}
std::string TrimLeft(const std::string& text) {
  return std::string(platform::TrimLeft(text, " \t"));
}

// "[contents] Title" gives 0, "[1001] Title" 1001; anything else nullopt.
std::optional<int> TopicLine(const std::string& line, std::string& title) {
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  if (close == std::string::npos) return std::nullopt;
  const std::string name = line.substr(1, close - 1);
  title = TrimLeft(line.substr(close + 1));
  if (name == "contents") return 0;
  int number = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  // Parsing stops at the first character that is no digit, so the `end` test rejects "12a"; too
  // large a number sets `error`. 0 is refused because it already stands for the contents.
  if (error != std::errc() || end != name.data() + name.size() || number <= 0) return std::nullopt;
  return number;
}

}  // namespace

std::optional<HelpTopic> HelpFile::Topic(int context) const {
  const auto it = topics.find(context);
  if (it == topics.end()) return std::nullopt;
  return it->second;
}

std::string FirstSentence(const HelpTopic& topic) {
  if (topic.paragraphs.empty()) return {};
  const std::string& paragraph = topic.paragraphs.front();
  // Comparing i + 1 keeps the look at the next character in range, also for an empty paragraph.
  // "Use 1.5 here. Then" gives "Use 1.5 here.", as no space follows the first dot.
  for (std::size_t i = 0; i + 1 < paragraph.size(); ++i) {
    const char c = paragraph[i];
    if ((c == '.' || c == '?' || c == '!') && paragraph[i + 1] == ' ')
      return paragraph.substr(0, i + 1);
  }
  return paragraph;
}

HelpFile ParseHelpFile(const std::string& text) {
  HelpFile file;
  HelpTopic* current = nullptr;
  bool seen_contents = false;
  bool in_paragraph = false;
  // Takes the text of repeated topics, which would otherwise run on into the topic before them.
  HelpTopic ignored;

  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    line = TrimRight(line);
    // Leaves in_paragraph alone, so a comment between two lines does not split their paragraph.
    if (!line.empty() && line.front() == '#') continue;
    std::string title;
    if (const std::optional<int> number = TopicLine(line, title)) {
      if (*number == 0 && !seen_contents) {
        current = &file.contents;
        seen_contents = true;
      } else if (*number != 0 && file.topics.find(*number) == file.topics.end()) {
        // The pointer stays valid as topics are added, since a std::map does not move its
        // elements.
        current = &file.topics[*number];
      } else {
        ignored = HelpTopic{};
        current = &ignored;
      }
      current->title = title;
      in_paragraph = false;
      continue;
    }
    if (current == nullptr) continue;
    if (line.empty()) {
      in_paragraph = false;
    } else if (in_paragraph) {
      // There is a last paragraph: in_paragraph is set only after a push, and each topic line
      // clears it.
      std::string& paragraph = current->paragraphs.back();
      paragraph += ' ';
      paragraph += TrimLeft(line);
    } else {
      current->paragraphs.push_back(TrimLeft(line));
      in_paragraph = true;
    }
  }
  return file;
}

std::optional<HelpFile> LoadHelpFile(const std::string& path) {
  if (!platform::IsExistingFile(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets a failure on `text`, not on `in`, and so parses to a help file without
  // topics.
  if (in.bad()) return std::nullopt;
  return ParseHelpFile(text.str());
}

std::string HelpFileNameFor(const std::string& language) { return "sweeplng_" + language + ".hlp"; }

std::string FindHelpFile(const std::string& executable, const std::vector<std::string>& languages) {
  // The executable's folder with its trailing separator, whichever the
  // platform uses.
  const std::size_t slash = executable.find_last_of("/\\");
  if (slash == std::string::npos) return kHelpFileName;
  const std::string folder = executable.substr(0, slash + 1);
  const char sep = executable[slash];
  const std::string shared = folder + ".." + sep + "share" + sep + "sweepling" + sep;
  std::vector<std::string> names;
  for (const std::string& language : languages) {
    // Names are the help files' own: nothing of a variable may lead elsewhere.
    if (language.find_first_of("/\\.") == std::string::npos) {
      names.push_back(HelpFileNameFor(language));
    }
  }
  names.emplace_back(kHelpFileName);
  for (const std::string& name : names) {
    for (const std::string& where : {folder, shared}) {
      if (platform::IsExistingFile(where + name)) return where + name;
    }
  }
  return folder + kHelpFileName;
}

std::string FindProgramHelpFile(const std::vector<std::string>& languages) {
  return FindHelpFile(platform::ExecutablePath(), languages);
}

}  // namespace sweepling::app
