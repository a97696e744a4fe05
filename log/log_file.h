#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "platform/locale.h"

namespace sweepling {

using platform::LocaleSeparators;

// One line of the activity log as the viewer shows it.
struct LogLine {
  std::string date_time;  // everything before the first "R" (the stamp and a blank)
  std::string details;    // from that "R" to the end of the line
  friend bool operator==(const LogLine&, const LogLine&) = default;
};

// `path` with its extension replaced by ".log": only a dot after the last
// separator starts an extension; a name without one gets ".log" appended.
std::string LogPathBeside(const std::string& path);

// The log of the executable at `exe_path`: LogPathBeside(exe_path), or, where
// the platform has a fallback folder and this process cannot create files in
// the executable's folder, the same file name in that fallback folder. Empty,
// meaning no log, when that file is the executable itself ("tool.log", or a
// link by that name).
std::string LogFileNameFor(const std::string& exe_path);

// LogFileNameFor the running executable.
std::string LogFileName();

// "mm/dd/yy hh:nnAM/PM" for `local`, with the locale's date and time
// separators in place of "/" and ":".
std::string LogStamp(const std::tm& local, const LocaleSeparators& seps);

// The line recorded for a clear that reclaimed `total` bytes, without its
// line end: "<stamp> Reclaimed 1,536 bytes". A clear that reclaimed nothing
// because entries stayed (`kept_any`) is "<stamp> Reclaimed 0 Bytes (Files
// In Use)"; one that found nothing to keep, "<stamp> Reclaimed 0 bytes".
std::string ComposeLogLine(double total, const LocaleSeparators& seps, const std::tm& local,
                           bool kept_any = false);

// Adds the line for `total` (and `kept_any`, as ComposeLogLine takes them)
// and the local time of `now` to the log at `path`,
// ended by CR LF, creating the file (and missing folders above it, for the
// user alone) when needed. A Ctrl-Z that is the file's last byte (an old
// editor's end mark) is dropped first; any other byte of the file stays as it
// is. A file that then ends inside a line (edited by hand) gets a line end
// before the new line. Safe against other processes
// appending at the same time. Every failure loses the line silently.
void AppendLogLine(const std::string& path, double total, const LocaleSeparators& seps,
                   std::chrono::system_clock::time_point now, bool kept_any = false);

// AppendLogLine to LogFileName() at the current time.
void AppendLogLine(double total, const LocaleSeparators& seps, bool kept_any = false);

// A log's content held once, with the offset of each non-empty line, so that
// a viewer can show any line on demand without a copy of every line: about
// eight bytes per line beside the file's own bytes. The lines are those of
// ParseLogText, in order.
class LogLines {
 public:
  LogLines() = default;
  explicit LogLines(std::string content);

  // The log at `path`; no lines when it is missing or cannot be read.
  static LogLines Read(const std::string& path);

  std::size_t size() const { return starts_.size(); }
  bool empty() const { return starts_.empty(); }
  // Line `index` (below size()) split as the viewer shows it; the views
  // point into this object.
  std::string_view DateTime(std::size_t index) const;
  std::string_view Details(std::size_t index) const;
  LogLine at(std::size_t index) const;

 private:
  std::string_view Line(std::size_t index) const;
  std::string content_;  // without a Ctrl-Z that was its last byte
  std::vector<std::uint64_t>
      starts_;  // where each non-empty line begins; it ends at the next CR, LF or the end
};

// The non-empty lines of a log file's content, in order. CR LF, a CR alone or
// a LF alone (another tool's or an editor's) ends a line, and so does the
// end of the content; a Ctrl-Z that is the content's last byte
// is an end mark and no part of any line, and any other is part of its line.
std::vector<LogLine> ParseLogText(std::string_view content);

// ParseLogText of the file at `path`; empty when it is missing or cannot be
// read.
std::vector<LogLine> ReadLogLines(const std::string& path);

// Removes the log at `path`. True when it is gone.
bool DeleteLog(const std::string& path);

// True when the log at `path` exists as a file (a folder of that name does
// not count).
bool LogFileExists(const std::string& path);

}  // namespace sweepling
