#pragma once

// The log viewer's rules ("Sweepling Log"), over any implementation of its
// controls: what it lists as it opens, what "Clear &Log" and "OK" do. Both
// windows implement the controls; neither holds a rule of its own.

#include <string>

#include "log/log_file.h"

namespace sweepling::app {

// The viewer's controls as its rules see them.
class LogViewerControls {
 public:
  virtual ~LogViewerControls() = default;

  // LVMain lists `lines` in place of what it listed (none: an empty list).
  virtual void ShowLines(LogLines lines) = 0;
  // LVMain and BtnClear ("Clear &Log") are enabled while the list holds a
  // line.
  virtual void SetListEnabled(bool enabled) = 0;
  // The focus on BtnOk, as the Tab key would give it.
  virtual void FocusOk() = 0;
  // A warning box over the viewer with `message`.
  virtual void ShowWarning(const std::string& message) = 0;
  // Closes the viewer as accepted ("OK").
  virtual void CloseAccepted() = 0;
};

// Lists the activity log at `log_path` and lets the user empty it. "Clear
// &Log" only empties the list; "OK" then deletes the file. "Cancel", Esc and
// the system menu reach none of it, so the file stays as it was.
class LogViewerShell {
 public:
  LogViewerShell(LogViewerControls& controls, std::string log_path);

  // As the viewer opens: the log's lines, and the list and "Clear &Log"
  // enabled when there is any.
  void Open();
  // "Clear &Log": the list emptied and disabled, the focus on "OK".
  void ClearList();
  // "OK": deletes the log when the list was cleared (saying so when it
  // cannot), then closes the viewer.
  void Ok();

  // Whether "Clear &Log" emptied the list since the viewer opened.
  bool Cleared() const { return cleared_; }

 private:
  LogViewerControls& controls_;
  std::string log_path_;
  bool cleared_ = false;
};

}  // namespace sweepling::app
