#pragma once

#include <chrono>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/types.h>
#endif

namespace sweepling::test {

// How one run of the built program ended.
struct ProgramRun {
  bool exited = false;   // ended by itself within the time, not by a signal
  int status = -1;       // its exit status when it exited, else -1
  std::string errors;    // what it wrote on standard error (on Windows also standard output)
  std::string terminal;  // with RunOptions::terminal, what it wrote there (line ends "\r\n")
};

struct RunOptions {
  // A run still going after this long is killed and counts as not exited
  // (Wine starts a program slowly).
#ifdef _WIN32
  std::chrono::seconds timeout{120};
  // Not empty: standard output is this file or device ("NUL"), opened for
  // writing, or for reading only when `output_unwritable` (every write then
  // fails), and only standard error is caught in ProgramRun::errors.
  std::string output = {};
  bool output_unwritable = false;
  // Not null: standard output and error are this console screen buffer
  // (inheritable), and `output` is unused.
  HANDLE console = nullptr;
#else
  std::chrono::seconds timeout{30};
  uid_t uid = 0;             // not 0: the run drops to this user (and the group of the same number)
  std::string output = {};   // not empty: standard output goes to this file, not nowhere
  std::string display = {};  // not empty: the X display the run is given (DISPLAY)
  bool terminal = false;     // standard output is a pseudo-terminal (`output` is then unused)
#endif
};

// Runs `program` with `args` to its end in the test's environment (the
// sandbox's, when one is alive), as a log-on start sees it: on POSIX with
// every way to reach a display removed and standard output discarded (or
// written to `options.output`).
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options = {});

#ifdef _WIN32
// The program started and left running, for tests that drive its windows;
// killed if the test leaves it running.
class StartedProgram {
 public:
  StartedProgram(const std::string& program, const std::vector<std::string>& args);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool Started() const { return info_.hProcess != nullptr; }
  DWORD ProcessId() const { return info_.dwProcessId; }
  // The exit status, or -1 when it is still running after `ms`.
  long Wait(DWORD ms) const;

 private:
  PROCESS_INFORMATION info_{};
};
#endif

}  // namespace sweepling::test
