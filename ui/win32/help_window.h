#pragma once

// Sweepling's own help viewer on Windows, for the help file in Sweepling's
// text format: no help compiler makes a WinHelp file in our build, so the
// program answers the help requests itself when that is what lies beside
// it. Both windows use "MS Sans Serif" 8 point, like the dialogs.
#include <windows.h>

#include <string>

#include "app/help_file.h"

namespace sweepling::ui::win32 {

// The window classes, and the child ids, that tests look for.
inline constexpr const char* kHelpWindowClass = "SweeplingHelpWindow";
inline constexpr const char* kHelpPopupClass = "SweeplingHelpPopup";
inline constexpr int kHelpTopicList = 100;   // the help window's list of topics
inline constexpr int kHelpTopicTitle = 101;  // the title in bold (both windows)
inline constexpr int kHelpTopicText = 102;   // the topic's paragraphs (both windows)

// The contents: a modeless, resizable window owned by `owner`, captioned
// with the contents topic's title, listing the contents topic and then
// every numbered topic; the selected one's title and text show beside the
// list. An open help window of this thread with the same owner is filled
// again and brought to the front instead of opening a second one. Closes
// on Esc or its close box. Returns the window, nullptr when it cannot be
// created.
HWND ShowContentsWindow(HWND owner, const app::HelpFile& file);

// A context pop-up: a borderless window owned by `owner` with `topic`'s
// title in bold above its text, its top-left corner at `at` in screen
// coordinates (moved in only as far as it takes to stay on the monitor).
// It closes on a click, any key, or when it loses the activation; an open
// pop-up of this thread is closed first. Returns the window, nullptr when
// it cannot be created.
HWND ShowTopicPopup(HWND owner, const app::HelpTopic& topic, POINT at);

// The paragraphs of `topic` as the windows show them, a blank line apart.
std::string TopicText(const app::HelpTopic& topic);

}  // namespace sweepling::ui::win32
