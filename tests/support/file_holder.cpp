/*
 * Keeps a file open in a second run of the test program, so that a test meets it as held by
 * another process. The constructor passes the file and two event names through the environment;
 * the helper opens the file, signals the first event and waits on the second. The constructor
 * waits for that first signal or the helper's end, and Finish or the destructor gives the second.
 */
#include "support/file_holder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace sweepling::test {

namespace {

constexpr const char* kFileVariable = "SWEEPLING_HOLD_FILE";
constexpr const char* kReadyVariable = "SWEEPLING_HOLD_READY";
constexpr const char* kReleaseVariable = "SWEEPLING_HOLD_RELEASE";

}  // namespace

FileHolder::FileHolder(const std::string& file, const std::string& helper_test) {
  const std::string tag = std::to_string(::GetCurrentProcessId());
  const std::string ready = "Local\\sweepling-hold-ready-" + tag;
  const std::string release = "Local\\sweepling-hold-release-" + tag;
  // Both are manual-reset and stay set once signalled, so the release may come before the helper
  // waits for it, and again from the destructor after Finish.
  ready_ = ::CreateEventA(nullptr, TRUE, FALSE, ready.c_str());
  release_ = ::CreateEventA(nullptr, TRUE, FALSE, release.c_str());
  ::SetEnvironmentVariableA(kFileVariable, file.c_str());
  ::SetEnvironmentVariableA(kReadyVariable, ready.c_str());
  ::SetEnvironmentVariableA(kReleaseVariable, release.c_str());
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" --gtest_filter=" + helper_test +
                        " --gtest_also_run_disabled_tests";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  started_ = ::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process_) != 0;
  // The helper got its copy of the environment at CreateProcessA, so the variables can go now and
  // later children do not inherit them.
  for (const char* name : {kFileVariable, kReadyVariable, kReleaseVariable}) {
    ::SetEnvironmentVariableA(name, nullptr);
  }
  if (started_) {
    // The process handle is waited on too, so a helper that fails before signalling ends the wait
    // at once; its index, 1, leaves holding_ false.
    const HANDLE waits[] = {ready_, process_.hProcess};
    holding_ = ::WaitForMultipleObjects(2, waits, FALSE, 60000) == WAIT_OBJECT_0;
  }
}

FileHolder::~FileHolder() {
  ::SetEvent(release_);
  if (started_) {
    ::WaitForSingleObject(process_.hProcess, 60000);
    ::CloseHandle(process_.hProcess);
    ::CloseHandle(process_.hThread);
  }
  ::CloseHandle(ready_);
  ::CloseHandle(release_);
}

DWORD FileHolder::Finish() {
  ::SetEvent(release_);
  DWORD status = ~0u;
  if (started_ && ::WaitForSingleObject(process_.hProcess, 60000) == WAIT_OBJECT_0) {
    ::GetExitCodeProcess(process_.hProcess, &status);
  }
  return status;
}

void HoldFileUntilReleased(DWORD release_wait_ms) {
  const char* file = std::getenv(kFileVariable);
  const char* ready = std::getenv(kReadyVariable);
  const char* release = std::getenv(kReleaseVariable);
  ASSERT_TRUE(file != nullptr && ready != nullptr && release != nullptr);
  const HANDLE held = ::CreateFileA(file, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  const HANDLE ready_event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, ready);
  const HANDLE release_event = ::OpenEventA(SYNCHRONIZE, FALSE, release);
  ASSERT_TRUE(ready_event != nullptr && release_event != nullptr);
  ::SetEvent(ready_event);
  // EXPECT rather than ASSERT, so that the handles are still closed after a timeout.
  EXPECT_EQ(::WaitForSingleObject(release_event, release_wait_ms), WAIT_OBJECT_0);
  ::CloseHandle(held);
  ::CloseHandle(ready_event);
  ::CloseHandle(release_event);
}

}  // namespace sweepling::test
