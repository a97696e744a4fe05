#pragma once

// The escapes that keep a text the system gave (a path, a process's name, a
// reason) on one line and harmless on a terminal or in a caption: the
// preview's paths, the messages quoting them, the "Temp Folder:" caption and
// the refusal of a root that is no temporary folder.

#include <string>
#include <string_view>

#include "platform/conventions.h"

namespace sweepling::app {

// `path` with a backslash written as "\\", a newline as "\n", a tab as "\t"
// and every other control byte (below 0x20, and 0x7F) as "\xHH", so that it
// is one line, holds no tab, and can be recovered exactly. A `utf8` path
// has its C1 controls (U+0080 to U+009F), on which a terminal may act as on
// ESC, written "\xc2\xHH" too. Other bytes are kept as they are.
std::string EscapePath(std::string_view path, bool utf8 = platform::kNamesAreUtf8);
void AppendEscaped(std::string& out, std::string_view path, bool utf8 = platform::kNamesAreUtf8);

// Whether `text` holds a control character that EscapePath writes as an
// escape: a byte below 0x20, a 0x7F, or (with `utf8`) a C1 control.
bool HoldsControl(std::string_view text, bool utf8 = platform::kNamesAreUtf8);

// `text` as it is when it holds nothing EscapePath would escape but
// backslashes (a message quoting a Windows path keeps its separators), else
// EscapePath(text): one line, and nothing a terminal would act on.
std::string OneLineText(std::string_view text, bool utf8 = platform::kNamesAreUtf8);

// The temporary folder's path as the "Temp Folder:" caption shows it, on one
// line and whole: as it is when it holds no control character; otherwise
// written as the preview writes paths (EscapePath: "\\", "\n", "\t",
// "\xHH"), so that the window and `sweepling --dry-run` show the same text.
// With `utf8` (the path is UTF-8, as on Linux) the characters that UTF-8
// writes in more than one byte and that a caption would hide or break at, the
// C1 controls U+0080 to U+009F and the separators U+2028 and U+2029, count as
// control characters too and are written a byte at a time as "\xHH". Only
// the caption changes: the sequences clear the path itself.
std::string TempCaption(std::string_view path, bool utf8);

// What the silent clear (and the preview) write to standard error when the
// root is refused, with `problem` from platform::TempRootProblem; a problem
// with a control byte in it (a newline in the root) is escaped as a whole as
// EscapePath escapes paths, so that the message stays one line.
std::string RefusalMessage(const std::string& problem);

}  // namespace sweepling::app
