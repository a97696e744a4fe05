#include "app/preview.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <ostream>
#include <thread>
#include <unordered_map>

#include "app/text_escapes.h"
#include "engine/format.h"
#include "engine/stats.h"
#include "platform/in_use.h"
#include "platform/system.h"
#include "platform/temp_root.h"
#include "platform/translate.h"

namespace sweepling::app {

namespace {

const char* TypeWord(platform::EntryType type) {
  switch (type) {
    case platform::EntryType::kFile:
      return "file";
    case platform::EntryType::kFolder:
      return "folder";
    case platform::EntryType::kLink:
      return "link";
    case platform::EntryType::kSocket:
      return "socket";
    case platform::EntryType::kOther:
      break;
  }
  return "other";
}

// Writes every outcome as one line, gathered in one buffer and written out
// a buffer at a time. The walk tells the lines in their order, one call at a
// time (from whichever of its threads has the next ones).
class LinePrinter final : public OutcomeSink {
 public:
  explicit LinePrinter(std::ostream& out) : out_(out) {}
  LinePrinter(const LinePrinter&) = delete;
  LinePrinter& operator=(const LinePrinter&) = delete;

  void Report(const EntryOutcome& reported) override {
    const EntryOutcome outcome = WithHolder(reported);
    const std::string holder = HolderName(outcome);
    const std::lock_guard<std::mutex> guard(write_lock_);
    AppendOutcomeLine(lines_, outcome, holder);
    lines_.push_back('\n');
    if (lines_.size() >= kFlushAt) WriteOut();
  }

  void FilesDecided() override { Flush(); }

  // How many of the files the system refused to delete it said are held
  // by another program: the summary counts them as in use, as their lines
  // say.
  std::uint64_t NamedHolders() const { return named_holders_.load(std::memory_order_relaxed); }

  // Writes out what the buffer holds.
  void Flush() {
    const std::lock_guard<std::mutex> guard(write_lock_);
    WriteOut();
  }

 private:
  static constexpr std::size_t kFlushAt = 32 * 1024;

  void WriteOut() {
    if (lines_.empty()) return;
    out_.write(lines_.data(), static_cast<std::streamsize>(lines_.size()));
    lines_.clear();
  }

  // A file the system refused to delete because another program holds it
  // (Windows, which keeps no snapshot of the holders) is "in use" by the
  // process the system names, when it can name one; asked once per file.
  EntryOutcome WithHolder(const EntryOutcome& outcome) {
    if (outcome.reason != KeepReason::kCannotDelete || outcome.type == platform::EntryType::kFolder)
      return outcome;
    const std::uint32_t holder = platform::AskFileHolder(std::string(outcome.path), outcome.error);
    if (holder == 0) return outcome;
    named_holders_.fetch_add(1, std::memory_order_relaxed);
    EntryOutcome held = outcome;
    held.reason = KeepReason::kInUse;
    held.holder = holder;
    held.error = 0;
    return held;
  }

  // Asked once per process: the same holder often holds many entries.
  std::string HolderName(const EntryOutcome& outcome) {
    if (outcome.reason != KeepReason::kInUse || outcome.holder == 0) return {};
    const std::lock_guard<std::mutex> guard(names_lock_);
    auto [at, added] = names_.try_emplace(outcome.holder);
    if (added) at->second = platform::ProcessName(outcome.holder);
    return at->second;
  }

  std::ostream& out_;
  std::atomic<std::uint64_t> named_holders_{0};
  std::mutex write_lock_;
  std::string lines_;  // under write_lock_
  std::mutex names_lock_;
  std::unordered_map<std::uint32_t, std::string> names_;
};

}  // namespace

std::string ReasonText(const EntryOutcome& outcome, std::string_view holder_name) {
  switch (outcome.reason) {
    case KeepReason::kNone:
      return "-";
    case KeepReason::kInUse: {
      if (outcome.holder == 0) return "in use";
      std::string text = "in use by process " + std::to_string(outcome.holder);
      if (!holder_name.empty()) text.append(" (").append(EscapePath(holder_name)).append(")");
      return text;
    }
    case KeepReason::kMountPoint:
      return "mount point";
    case KeepReason::kHoldsKept:
      return "holds entries that stay";
    case KeepReason::kCannotDelete:
      return "cannot be deleted: " + EscapePath(platform::SystemErrorText(outcome.error));
    case KeepReason::kRecent:
      return "recent";
    case KeepReason::kOtherUser:
      return "owned by another user";
    case KeepReason::kOwnFile:
      return "Sweepling's own file";
  }
  return "-";
}

void AppendOutcomeLine(std::string& line, const EntryOutcome& outcome,
                       std::string_view holder_name) {
  line.append(outcome.deleted() ? "delete\t" : "keep\t");
  line.append(TypeWord(outcome.type)).push_back('\t');
  char digits[24];
  const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, outcome.size);
  line.append(digits, end).push_back('\t');
  if (outcome.deleted()) {
    line.push_back('-');
  } else {
    line.append(ReasonText(outcome, holder_name));
  }
  line.push_back('\t');
  AppendEscaped(line, outcome.path);
}

std::string OutcomeLine(const EntryOutcome& outcome, std::string_view holder_name) {
  std::string line;
  AppendOutcomeLine(line, outcome, holder_name);
  return line;
}

std::string EntriesText(std::uint64_t count, const platform::LocaleSeparators& seps) {
  return platform::Tr(SWEEPLING_TR_N("Summary", "%1 entries").WhenOne("%1 entry"), count,
                      {FormatCount(count, seps)});
}

std::string KeptReasonsText(const ClearTotals& totals, const platform::LocaleSeparators& seps) {
  // Each count with its reason.
  struct Words {
    KeepReason reason;
    platform::CountText text;
  };
  static constexpr Words kWords[] = {
      {KeepReason::kInUse, SWEEPLING_TR_N("Summary", "%1 in use")},
      {KeepReason::kRecent, SWEEPLING_TR_N("Summary", "%1 recent")},
      {KeepReason::kOtherUser,
       SWEEPLING_TR_N("Summary", "%1 owned by other users").WhenOne("%1 owned by another user")},
      {KeepReason::kOwnFile, SWEEPLING_TR_N("Summary", "%1 of Sweepling's own files")},
      {KeepReason::kMountPoint,
       SWEEPLING_TR_N("Summary", "%1 mount points").WhenOne("%1 mount point")},
      {KeepReason::kCannotDelete, SWEEPLING_TR_N("Summary", "%1 that cannot be deleted")},
      {KeepReason::kHoldsKept, SWEEPLING_TR_N("Summary", "%1 holding entries that stay")},
  };
  std::string text;
  for (const Words& words : kWords) {
    const std::uint64_t n = totals.kept_because[static_cast<std::size_t>(words.reason)];
    if (n == 0) continue;
    if (!text.empty()) text += platform::Tr(SWEEPLING_TR("Summary", ", "));
    text += platform::Tr(words.text, n, {FormatCount(n, seps)});
  }
  if (text.empty()) return text;
  return platform::Tr(SWEEPLING_TR("Summary", " (%1)"), {text});
}

std::string SummaryLine(const ClearTotals& totals, const platform::LocaleSeparators& seps) {
  // Its form is the count it keeps: what it deletes is a count with its
  // own word.
  return platform::Tr(
      SWEEPLING_TR_N("Summary", "A clear would reclaim %1, deleting %2 and keeping %3%4."),
      totals.kept,
      {SpaceText(totals.reclaimed, seps), EntriesText(totals.deleted, seps),
       FormatCount(totals.kept, seps), KeptReasonsText(totals, seps)});
}

int RunPreview(const std::string& root, const ClearOptions& options, std::ostream& out,
               std::ostream& errors) {
  if (const std::string problem = platform::TempRootProblem(root); !problem.empty()) {
    errors << RefusalMessage(problem);
    return 1;
  }
  const platform::LocaleSeparators seps = platform::ReadLocaleSeparators();
  // Taken before anything under the root is opened, as the clear takes it.
  const platform::InUseSnapshot in_use = platform::InUseSnapshot::Take(root);
  LinePrinter printer(out);
  // On the clear's threads; the lines come in an order that the system's
  // listings fix, never that of threads racing.
  ClearTotals totals = PreviewClear(root, in_use, options, printer);
  printer.Flush();
  const std::uint64_t held = printer.NamedHolders();
  totals.kept_because[static_cast<std::size_t>(KeepReason::kCannotDelete)] -= held;
  totals.kept_because[static_cast<std::size_t>(KeepReason::kInUse)] += held;
  // Judged again as the walk opened it: a link switched to a refused folder
  // since the look above is refused, not previewed as an empty folder.
  if (!totals.refusal.empty()) {
    errors << RefusalMessage(totals.refusal);
    return 1;
  }
  out.flush();
  errors << SummaryLine(totals, seps) << '\n';
  return 0;
}

}  // namespace sweepling::app
