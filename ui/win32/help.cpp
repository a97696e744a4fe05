#include "ui/win32/help.h"

#include <cstdio>
#include <cstring>

namespace sweepling::ui::win32 {

namespace {

// The first four bytes of every WinHelp 3 and 4 file (0x00035F3F).
constexpr unsigned char kWinHelpSignature[4] = {0x3F, 0x5F, 0x03, 0x00};

void ShowUnusable(HWND owner, const std::string& file) {
  const std::string text = "The help file \"" + file +
                           "\" is missing or is not a Windows help file.\n\n"
                           "Sweepling looks for it beside the program.";
  ::MessageBoxA(owner, text.c_str(), "Sweepling", MB_OK | MB_ICONWARNING);
}

}  // namespace

bool HelpChannel::Usable(const std::string& file) const { return IsWinHelpFile(file); }

void HelpChannel::Send(HWND owner, const std::string& file, UINT command, ULONG_PTR data) {
  ::WinHelpA(owner, file.c_str(), command, data);
}

HelpChannel& WinHelpChannel() {
  static HelpChannel channel;
  return channel;
}

bool IsWinHelpFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned char head[sizeof kWinHelpSignature] = {};
  const std::size_t got = std::fread(head, 1, sizeof head, file);
  std::fclose(file);
  return got == sizeof head && std::memcmp(head, kWinHelpSignature, sizeof head) == 0;
}

DWORD HelpContextOf(HWND control) {
  for (HWND window = control; window != nullptr; window = ::GetParent(window)) {
    if (const DWORD context = ::GetWindowContextHelpId(window); context != 0) return context;
    if ((::GetWindowLongA(window, GWL_STYLE) & WS_CHILD) == 0) break;  // the top-level window
  }
  return 0;
}

void ShowHelpContents(HelpChannel& channel, HWND owner, const std::string& file) {
  if (!channel.Usable(file)) {
    ShowUnusable(owner, file);
    return;
  }
  channel.Send(owner, file, HELP_FINDER, 0);
}

void ShowHelpPopup(HelpChannel& channel, HWND owner, const std::string& file, HWND control) {
  const DWORD context = HelpContextOf(control);
  if (context == 0) return;
  if (!channel.Usable(file)) {
    ShowUnusable(owner, file);
    return;
  }
  RECT rect;
  if (!::GetWindowRect(control, &rect)) return;
  const auto x = static_cast<WORD>(static_cast<short>(rect.left));
  const auto y = static_cast<WORD>(static_cast<short>(rect.top));
  channel.Send(owner, file, HELP_SETPOPUP_POS, static_cast<ULONG_PTR>(static_cast<DWORD>(MAKELONG(x, y))));
  channel.Send(owner, file, HELP_CONTEXTPOPUP, context);
}

}  // namespace sweepling::ui::win32
