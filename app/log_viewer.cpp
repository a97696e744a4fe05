#include "app/log_viewer.h"

#include <utility>

#include "app/program.h"

namespace sweepling::app {

LogViewerShell::LogViewerShell(LogViewerControls& controls, std::string log_path)
    : controls_(controls), log_path_(std::move(log_path)) {}

void LogViewerShell::Open() {
  cleared_ = false;
  LogLines lines = LogLines::Read(log_path_);
  const bool any = !lines.empty();
  controls_.ShowLines(std::move(lines));
  if (any) controls_.SetListEnabled(true);
}

void LogViewerShell::ClearList() {
  controls_.ShowLines(LogLines());
  controls_.SetListEnabled(false);
  controls_.FocusOk();
  cleared_ = true;
}

void LogViewerShell::Ok() {
  if (cleared_ && LogFileExists(log_path_) && !DeleteLog(log_path_))
    controls_.ShowWarning(LogNotDeletedText(log_path_));
  controls_.CloseAccepted();
}

}  // namespace sweepling::app
