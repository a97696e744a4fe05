#include "ui/win32/help.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>

#include "app/program.h"
#include "platform/translate.h"
#include "ui/win32/controls.h"
#include "ui/win32/help_window.h"

namespace sweepling::ui::win32 {

namespace {

// The first four bytes of every WinHelp 3 and 4 file (0x00035F3F).
constexpr unsigned char kWinHelpSignature[4] = {0x3F, 0x5F, 0x03, 0x00};

void ShowUnusable(HWND owner, const std::string& file) {
  const std::string text = platform::Tr(app::text::kHelpUnusable, {file});
  // Over the log viewer when it asked: requests go to the main window,
  // but the message belongs in front of the window the user is in.
  HWND in_front = owner != nullptr ? ::GetLastActivePopup(owner) : nullptr;
  ShowMessageBox(in_front, text, MB_OK | MB_ICONWARNING);
}

// The window the user asked from: the log viewer while it is up, else
// `owner` itself, never one of the help windows.
HWND RequestingWindow(HWND owner) {
  if (owner == nullptr) return nullptr;
  HWND active = ::GetLastActivePopup(owner);
  char name[64] = {};
  if (active == nullptr || ::GetClassNameA(active, name, sizeof name) == 0 ||
      lstrcmpiA(name, kHelpWindowClass) == 0 || lstrcmpiA(name, kHelpPopupClass) == 0) {
    return owner;
  }
  return active;
}

}  // namespace

HelpSource ReadHelpSource(const std::string& path) {
  if (IsWinHelpFile(path)) return HelpSource{HelpFormat::kWinHelp, {}};
  std::optional<app::HelpFile> text = app::LoadHelpFile(path);
  // A file without a contents topic is not one of ours (nor anything else
  // that could be shown).
  if (!text || (text->contents.title.empty() && text->contents.paragraphs.empty()))
    return HelpSource{};
  return HelpSource{HelpFormat::kText, std::move(*text)};
}

HelpSource HelpChannel::Open(const std::string& file) const { return ReadHelpSource(file); }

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
  const HelpSource source = channel.Open(file);
  switch (source.format) {
    case HelpFormat::kWinHelp:
      channel.Send(owner, file, HELP_FINDER, 0);
      return;
    case HelpFormat::kText:
      ShowContentsWindow(RequestingWindow(owner), source.text);
      return;
    case HelpFormat::kNone:
      ShowUnusable(owner, file);
      return;
  }
}

void ShowHelpPopup(HelpChannel& channel, HWND owner, const std::string& file, HWND control) {
  const DWORD context = HelpContextOf(control);
  if (context == 0) return;
  const HelpSource source = channel.Open(file);
  if (source.format == HelpFormat::kNone) {
    ShowUnusable(owner, file);
    return;
  }
  RECT rect;
  if (!::GetWindowRect(control, &rect)) return;
  if (source.format == HelpFormat::kText) {
    const auto topic = source.text.topics.find(static_cast<int>(context));
    if (topic == source.text.topics.end()) return;
    ShowTopicPopup(::GetAncestor(control, GA_ROOT), topic->second, POINT{rect.left, rect.top});
    return;
  }
  const auto x = static_cast<WORD>(static_cast<short>(rect.left));
  const auto y = static_cast<WORD>(static_cast<short>(rect.top));
  channel.Send(owner, file, HELP_SETPOPUP_POS,
               static_cast<ULONG_PTR>(static_cast<DWORD>(MAKELONG(x, y))));
  channel.Send(owner, file, HELP_CONTEXTPOPUP, context);
}

}  // namespace sweepling::ui::win32
