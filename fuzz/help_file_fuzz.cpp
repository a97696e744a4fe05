// The help file (sweeplng.hlp), which a packager or translator may edit: a
// parsed file written back in the format (a topic line, then each paragraph
// on one line, blank lines between) parses to the same topics; no title or
// paragraph holds a line end or begins or ends with a blank; and a topic's
// first sentence is the beginning of its first paragraph.
#include <string>

#include "app/help_file.h"
#include "fuzz/fuzz_check.h"

using namespace sweepling::app;

namespace {

bool SameTopic(const HelpTopic& a, const HelpTopic& b) {
  return a.title == b.title && a.paragraphs == b.paragraphs;
}

bool Trimmed(const std::string& text) {
  return text.find('\n') == std::string::npos &&
         (text.empty() || (text.front() != ' ' && text.front() != '\t' && text.back() != ' ' &&
                           text.back() != '\t' && text.back() != '\r'));
}

void CheckTopic(const HelpTopic& topic) {
  FUZZ_CHECK(Trimmed(topic.title));
  for (const std::string& paragraph : topic.paragraphs) {
    FUZZ_CHECK(!paragraph.empty() && Trimmed(paragraph));
  }
  const std::string first = FirstSentence(topic);
  FUZZ_CHECK(topic.paragraphs.empty() ? first.empty()
                                      : topic.paragraphs.front().starts_with(first));
}

// A paragraph line begins with a blank, so that no paragraph can read as a
// comment or a topic line.
void Write(std::string& out, const std::string& name, const HelpTopic& topic) {
  out += "[" + name + "] " + topic.title + "\n";
  for (const std::string& paragraph : topic.paragraphs) out += " " + paragraph + "\n\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HelpFile file = ParseHelpFile(std::string(sweepling::fuzz::Text(data, size)));
  CheckTopic(file.contents);
  std::string written = "# written back\n";
  if (!file.contents.title.empty() || !file.contents.paragraphs.empty())
    Write(written, "contents", file.contents);
  for (const auto& [number, topic] : file.topics) {
    FUZZ_CHECK(number > 0);
    CheckTopic(topic);
    FUZZ_CHECK(file.Topic(number) && SameTopic(*file.Topic(number), topic));
    Write(written, std::to_string(number), topic);
  }
  const HelpFile again = ParseHelpFile(written);
  FUZZ_CHECK(SameTopic(again.contents, file.contents));
  FUZZ_CHECK(again.topics.size() == file.topics.size());
  for (const auto& [number, topic] : file.topics) {
    FUZZ_CHECK(again.Topic(number) && SameTopic(*again.Topic(number), topic));
  }
  return 0;
}
