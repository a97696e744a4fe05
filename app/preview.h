#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/clear.h"
#include "engine/decision.h"
#include "platform/conventions.h"
#include "platform/system.h"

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

// The reason column for `outcome`: "-" for an entry that goes; "in use by
// process 42 (name)", "recent", "mount point", "holds entries that stay",
// "cannot be deleted: <the system's reason>" for one that stays. `holder_name` is the
// holder's name, when known.
std::string ReasonText(const EntryOutcome& outcome, std::string_view holder_name);

// One preview line, without its line end, fields separated by tabs:
// delete|keep, file|folder|link|socket|other, size in bytes, reason, path.
std::string OutcomeLine(const EntryOutcome& outcome, std::string_view holder_name);
void AppendOutcomeLine(std::string& line, const EntryOutcome& outcome,
                       std::string_view holder_name);

// How many entries stayed for each reason, as the summaries give them: " (3
// in use, 1 recent, 2 holding entries that stay)", in that order of the
// reasons with a count; empty when none stayed.
std::string KeptReasonsText(const ClearTotals& totals, const platform::LocaleSeparators& seps);

// "1 entry", "1,536 entries".
std::string EntriesText(std::uint64_t count, const platform::LocaleSeparators& seps);

// The preview's summary: the bytes in the window's words and the counts,
// "A clear would reclaim 1.50 KB (1,536 bytes), deleting 1 entry and keeping
// 2 (1 in use, 1 holding entries that stay)."
std::string SummaryLine(const ClearTotals& totals, const platform::LocaleSeparators& seps);

// The preview of a clear of `root` with `options`: one line per entry on
// `out`, then the summary line on `errors`, so that `out` holds nothing but
// the entries' lines. The lines come in the same order for a folder that has
// not changed: the folders are walked one at a time in the order the system
// lists them, each file's line written as it is decided (no listing is held
// beyond the folder being read), and the folders' lines follow. Returns 0;
// 1, with the same message as the silent clear on `errors` and nothing
// written to `out`, when the root is no temporary folder.
int RunPreview(const std::string& root, const ClearOptions& options, std::ostream& out,
               std::ostream& errors);

}  // namespace sweepling::app
