#include "app/shell.h"

#include <chrono>
#include <system_error>

#include "app/command_line.h"
#include "app/program.h"
#include "app/text_escapes.h"
#include "engine/environment.h"
#include "engine/format.h"
#include "platform/ascii.h"
#include "platform/registry.h"
#include "platform/system.h"
#include "settings/global.h"

namespace sweepling::app {

namespace {

// Counts the files that a clear off the window's thread meets, for Poll to
// show on the window's thread.
class MetCounter final : public ProgressSink {
 public:
  explicit MetCounter(std::atomic<std::uint64_t>& met) : met_(met) {}
  void Advance() override { met_.fetch_add(1, std::memory_order_relaxed); }
  void Reset() override {}

 private:
  std::atomic<std::uint64_t>& met_;
};

}  // namespace

std::string ClearResultText(const ClearTotals& totals, const platform::LocaleSeparators& seps) {
  if (!totals.refusal.empty()) return {};
  const std::string space = SpaceText(totals.reclaimed, seps);
  // What a stopped clear did not reach is in no count: only the bytes tell.
  if (totals.stopped) {
    return platform::Tr(SWEEPLING_TR("Result", "Reclaimed %1 before the clear was stopped"),
                        {space});
  }
  if (totals.kept == 0) return platform::Tr(SWEEPLING_TR("Result", "Reclaimed %1"), {space});
  const bool one = totals.kept == 1;
  const std::string kept = FormatCount(totals.kept, seps);
  // The commonest reason of their own; the folders kept only for what they
  // hold count for none.
  struct Reason {
    KeepReason reason;
    platform::SourceText one;
    platform::SourceText many;
  };
  static constexpr Reason kReasons[] = {
      {KeepReason::kInUse, SWEEPLING_TR("Result", "in use"),
       SWEEPLING_TR3("Result", "in use", "more than one")},
      {KeepReason::kRecent, SWEEPLING_TR("Result", "recent"),
       SWEEPLING_TR3("Result", "recent", "more than one")},
      {KeepReason::kCannotDelete, SWEEPLING_TR("Result", "cannot be deleted"),
       SWEEPLING_TR3("Result", "cannot be deleted", "more than one")},
      {KeepReason::kOtherUser, SWEEPLING_TR("Result", "owned by another user"),
       SWEEPLING_TR("Result", "owned by other users")},
      {KeepReason::kMountPoint, SWEEPLING_TR("Result", "a mount point"),
       SWEEPLING_TR("Result", "mount points")},
      {KeepReason::kOwnFile, SWEEPLING_TR("Result", "one of Sweepling's own files"),
       SWEEPLING_TR("Result", "Sweepling's own files")},
  };
  const auto count = [&](const Reason& r) {
    return totals.kept_because[static_cast<std::size_t>(r.reason)];
  };
  const Reason* commonest = &kReasons[0];
  for (const Reason& reason : kReasons) {
    if (count(reason) > count(*commonest)) commonest = &reason;
  }
  if (count(*commonest) == 0) {
    return platform::Tr(SWEEPLING_TR_N("Result", "Reclaimed %1; %2 entries stayed")
                            .WhenOne("Reclaimed %1; %2 entry stayed"),
                        totals.kept, {space, kept});
  }
  if (one) {
    return platform::Tr(SWEEPLING_TR_N("Result", "Reclaimed %1; %2 entry stayed: %3"), totals.kept,
                        {space, kept, platform::Tr(commonest->one)});
  }
  return platform::Tr(SWEEPLING_TR_N("Result", "Reclaimed %1; %2 entries stayed, most of them %3"),
                      totals.kept, {space, kept, platform::Tr(commonest->many)});
}

bool RescanThrottle::Take(Clock::time_point now) {
  if (last_.has_value() && now - *last_ < kInterval) return false;
  last_ = now;
  return true;
}

std::string StoreProblem(const std::string& where, const std::string& reason) {
  // Windows words its reasons as sentences; the message ends in one stop.
  const std::string_view why = platform::TrimRight(reason, ".");
  return OneLineText(platform::Tr(text::kStoreProblem, {where, std::string(why)}));
}

MainShell::MainShell(MainControls& controls, const ShellServices& services)
    : controls_(controls), services_(services), seps_(platform::ReadLocaleSeparators()) {}

void MainShell::Start() {
  LoadSettingsAndFolder();
  std::optional<FolderStats> scanned;
  if (services_.start_scan != nullptr) {
    scanned = services_.start_scan->Take(controls_.TempText(), seps_);
  }
  Show(scanned ? *scanned : RefreshStats(controls_.TempText(), seps_));
  if (services_.log.LogFileExists()) controls_.SetLogEnabled(true);
}

ClearOptions MainShell::OptionsNow() const {
  ClearOptions options;
  const Options shown = controls_.ShownOptions();
  options.keep_recent = shown.keep_recent;
  options.keep_hours = shown.keep_hours;
  options.own_files = ProgramOwnFiles();
  options.now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  return options;
}

ClearTotals MainShell::Clear() {
  const ClearTotals result = ClearAndLog();
  std::optional<FolderStats> stats;
  if (result.refusal.empty()) stats = RefreshStats(controls_.TempText(), seps_);
  Cleared(result, stats);
  return result;
}

ClearTotals MainShell::SilentClear() {
  LoadSettingsAndFolder();
  return ClearAndLog();
}

void MainShell::LoadSettingsAndFolder() {
  {
    // The start's settings reads share one read of the settings store, and
    // a start that finds it as an earlier one left it reads none.
    const platform::RegSession settings_reads(kKeySweepling);
    services_.settings.FirstRun();
    controls_.ShowOptions(services_.settings.LoadOptions());
  }
  controls_.SetTempText(TempFolder());
}

ClearTotals MainShell::ClearAndLog() {
  const ClearTotals result =
      TryClearFolder(controls_.TempText(), controls_.Progress(), OptionsNow());
  Log(result);
  return result;
}

void MainShell::Log(const ClearTotals& result) {
  // A refused root was not cleared, so nothing is logged ("Reclaimed 0
  // Bytes (Files In Use)" would say that files in use stayed).
  if (result.refusal.empty() && controls_.ShownOptions().log_results) {
    services_.log.AppendLogLine(result.reclaimed, result.kept > 0, seps_);
    if (services_.log.LogFileExists()) controls_.SetLogEnabled(true);
  }
}

void MainShell::Cleared(const ClearTotals& result, const std::optional<FolderStats>& stats) {
  if (!result.refusal.empty()) {
    // What a refused root reads as at start, whatever the folder is by now.
    FolderStats refused;
    refused.contents_text = ContentsText(0, 0, seps_);
    refused.space_text = SpaceText(0, seps_);
    refused.refusal = result.refusal;
    Show(refused);
    return;
  }
  if (stats) Show(*stats);
  controls_.SetResultText(ClearResultText(result, seps_));
}

void MainShell::BeginClear() {
  if (clearing_) return;
  clearing_ = true;
  stop_ = false;
  controls_.SetResultText({});
  controls_.SetClearRunning(true);
  if (job_.valid()) {
    clear_waiting_ = true;  // for the scan that runs; Poll starts the clear
    return;
  }
  StartClearJob();
}

void MainShell::StartClearJob() {
  clear_waiting_ = false;
  met_ = 0;
  ClearOptions options = OptionsNow();
  options.stop = &stop_;
  try {
    job_ =
        std::async(std::launch::async, [this, root = controls_.TempText(), options, seps = seps_] {
          MetCounter counter(met_);
          Job job;
          job.clear = TryClearFolder(root, counter, options);
          if (job.clear->refusal.empty() && !no_refresh_) job.stats = RefreshStats(root, seps);
          return job;
        });
  } catch (const std::system_error&) {
    // No thread to be had: the clear runs here, as the silent one does.
    clearing_ = false;
    controls_.SetClearRunning(false);
    Clear();
  }
}

void MainShell::StopClear() {
  if (!clearing_) return;
  if (clear_waiting_) {
    // It never started: nothing to show or log.
    clear_waiting_ = false;
    clearing_ = false;
    controls_.SetClearRunning(false);
    return;
  }
  stop_ = true;
}

void MainShell::ClearOrStop() {
  if (clearing_) {
    StopClear();
  } else {
    BeginClear();
  }
}

bool MainShell::BeginRescan(RescanThrottle::Clock::time_point now) {
  if (Busy() || !rescans_.Take(now)) return false;
  try {
    job_ = std::async(std::launch::async, [root = controls_.TempText(), seps = seps_] {
      Job job;
      job.stats = RefreshStats(root, seps);
      return job;
    });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void MainShell::Poll() {
  if (clearing_ && !clear_waiting_) controls_.ShowProgress(met_.load(std::memory_order_relaxed));
  if (job_.valid() && job_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
    Apply(TakeJob());
  }
}

MainShell::Job MainShell::TakeJob() {
  try {
    return job_.get();
  } catch (...) {
    // A clear that failed ends as one that finished: the window answers
    // again and shows the error.
    if (clearing_ && !clear_waiting_) {
      clearing_ = false;
      controls_.Progress().Reset();
      controls_.SetClearRunning(false);
    }
    throw;
  }
}

void MainShell::Apply(Job job) {
  if (job.clear) {
    clearing_ = false;
    controls_.Progress().Reset();
    controls_.SetClearRunning(false);
    Log(*job.clear);
    Cleared(*job.clear, job.stats);
    return;
  }
  if (job.stats) Show(*job.stats);
  if (clear_waiting_) StartClearJob();
}

void MainShell::StopAndWait() {
  StopClear();
  no_refresh_ = true;
  if (job_.valid()) {
    job_.wait();
    Apply(TakeJob());
  }
  no_refresh_ = false;
}

MainShell::~MainShell() {
  if (job_.valid()) {
    stop_ = true;
    no_refresh_ = true;
    job_.wait();
  }
}

void MainShell::Close() {
  services_.settings.StoreOptions(controls_.ShownOptions(), controls_.StartupUntickedByUser());
  if (const std::string problem = services_.settings.TakeStoreProblem(); !problem.empty())
    controls_.ShowStoreProblem(problem);
}

void MainShell::LogViewerClosed() {
  if (!services_.log.LogFileExists()) controls_.SetLogEnabled(false);
}

void MainShell::Refresh() { Show(RefreshStats(controls_.TempText(), seps_)); }

void MainShell::Show(const FolderStats& stats) {
  controls_.SetTempProblem(stats.refusal);
  controls_.SetContentsText(stats.contents_text);
  controls_.SetSpaceText(stats.space_text);
  controls_.SetProgressMax(stats.files);
  controls_.SetResultText({});
  // Anything at all, files or folders: the clear would delete it (an empty
  // file, an empty folder) even where it frees no byte.
  controls_.SetClearEnabled(stats.files > 0 || stats.folders > 0);
}

StartScan::StartScan() : root_(TempFolder()), seps_(platform::ReadLocaleSeparators()) {
  // On one processor the scan would only take turns with the toolkit's
  // start, and measured slower that way; the start then scans, as before.
  if (platform::UsableProcessors() < 2) return;
  try {
    scan_ = std::async(std::launch::async, [this] { return RefreshStats(root_, seps_); });
  } catch (const std::system_error&) {
    // No thread to be had: the start scans, as without a start scan.
  }
}

StartScan::~StartScan() {
  if (scan_.valid()) scan_.wait();
}

std::optional<FolderStats> StartScan::Take(const std::string& root,
                                           const platform::LocaleSeparators& seps) {
  if (!scan_.valid() || root != root_ || seps != seps_) return std::nullopt;
  return scan_.get();
}

void MainShell::ReadSeparators() { seps_ = platform::ReadLocaleSeparators(); }

}  // namespace sweepling::app
