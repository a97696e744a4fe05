// Windows: a file held open by another process, as another program would
// hold it, without delete sharing.
#pragma once

#include <windows.h>

#include <string>

namespace sweepling::test {

// Starts the calling test program once more, running only `helper_test`
// (a disabled test of that program whose body is HoldFileUntilReleased), and
// waits until the helper holds `file` open.
class FileHolder {
 public:
  FileHolder(const std::string& file, const std::string& helper_test);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

  bool holding() const { return holding_; }
  DWORD pid() const { return process_.dwProcessId; }

  // The helper's exit status once it has let go; ~0 when it cannot be had.
  DWORD Finish();

 private:
  HANDLE ready_ = nullptr;
  HANDLE release_ = nullptr;
  PROCESS_INFORMATION process_{};
  bool started_ = false;
  bool holding_ = false;
};

// The helper's body: opens the file the holder names for reading, without
// delete sharing, says so, and holds it until the holder lets go or
// `release_wait_ms` has passed (which fails the helper).
void HoldFileUntilReleased(DWORD release_wait_ms);

}  // namespace sweepling::test
