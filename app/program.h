#pragma once

// What both windows, the resource scripts, the help file and the tests say
// about the program, written once. The resource compiler includes this file
// too (it defines RC_INVOKED): everything it reads is a plain definition, and
// the C++ part is hidden from it.

#include "build_config.h"

#define SWEEPLING_PROGRAM_NAME "Sweepling"
// "Sweepling 1.0": the title on the "About" page.
#define SWEEPLING_TITLE SWEEPLING_PROGRAM_NAME " " SWEEPLING_VERSION_SHORT
// The log viewer's caption, and the help window's when the help file names
// no contents title.
#define SWEEPLING_LOG_CAPTION SWEEPLING_PROGRAM_NAME " Log"
#define SWEEPLING_HELP_CAPTION SWEEPLING_PROGRAM_NAME " Help"
// The copyright line without its "Copyright (c) " lead, whose sign each
// window writes in its own encoding (see app::kCopyrightUtf8).
#define SWEEPLING_COPYRIGHT_HOLDER "2026 Tarnix Software"

// Help context numbers, as the help file knows them: the main window's
// controls, then the log viewer's.
#define HELP_MAIN_CLEAR 1001
#define HELP_MAIN_LOG 1002
#define HELP_MAIN_EXIT 1003
#define HELP_MAIN_HELP 1004
#define HELP_MAIN_STARTUP 1005
#define HELP_MAIN_LOG_RESULTS 1006
#define HELP_MAIN_KEEP_RECENT 1007
#define HELP_MAIN_KEEP_HOURS 1008
#define HELP_MAIN_PROGRESS 1009
#define HELP_LOG_CLEAR 2001
#define HELP_LOG_OK 2002
#define HELP_LOG_CANCEL 2003
#define HELP_LOG_HELP 2004

#ifndef RC_INVOKED

#include <string>

#include "platform/translate.h"

namespace sweepling::app {

inline constexpr const char* kProgramName = SWEEPLING_PROGRAM_NAME;
inline constexpr const char* kTitle = SWEEPLING_TITLE;
inline constexpr const char* kLogCaption = SWEEPLING_LOG_CAPTION;
inline constexpr const char* kHelpCaption = SWEEPLING_HELP_CAPTION;
// "Copyright © 2026 Tarnix Software" in UTF-8, as both windows show it.
inline constexpr const char* kCopyrightUtf8 = "Copyright \xC2\xA9 " SWEEPLING_COPYRIGHT_HOLDER;
inline constexpr const char* kWebAddress = SWEEPLING_WEB_URL;
inline constexpr const char* kMailAddress = SWEEPLING_MAIL_ADDRESS;

// Every help context number a control carries; the shipped help file has a
// topic for each.
inline constexpr int kHelpContexts[] = {
    HELP_MAIN_CLEAR,    HELP_MAIN_LOG,         HELP_MAIN_EXIT,        HELP_MAIN_HELP,
    HELP_MAIN_STARTUP,  HELP_MAIN_LOG_RESULTS, HELP_MAIN_KEEP_RECENT, HELP_MAIN_KEEP_HOURS,
    HELP_MAIN_PROGRESS, HELP_LOG_CLEAR,        HELP_LOG_OK,           HELP_LOG_CANCEL,
    HELP_LOG_HELP,
};

// The windows' texts, in English, with the context each is translated in
// (platform/translate.h): both windows take them from here. A "&" marks the
// letter that is the control's mnemonic.
namespace text {
using platform::SourceText;
// The main window.
inline constexpr SourceText kTabClear = SWEEPLING_TR("Main", "Clear");
inline constexpr SourceText kStatistics = SWEEPLING_TR("Main", "Statistics:");
inline constexpr SourceText kTempFolder = SWEEPLING_TR("Main", "Temp Folder:");
inline constexpr SourceText kContains = SWEEPLING_TR("Main", "Contains:");
inline constexpr SourceText kDiskSpace = SWEEPLING_TR("Main", "Disk Space:");
inline constexpr SourceText kClear = SWEEPLING_TR("Main", "&Clear");
inline constexpr SourceText kStop = SWEEPLING_TR("Main", "&Stop");
inline constexpr SourceText kClearProgress = SWEEPLING_TR("Main", "Clear progress");
inline constexpr SourceText kTabOptions = SWEEPLING_TR("Main", "Options");
inline constexpr SourceText kStartup = SWEEPLING_TR("Main", "Startup:");
inline constexpr SourceText kRunAtStartup = SWEEPLING_TR("Main", "Run At Startup");
inline constexpr SourceText kActivityLog = SWEEPLING_TR("Main", "Activity Log:");
inline constexpr SourceText kLogResults = SWEEPLING_TR("Main", "Log Results");
inline constexpr SourceText kSafety = SWEEPLING_TR("Main", "Safety:");
inline constexpr SourceText kKeepRecent = SWEEPLING_TR("Main", "&Keep files changed in the last");
inline constexpr SourceText kHours = SWEEPLING_TR("Main", "hours");
inline constexpr SourceText kTabAbout = SWEEPLING_TR("Main", "About");
inline constexpr SourceText kWebSite = SWEEPLING_TR("Main", "Web Site:");
inline constexpr SourceText kMail = SWEEPLING_TR("Main", "E-Mail");
inline constexpr SourceText kViewLog = SWEEPLING_TR("Main", "View &Log");
inline constexpr SourceText kExit = SWEEPLING_TR("Main", "E&xit");
inline constexpr SourceText kHelp = SWEEPLING_TR("Main", "&Help");
// The faces the windows are drawn in, best first, separated by ";": a
// language whose script the classic faces lack names faces that have it.
inline constexpr SourceText kDialogFaces =
    SWEEPLING_TR("Font", "MS Sans Serif;Microsoft Sans Serif;Arial;Liberation Sans;Arimo");
// The log viewer.
inline constexpr SourceText kLogTitle = SWEEPLING_TR("Log", "Sweepling Log");
inline constexpr SourceText kLogList = SWEEPLING_TR("Log", "Activity log");
inline constexpr SourceText kDateTime = SWEEPLING_TR("Log", "Date/Time");
inline constexpr SourceText kDetails = SWEEPLING_TR("Log", "Details");
inline constexpr SourceText kClearLog = SWEEPLING_TR("Log", "Clear &Log");
inline constexpr SourceText kOk = SWEEPLING_TR("Log", "OK");
inline constexpr SourceText kCancel = SWEEPLING_TR("Log", "Cancel");
inline constexpr SourceText kLogHelp = SWEEPLING_TR("Log", "&Help");
// The help window, its pop-ups and its message.
inline constexpr SourceText kHelpTitle = SWEEPLING_TR("Help", "Sweepling Help");
inline constexpr SourceText kHelpMissing =
    SWEEPLING_TR("Help",
                 "The help file \"%1\" could not be found or read.\n\n"
                 "Sweepling looks for it beside the program and in ../share/sweepling/.");
// The Windows window's, where no help file it can show lies beside it.
inline constexpr SourceText kHelpUnusable =
    SWEEPLING_TR("Help",
                 "The help file \"%1\" is missing or is not a Windows help file.\n\n"
                 "Sweepling looks for it beside the program.");
inline constexpr SourceText kNoTopic =
    SWEEPLING_TR("Help", "The help file has no topic for this item (context %1).");
// The link from a topic back to the list of topics.
inline constexpr SourceText kHelpContents = SWEEPLING_TR("Help", "Contents");
// Messages.
inline constexpr SourceText kStoreProblem =
    SWEEPLING_TR("Messages", "The settings could not be stored in \"%1\": %2.");
inline constexpr SourceText kNoDisplay =
    SWEEPLING_TR("Messages",
                 "sweepling: there is no display to show the window on. To clear without a "
                 "window: sweepling /Clean; for the other switches: sweepling --help.");
inline constexpr SourceText kLogNotDeleted =
    SWEEPLING_TR("Messages", "The log \"%1\" could not be deleted: its lines are still in it.");
// What the error box says of an exception that carries no text.
inline constexpr SourceText kUnexpectedError =
    SWEEPLING_TR("Messages", "An unexpected error occurred.");
}  // namespace text

// The web address as the "About" page shows it: without its scheme and a
// trailing slash ("www.example.org/sweepling"). An address without
// "scheme://host" is shown as it is.
std::string WebCaption(const std::string& address);

// The host of the address alone, which the page shows when the whole caption
// does not fit; the caption itself for an address without a host.
std::string WebHost(const std::string& address);

// What the log viewers say when OK after "Clear Log" could not delete the
// log at `log_path`.
std::string LogNotDeletedText(const std::string& log_path);

}  // namespace sweepling::app

#endif  // RC_INVOKED
