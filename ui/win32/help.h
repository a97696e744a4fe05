#pragma once

// Help requests of both windows, answered from the help file beside the
// executable: "&Help" opens the contents, F1 and the caption's help button
// show a control's topic as a pop-up at the control's top-left corner. A
// WinHelp file goes to WinHelp (HELP_FINDER; HELP_SETPOPUP_POS, then
// HELP_CONTEXTPOPUP). The file the build ships is in Sweepling's own text
// format, which no WinHelp reads: the program shows that one itself.
#include <windows.h>

#include <string>

#include "app/help_file.h"

namespace sweepling::ui::win32 {

// What lies at the help file's place.
enum class HelpFormat {
  kWinHelp,  // a WinHelp file: the requests go to WinHelp
  kText,     // Sweepling's text format with a contents topic: shown natively
  kNone,     // missing, unreadable, or neither: the user is told so
};

struct HelpSource {
  HelpFormat format = HelpFormat::kNone;
  app::HelpFile text;  // the parsed file, for kText only
};

// Reads `path` and decides which kind of help file it is.
HelpSource ReadHelpSource(const std::string& path);

// The wire to the help system; tests put a recorder in its place.
class HelpChannel {
 public:
  virtual ~HelpChannel() = default;
  // Which kind of help file `file` is: ReadHelpSource(file).
  virtual HelpSource Open(const std::string& file) const;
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

// "&Help": the file's contents, through WinHelp addressed to `owner`, or in
// Sweepling's help window owned by the window the user is in (`owner` or
// its active pop-up, such as the log viewer). A missing or unusable file
// gets a message box instead of silence.
void ShowHelpContents(HelpChannel& channel, HWND owner, const std::string& file);

// F1 or the caption's help button on `control`: nothing when it has no help
// context; otherwise the pop-up of its topic at its top-left corner in
// screen coordinates, through WinHelp addressed to `owner`, or as
// Sweepling's pop-up owned by the control's top-level window (nothing when
// the text file has no such topic).
void ShowHelpPopup(HelpChannel& channel, HWND owner, const std::string& file, HWND control);

}  // namespace sweepling::ui::win32
