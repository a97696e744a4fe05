#include "app/preview.h"

#include <algorithm>
#include <charconv>
#include <mutex>
#include <ostream>
#include <unordered_map>

#include "app/silent.h"
#include "engine/stats.h"
#include "platform/in_use.h"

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

// Writes every outcome as one line as soon as it comes. The walk's threads
// call at once: each line is made on the caller's thread and only its
// writing is taken in turn, whole, so that lines never mix.
class LinePrinter final : public OutcomeSink {
 public:
  explicit LinePrinter(std::ostream& out) : out_(out) {}

  void Report(const EntryOutcome& outcome) override {
    std::string line;
    line.reserve(outcome.path.size() + 48);
    AppendOutcomeLine(line, outcome, HolderName(outcome));
    line.push_back('\n');
    const std::lock_guard<std::mutex> guard(write_lock_);
    out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  }

 private:
  // Asked once per process: the same holder often holds many entries.
  std::string HolderName(const EntryOutcome& outcome) {
    if (outcome.reason != KeepReason::kInUse || outcome.holder == 0) return {};
    const std::lock_guard<std::mutex> guard(names_lock_);
    auto [at, added] = names_.try_emplace(outcome.holder);
    if (added) at->second = platform::ProcessName(outcome.holder);
    return at->second;
  }

  std::ostream& out_;
  std::mutex write_lock_;
  std::mutex names_lock_;
  std::unordered_map<std::uint32_t, std::string> names_;
};

}  // namespace

std::string EscapePath(std::string_view path) {
  std::string out;
  out.reserve(path.size());
  AppendEscaped(out, path);
  return out;
}

void AppendEscaped(std::string& out, std::string_view path) {
  static constexpr char kHex[] = "0123456789abcdef";
  const auto plain = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c != '\\' && byte >= 0x20 && byte != 0x7f;
  };
  // Most paths need nothing: they go in one piece.
  const std::size_t first =
      static_cast<std::size_t>(std::find_if_not(path.begin(), path.end(), plain) - path.begin());
  out.append(path.substr(0, first));
  for (const char c : path.substr(first)) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      out += "\\x";
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 15]);
    } else {
      out.push_back(c);
    }
  }
}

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

std::string SummaryLine(const ClearTotals& totals, const platform::LocaleSeparators& seps) {
  return "A clear would reclaim " + SpaceText(totals.reclaimed, seps) + ", deleting " +
         std::to_string(totals.deleted) + (totals.deleted == 1 ? " entry" : " entries") +
         " and keeping " + std::to_string(totals.kept) + ".";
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
  const ClearTotals totals = PreviewClear(root, in_use, options, printer);
  out << SummaryLine(totals, seps) << '\n';
  out.flush();
  return 0;
}

}  // namespace sweepling::app
