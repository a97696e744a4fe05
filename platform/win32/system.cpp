/*
 * Answers questions about the running process and its system: environment, error texts, executable
 * path, usable processors and whether output reaches a console. The functions share no variables,
 * and failures come back as plain fallback values such as an empty text or 1.
 * StandardOutputIsTerminal does more than ask, since it may attach the parent's console and
 * redirect the C streams to it.
 */
#include "platform/system.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iostream>
#include <memory>

#include "platform/win32/text.h"

namespace sweepling::platform {

namespace {

struct EnvironmentFreer {
  void operator()(wchar_t* block) const { FreeEnvironmentStringsW(block); }
};

}  // namespace

std::vector<std::string> EnvironmentBlock() {
  std::vector<std::string> block;
  // Read wide and narrowed without best fit: the ANSI block would spell a
  // "Temp" of C:\tt\(L with stroke)data as C:\tt\Ldata, another folder.
  const std::unique_ptr<wchar_t, EnvironmentFreer> strings(GetEnvironmentStringsW());
  if (!strings) return block;
  // The strings lie end to end and an empty one closes the block: "A=1\0B=2\0\0" gives two
  // entries.
  for (const wchar_t* text = strings.get(); *text != L'\0'; text += std::wcslen(text) + 1) {
    block.push_back(win32::NarrowMarked(text, std::wcslen(text)));
  }
  return block;
}

std::string SystemErrorText(int code) {
  char buffer[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(code), 0, buffer, sizeof buffer, nullptr);
  // System messages end in a full stop and a line break; "Access is denied.\r\n" becomes "Access
  // is denied".
  while (length > 0 && (buffer[length - 1] == '\r' || buffer[length - 1] == '\n' ||
                        buffer[length - 1] == ' ' || buffer[length - 1] == '.')) {
    --length;
  }
  if (length == 0) return "error " + std::to_string(code);
  return std::string(buffer, length);
}

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A result equal to the buffer size means the path was cut, so the buffer doubles from 260 up
    // to 33280 at most.
    if (n < path.size()) return win32::NarrowMarked(path.data(), n);
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

bool LostInCodePage(const std::string& path) { return win32::HoldsUnnamable(path); }

unsigned UsableProcessors() {
  DWORD_PTR process = 0;
  DWORD_PTR system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 1;
  unsigned count = 0;
  // Each step clears the lowest set bit: 1011 goes to 1010, 1000, 0, counting 3.
  for (; process != 0; process &= process - 1) ++count;
  return count > 0 ? count : 1;
}

bool StandardOutputIsTerminal() {
  DWORD mode = 0;
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) return GetConsoleMode(out, &mode) != 0;
  // A window program started from a console is given none of it; a log-on
  // start has no console to attach to.
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  // Taken before attaching, which can change the standard handles; an error stream already
  // redirected must stay so.
  const bool has_errors = errors != nullptr && errors != INVALID_HANDLE_VALUE;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  if (std::freopen("CONOUT$", "w", stdout) == nullptr) return false;
  if (!has_errors && std::freopen("CONOUT$", "w", stderr) != nullptr) std::cerr.clear();
  std::cout.clear();
  return true;
}

}  // namespace sweepling::platform
