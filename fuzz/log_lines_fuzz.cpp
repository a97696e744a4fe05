// The log viewer's line index over a log the user may have edited: every
// byte but the line ends (CR LF, a CR alone or a LF alone) and a last-byte Ctrl-Z is
// in exactly one line, in order; a line splits into its date and details at
// its first "R"; the lines written back with CR LF read as the same lines;
// and ParseLogText gives the same lines as the index.
#include <string>

#include "fuzz/fuzz_check.h"
#include "log/log_file.h"

using namespace sweepling;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view content = fuzz::Text(data, size);
  const LogLines lines{std::string(content)};

  // The content with its line ends and end mark taken out.
  std::string_view body = content;
  if (!body.empty() && body.back() == '\x1a') body.remove_suffix(1);
  std::string bytes;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if (body[i] == '\r' || body[i] == '\n') continue;
    bytes += body[i];
  }

  std::string joined;
  std::string rewritten;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view date = lines.DateTime(i);
    const std::string_view details = lines.Details(i);
    const std::string line = std::string(date) + std::string(details);
    FUZZ_CHECK(!line.empty());
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(date.find('R') == std::string_view::npos);
    // Split at the first "R", which begins the details; a line without one
    // is details alone.
    const std::size_t r = line.find('R');
    FUZZ_CHECK(date.size() == (r == std::string::npos ? 0 : r));
    const LogLine at = lines.at(i);
    FUZZ_CHECK(at.date_time == date && at.details == details);
    joined += line;
    rewritten += line + "\r\n";
  }
  FUZZ_CHECK(joined == bytes);

  const LogLines again{rewritten};
  FUZZ_CHECK(again.size() == lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) FUZZ_CHECK(again.at(i) == lines.at(i));

  const std::vector<LogLine> parsed = ParseLogText(content);
  FUZZ_CHECK(parsed.size() == lines.size());
  for (std::size_t i = 0; i < parsed.size(); ++i) FUZZ_CHECK(parsed[i] == lines.at(i));
  return 0;
}
