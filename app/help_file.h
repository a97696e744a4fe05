#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sweepling::app {

// The help file's name, as the buttons and the context help look for it.
inline constexpr const char* kHelpFileName = "sweeplng.hlp";

// One topic: a title and paragraphs of plain text.
struct HelpTopic {
  std::string title;
  std::vector<std::string> paragraphs;
};

// The help file in Sweepling's own text format:
//
//   # a comment line
//   [contents] Sweepling Help
//   A paragraph, which may run over
//   several lines.
//
//   Another paragraph.
//   [1001] Clear
//   ...
//
// A line "[contents] Title" or "[<number>] Title" starts a topic; blank lines
// separate paragraphs; lines starting with "#" are ignored.
struct HelpFile {
  HelpTopic contents;
  std::map<int, HelpTopic> topics;  // by context number

  // The topic of `context`, or nullopt when the file has none.
  std::optional<HelpTopic> Topic(int context) const;
};

// The topic's first sentence: its first paragraph up to and including the
// first full stop, question or exclamation mark followed by a space (or the
// whole paragraph when it has none); empty for a topic without paragraphs.
// Assistive technology reads it as the control's help text.
std::string FirstSentence(const HelpTopic& topic);

// Parses the text of a help file. Text before the first topic line and topic
// lines that name neither "contents" nor a positive number are ignored; a
// number that occurs twice keeps its first topic.
HelpFile ParseHelpFile(const std::string& text);

// Reads and parses `path`; nullopt when it cannot be read.
std::optional<HelpFile> LoadHelpFile(const std::string& path);

// The help file of one language ("de"): sweeplng_de.hlp.
std::string HelpFileNameFor(const std::string& language);

// Where the help file is looked for, by both windows: beside `executable`,
// then in ../share/sweepling/ relative to it (the layout of an installation
// under a prefix), first the file of each of `languages` in turn (best
// first, as app::WantedLanguages gives them), then the English one. The
// first that exists wins; when none exists, the English one beside the
// executable, so that a message can name it.
std::string FindHelpFile(const std::string& executable,
                         const std::vector<std::string>& languages = {});
// FindHelpFile for the running executable.
std::string FindProgramHelpFile(const std::vector<std::string>& languages = {});

}  // namespace sweepling::app
