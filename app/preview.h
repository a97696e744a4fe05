#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "engine/clear.h"
#include "engine/decision.h"
#include "platform/locale.h"

namespace sweepling::app {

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
