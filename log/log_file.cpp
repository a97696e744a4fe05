#include "log/log_file.h"

#include <cstdio>

#include "engine/format.h"
#include "platform/file_io.h"
#include "platform/fs.h"

namespace sweepling {

namespace {

constexpr char kCtrlZ = '\x1a';

// Text editors of old marked the end of a text file with Ctrl-Z; one near the
// end means what follows it is not part of the log, so appending starts there.
constexpr std::size_t kCtrlZWindow = 128;

std::string TwoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

// The folder part of `path` (empty when it has none); the separator of a root
// folder belongs to the folder.
std::string FolderOf(const std::string& path) {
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
  const std::string folder = FolderOf(beside);
  const std::string fallback = platform::LogFallbackFolder();
  if (folder.empty() || fallback.empty() || platform::CanCreateFilesIn(folder)) return beside;
  return fallback + platform::PathSeparator() + NameOf(beside);
}

std::string LogFileName() { return LogFileNameFor(platform::ExecutablePath()); }

std::string LogStamp(const std::tm& local, const LocaleSeparators& seps) {
  const int hour = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
  return TwoDigits(local.tm_mon + 1) + seps.date + TwoDigits(local.tm_mday) + seps.date +
         TwoDigits(local.tm_year % 100) + " " + TwoDigits(hour) + seps.time +
         TwoDigits(local.tm_min) + (local.tm_hour < 12 ? "AM" : "PM");
}

std::string ComposeLogLine(double total, const LocaleSeparators& seps, const std::tm& local) {
  if (total == 0) return LogStamp(local, seps) + " Reclaimed 0 Bytes (Files In Use)";
  return LogStamp(local, seps) + " Reclaimed " + FormatGrouped(total, seps) + " bytes";
}

void AppendLogLine(const std::string& path, double total, const LocaleSeparators& seps,
                   std::chrono::system_clock::time_point now) {
  const std::tm local = platform::LocalTime(std::chrono::system_clock::to_time_t(now));
  const std::string line = ComposeLogLine(total, seps, local) + "\r\n";
  const std::string folder = FolderOf(path);
  if (!folder.empty() && !platform::EnsurePrivateFolder(folder)) return;
  platform::LockedAppendFile file(path);
  std::string tail;
  std::uint64_t tail_offset = 0;
  if (!file.ReadTail(kCtrlZWindow, tail, tail_offset)) return;
  if (const std::size_t z = tail.find(kCtrlZ); z != std::string::npos) {
    // A line written behind the Ctrl-Z would never be read back.
    if (!file.Truncate(tail_offset + z)) return;
  }
  file.Append(line);
}

void AppendLogLine(double total, const LocaleSeparators& seps) {
  AppendLogLine(LogFileName(), total, seps, std::chrono::system_clock::now());
}

std::vector<LogLine> ParseLogText(std::string_view content) {
  content = content.substr(0, content.find(kCtrlZ));
  std::vector<LogLine> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\r', start);
    if (end == std::string_view::npos) end = content.size();
    const std::string_view line = content.substr(start, end - start);
    start = end + 1;
    if (start < content.size() && content[start] == '\n') ++start;
    if (line.empty()) continue;
    const std::size_t r = line.find('R');
    if (r == std::string_view::npos || r == 0) {
      lines.push_back({{}, std::string(line)});
    } else {
      lines.push_back({std::string(line.substr(0, r)), std::string(line.substr(r))});
    }
  }
  return lines;
}

std::vector<LogLine> ReadLogLines(const std::string& path) {
  std::string content;
  if (!platform::ReadWholeFile(path, content)) return {};
  return ParseLogText(content);
}

bool DeleteLog(const std::string& path) { return platform::RemoveLockedFile(path); }

bool LogFileExists(const std::string& path) { return platform::IsExistingFile(path); }

}  // namespace sweepling
