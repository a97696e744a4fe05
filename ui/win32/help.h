#pragma once

// Help requests of both windows. Windows answers them with WinHelp on the
// help file beside the executable: "&Help" opens the contents (HELP_FINDER),
// F1 and the caption's help button show a control's topic as a pop-up at the
// control's top-left corner (HELP_SETPOPUP_POS, then HELP_CONTEXTPOPUP).
#include <windows.h>

#include <string>

namespace sweepling::ui::win32 {

// The wire to the help system; tests put a recorder in its place.
class HelpChannel {
 public:
  virtual ~HelpChannel() = default;
  // Whether `file` can be handed to the help system at all.
  virtual bool Usable(const std::string& file) const;
  // One request: WinHelpA(owner, file, command, data).
  virtual void Send(HWND owner, const std::string& file, UINT command, ULONG_PTR data);
};

// The process's real channel.
HelpChannel& WinHelpChannel();

// True when `path` is a WinHelp file: it exists and starts with the WinHelp
// signature. The help file of the Linux build, in Sweepling's own text
// format, is not one.
bool IsWinHelpFile(const std::string& path);

// The help context of `control`: its own number, else that of the nearest
// enclosing window up to its top-level window; 0 when none has one.
DWORD HelpContextOf(HWND control);

// "&Help": the file's contents. A missing or unusable file gets a message
// box owned by `owner` instead of silence.
void ShowHelpContents(HelpChannel& channel, HWND owner, const std::string& file);

// F1 or the caption's help button on `control`: nothing when it has no help
// context; otherwise the pop-up of its topic at its top-left corner in
// screen coordinates, addressed to `owner`.
void ShowHelpPopup(HelpChannel& channel, HWND owner, const std::string& file, HWND control);

}  // namespace sweepling::ui::win32
