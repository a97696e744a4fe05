#include "log/log_file.h"

#include <algorithm>
#include <utility>

#include "engine/format.h"
#include "platform/file_io.h"
#include "platform/fs.h"
#include "platform/locked_file.h"
#include "platform/system.h"

namespace sweepling {

namespace {

// Text editors of old marked the end of a text file with a Ctrl-Z as its
// last byte. Such a mark is dropped before a line is added and is not shown;
// a Ctrl-Z anywhere else is part of the log like any other byte, and every
// byte before and after it stays.
constexpr char kCtrlZ = '\x1a';

// Two decimal digits, computed rather than printed so that no locale of the
// C library can reach them.
std::string TwoDigits(int value) {
  const int v = value < 0 ? 0 : value % 100;
  return {static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
}

// The folder part of `path` (empty when it has none); the separator of a root
// folder belongs to the folder.
std::string FolderPart(const std::string& path) {
  const std::size_t sep = path.find_last_of(platform::PathSeparator());
  if (sep == std::string::npos) return {};
  return path.substr(0, sep == 0 ? 1 : sep);
}

std::string NameOf(const std::string& path) {
  const std::size_t sep = path.find_last_of(platform::PathSeparator());
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

}  // namespace

std::string LogPathBeside(const std::string& path) {
  const std::size_t sep = path.find_last_of(platform::PathSeparator());
  const std::size_t name = sep == std::string::npos ? 0 : sep + 1;
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < name) return path + ".log";
  return path.substr(0, dot) + ".log";
}

std::string LogFileNameFor(const std::string& exe_path) {
  // Without the executable's path there is no place for the log; a bare
  // ".log" would land in whatever the working folder happens to be.
  if (exe_path.empty()) return {};
  const std::string beside = LogPathBeside(exe_path);
  const std::string folder = FolderPart(beside);
  const std::string fallback = platform::LogFallbackFolder();
  const bool keep_beside =
      folder.empty() || fallback.empty() ||
      (platform::CanCreateFilesIn(folder) && !platform::IsSystemProgramFolder(folder));
  std::string log = keep_beside ? beside : fallback + platform::PathSeparator() + NameOf(beside);
  // A program whose own name ends in ".log" (or that has a link of that
  // name) would list, append to and delete itself: it keeps no log.
  if (platform::IsSameFile(log, exe_path)) return {};
  return log;
}

std::string LogFileName() { return LogFileNameFor(platform::ExecutablePath()); }

std::string LogStamp(const std::tm& local, const LocaleSeparators& seps) {
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  return TwoDigits(local.tm_mon + 1) + seps.date + TwoDigits(local.tm_mday) + seps.date +
         TwoDigits(local.tm_year % 100) + " " + TwoDigits(hour) + seps.time +
         TwoDigits(local.tm_min) + (local.tm_hour < 12 ? "AM" : "PM");
}

std::string ComposeLogLine(double total, const LocaleSeparators& seps, const std::tm& local,
                           bool kept_any) {
  // "(Files In Use)" says that something stayed: a clear of an empty folder,
  // or of empty files only, kept nothing and gets the plain form.
  if (total == 0 && kept_any) return LogStamp(local, seps) + " Reclaimed 0 Bytes (Files In Use)";
  return LogStamp(local, seps) + " Reclaimed " + FormatGrouped(total, seps) + " bytes";
}

void AppendLogLine(const std::string& path, double total, const LocaleSeparators& seps,
                   std::chrono::system_clock::time_point now, bool kept_any) {
  if (path.empty()) return;
  const std::tm local = platform::LocalTime(std::chrono::system_clock::to_time_t(now));
  const std::string line = ComposeLogLine(total, seps, local, kept_any) + "\r\n";
  const std::string folder = FolderPart(path);
  if (!folder.empty() && !platform::EnsurePrivateFolder(folder)) return;
  platform::LockedAppendFile file(path);
  std::string tail;
  std::uint64_t tail_offset = 0;
  if (!file.ReadTail(2, tail, tail_offset)) return;
  if (!tail.empty() && tail.back() == kCtrlZ) {
    // The end mark goes; the byte before it now ends the file.
    if (!file.Truncate(tail_offset + tail.size() - 1)) return;
    if (!file.ReadTail(2, tail, tail_offset)) return;
  }
  // A log edited by hand may end inside a line (many editors save it so); the
  // new line would be glued to that line and read back as part of it. After
  // a line feed alone, which the viewer takes as a line end, the CR LF
  // written here only adds an empty line, which the viewer skips: the lines
  // this program writes always end in CR LF.
  const bool line_ended = tail.empty() || tail.back() == '\r' || tail.ends_with("\r\n");
  file.Append(line_ended ? line : "\r\n" + line);
}

void AppendLogLine(double total, const LocaleSeparators& seps, bool kept_any) {
  AppendLogLine(LogFileName(), total, seps, std::chrono::system_clock::now(), kept_any);
}

LogLines::LogLines(std::string content) : content_(std::move(content)) {
  if (!content_.empty() && content_.back() == kCtrlZ) content_.pop_back();
  // At most one line per line end and one after the last: counted first, so
  // that the offsets of a large log are allocated once.
  starts_.reserve(
      static_cast<std::size_t>(std::count_if(content_.begin(), content_.end(),
                                             [](char c) { return c == '\r' || c == '\n'; })) +
      1);
  std::size_t start = 0;
  while (start < content_.size()) {
    std::size_t end = content_.find_first_of("\r\n", start);
    if (end == std::string::npos) end = content_.size();
    if (end > start) starts_.push_back(start);
    // CR LF is one end; a CR or a LF alone is one too.
    start = end + (content_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
}

LogLines LogLines::Read(const std::string& path) {
  std::string content;
  if (!platform::ReadWholeFile(path, content)) return {};
  return LogLines(std::move(content));
}

std::string_view LogLines::Line(std::size_t index) const {
  const std::string_view all = content_;
  const auto start = static_cast<std::size_t>(starts_[index]);
  const std::size_t end = all.find_first_of("\r\n", start);
  return all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The date and time part is everything before the first "R"; a line without
// one, or beginning with one, is details only.
std::string_view LogLines::DateTime(std::size_t index) const {
  const std::string_view line = Line(index);
  const std::size_t r = line.find('R');
  return r == std::string_view::npos ? std::string_view() : line.substr(0, r);
}

std::string_view LogLines::Details(std::size_t index) const {
  const std::string_view line = Line(index);
  const std::size_t r = line.find('R');
  return r == std::string_view::npos ? line : line.substr(r);
}

LogLine LogLines::at(std::size_t index) const {
  return {std::string(DateTime(index)), std::string(Details(index))};
}

std::vector<LogLine> ParseLogText(std::string_view content) {
  const LogLines lines{std::string(content)};
  std::vector<LogLine> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(lines.at(i));
  return out;
}

std::vector<LogLine> ReadLogLines(const std::string& path) {
  const LogLines lines = LogLines::Read(path);
  std::vector<LogLine> out;
  out.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) out.push_back(lines.at(i));
  return out;
}

bool DeleteLog(const std::string& path) { return platform::RemoveLockedFile(path); }

bool LogFileExists(const std::string& path) { return platform::IsExistingFile(path); }

}  // namespace sweepling
