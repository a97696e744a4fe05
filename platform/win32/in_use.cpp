// Windows itself refuses to delete a file that another program holds open
// without delete sharing, so nothing needs to be known in advance; the
// preview asks the Restart Manager afterwards who holds such a file.
#include "platform/in_use.h"

// clang-format off
#include "platform/win32/handle.h"
#include "platform/win32/restart_manager.h"
#include "platform/win32/text.h"
// clang-format on

#include <vector>

namespace sweepling::platform {

namespace {

const win32::RestartManagerCalls kSystemCalls;
const win32::RestartManagerCalls* g_calls = &kSystemCalls;

// Ends a Restart Manager session however the questions went.
class RestartSession {
 public:
  explicit RestartSession(const win32::RestartManagerCalls& calls) : calls_(calls) {
    WCHAR key[CCH_RM_SESSION_KEY + 1] = {};
    open_ = calls_.start_session(&handle_, 0, key) == ERROR_SUCCESS;
  }
  ~RestartSession() {
    if (open_) calls_.end_session(handle_);
  }
  RestartSession(const RestartSession&) = delete;
  RestartSession& operator=(const RestartSession&) = delete;

  bool open() const { return open_; }
  DWORD handle() const { return handle_; }

 private:
  const win32::RestartManagerCalls& calls_;
  DWORD handle_ = 0;
  bool open_ = false;
};

}  // namespace

namespace win32 {

void UseRestartManager(const RestartManagerCalls* calls) {
  g_calls = calls != nullptr ? calls : &kSystemCalls;
}

}  // namespace win32

InUseSnapshot InUseSnapshot::Take(const std::string&) { return {}; }

std::uint32_t AskFileHolder(const std::string& path, int error) {
  // Only these say that another program holds the file.
  if (error != ERROR_SHARING_VIOLATION && error != ERROR_LOCK_VIOLATION) return 0;
  std::wstring wide;
  if (!win32::Widen(path, wide)) return 0;
  const win32::RestartManagerCalls& calls = *g_calls;
  const RestartSession session(calls);
  if (!session.open()) return 0;
  LPCWSTR files[] = {wide.c_str()};
  if (calls.register_resources(session.handle(), 1, files, 0, nullptr, 0, nullptr) !=
      ERROR_SUCCESS) {
    return 0;
  }
  std::vector<RM_PROCESS_INFO> processes(4);
  for (int attempt = 0; attempt < 3; ++attempt) {
    UINT needed = 0;
    auto count = static_cast<UINT>(processes.size());
    DWORD reasons = 0;
    const DWORD status =
        calls.get_list(session.handle(), &needed, &count, processes.data(), &reasons);
    if (status == ERROR_MORE_DATA) {
      processes.resize(needed);  // more holders came: ask again
      continue;
    }
    if (status != ERROR_SUCCESS || count == 0) return 0;
    return processes.front().Process.dwProcessId;
  }
  return 0;
}

std::string ProcessName(std::uint32_t pid) {
  const win32::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid));
  if (!process) return {};
  std::wstring image(MAX_PATH, L'\0');
  DWORD size = MAX_PATH;
  if (!QueryFullProcessImageNameW(process.get(), 0, image.data(), &size)) return {};
  image.resize(size);
  // The program's file name, as Linux gives its command name.
  const std::size_t slash = image.find_last_of(L"\\/");
  const std::wstring name = slash == std::wstring::npos ? image : image.substr(slash + 1);
  return win32::NarrowMarked(name.data(), name.size());
}

}  // namespace sweepling::platform
