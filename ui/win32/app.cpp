#include "ui/win32/app.h"

#include <windows.h>

#include <exception>

#include "ui/win32/controls.h"
#include "ui/win32/dlg_main.h"

namespace sweepling::ui {

int RunWindow(int& /*argc*/, char** /*argv*/, const app::ShellServices& services) {
  try {
    TDlgMain main_window(services);
    main_window.Show();
    MSG message;
    while (!main_window.Closed() && ::GetMessageA(&message, nullptr, 0, 0) > 0) {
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

}  // namespace sweepling::ui
