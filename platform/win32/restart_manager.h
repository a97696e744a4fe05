#pragma once

// The Restart Manager's calls, as the preview asks them who holds a file.
// clang-format off
#include <windows.h>
#include <restartmanager.h>
// clang-format on

namespace sweepling::platform::win32 {

struct RestartManagerCalls {
  decltype(&RmStartSession) start_session = RmStartSession;
  decltype(&RmRegisterResources) register_resources = RmRegisterResources;
  decltype(&RmGetList) get_list = RmGetList;
  decltype(&RmEndSession) end_session = RmEndSession;
};

// For tests, where the system's Restart Manager cannot tell (Wine's answers
// no process): `calls` takes its place until it is called with null. Not
// while a preview runs.
void UseRestartManager(const RestartManagerCalls* calls);

}  // namespace sweepling::platform::win32
