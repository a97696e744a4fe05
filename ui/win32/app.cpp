#include "ui/app.h"

#include <windows.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/activity_log.h"
#include "app/catalog.h"
#include "app/settings_store.h"
#include "ui/win32/console_text.h"
#include "ui/win32/controls.h"
#include "ui/win32/dlg_main.h"
#include "ui/win32/message_window.h"

namespace sweepling::ui {

void InstallMessageCatalog() { app::InstallCatalog(); }

int ShowWindow(int& argc, char** argv, std::ostream& /*errors*/) {
  auto settings = app::SettingsStore::ForRunningProgram();
  auto log = app::ActivityLog::ForRunningProgram();
  return RunWindow(argc, argv, {settings, log});
}

int RunWindow(int& /*argc*/, char** /*argv*/, const app::ShellServices& services) {
  try {
    TDlgMain main_window(services);
    main_window.Show();
    MSG message;
    while (!main_window.Closed() && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
      if (main_window.PreTranslate(message)) continue;
      if (::IsDialogMessageA(main_window.Handle(), &message)) continue;
      // The log viewer runs its own modal loop; anything else goes the
      // ordinary way.
      ::TranslateMessage(&message);
      ::DispatchMessageA(&message);
    }
    return 0;
  } catch (const std::exception& error) {
    win32::ShowException(nullptr, error.what());
    return 1;
  }
}

namespace {

// Whether the program has a standard output to write to: the one it was
// given, else the console it was started from.
bool FindOutput() {
  // A program of the window subsystem gets no console of its own; output
  // redirected by whoever started it is already in place.
  const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
  if (out != nullptr && out != INVALID_HANDLE_VALUE) {
    // A character device is the null device ("> NUL"), a serial port or
    // the console itself.
    const DWORD type = ::GetFileType(out);
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE || type == FILE_TYPE_CHAR) return true;
  }
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return false;
  const bool has_output = std::freopen("CONOUT$", "w", stdout) != nullptr;
  if (std::freopen("CONOUT$", "w", stderr) != nullptr) std::cerr.clear();
  std::cout.clear();
  return has_output;
}

}  // namespace

struct ConsoleText::Streams {
  win32::ConsoleStream out{std::cout, stdout};
  win32::ConsoleStream errors{std::cerr, stderr};
};

ConsoleText::ConsoleText() : streams_(std::make_unique<Streams>()) {}

ConsoleText::~ConsoleText() = default;

ProgramOutput::ProgramOutput() : has_output_(FindOutput()) {}

std::ostream* ProgramOutput::Out() { return has_output_ ? &std::cout : nullptr; }

std::ostream& ProgramOutput::Errors() { return std::cerr; }

void ProgramOutput::ShowMessage(const std::string& text, bool error) {
  win32::ShowMessageWindow(text, error);
}

}  // namespace sweepling::ui
