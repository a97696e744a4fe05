#include "app/activity_log.h"

#include <chrono>

#include "log/log_file.h"

namespace sweepling::app {

ActivityLog ActivityLog::ForRunningProgram() { return ActivityLog(sweepling::LogFileName()); }

bool ActivityLog::LogFileExists() { return sweepling::LogFileExists(path_); }

void ActivityLog::AppendLogLine(double reclaimed, bool kept_any,
                                const platform::LocaleSeparators& seps) {
  sweepling::AppendLogLine(path_, reclaimed, seps, std::chrono::system_clock::now(), kept_any);
}

}  // namespace sweepling::app
