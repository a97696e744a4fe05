#pragma once

#include <string>
#include <utility>

#include "app/shell.h"

namespace sweepling::app {

// The activity log file as the start and clear sequences and "View &Log" use
// it: the shell's log hooks over one log file.
class ActivityLog final : public LogHooks {
 public:
  // `path`: normally LogFileName(); empty means no log at all.
  explicit ActivityLog(std::string path) : path_(std::move(path)) {}
  // The running program's log (LogFileName()).
  static ActivityLog ForRunningProgram();

  std::string LogFileName() const override { return path_; }
  bool LogFileExists() override;
  void AppendLogLine(double reclaimed, bool kept_any,
                     const platform::LocaleSeparators& seps) override;

 private:
  std::string path_;
};

}  // namespace sweepling::app
