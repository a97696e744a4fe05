#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <string_view>

#include "engine/clear.h"
#include "engine/stats.h"
#include "platform/locale.h"
#include "settings/options.h"

namespace sweepling::app {

// The main window's controls as the start, clear and close sequences see
// them. TDlgMain implements it with widgets, the silent mode with plain
// values, so the sequences never depend on a window toolkit.
class MainControls {
 public:
  virtual ~MainControls() = default;

  // LblTempData: the root of every scan and clear.
  virtual std::string TempText() const = 0;
  virtual void SetTempText(const std::string& text) = 0;
  virtual void SetContentsText(const std::string& text) = 0;  // LblContentsData
  virtual void SetSpaceText(const std::string& text) = 0;     // LblSpaceData
  // Why the folder is refused and reads as empty, shown as the tip of
  // LblTempData; empty: it is not refused (no tip of that kind).
  virtual void SetTempProblem(const std::string& /*problem*/) {}

  // ProgressBar: the maximum is the last scan's file count; the sink is what
  // a clear advances. Advances past the maximum leave the bar at it.
  virtual void SetProgressMax(std::int64_t files) = 0;
  virtual ProgressSink& Progress() = 0;

  // BtnClear: enabled while the folder holds any entry, files or folders.
  virtual void SetClearEnabled(bool enabled) = 0;
  virtual bool IsClearEnabled() const = 0;

  // LblResult, on the "Clear" page under the bar: what the last clear did
  // (ClearResultText), until the next clear or scan; empty: nothing. Where
  // the folder is refused the window shows the refusal there in its place.
  virtual void SetResultText(const std::string& /*text*/) {}
  // While a clear runs off the window's thread: "&Clear" reads "&Stop" (Esc
  // does the same), and the other buttons and the tabs are disabled; false
  // puts them back as they were.
  virtual void SetClearRunning(bool /*running*/) {}
  // The files a running clear has met so far, for the bar.
  virtual void ShowProgress(std::uint64_t /*met*/) {}

  // The Options page: ChkStartup, ChkLog, ChkKeepRecent and SpnKeepHours,
  // which brings the hours into kMinKeepHours to kMaxKeepHours. The log
  // viewer's size is no control of the page: it is shown and given as
  // zeros.
  virtual Options ShownOptions() const = 0;
  virtual void ShowOptions(const Options& options) = 0;
  // Whether the user took ChkStartup's tick away in this session (a click
  // or key that left it unticked), which the close then honours even for an
  // entry that another copy wrote.
  virtual bool StartupUntickedByUser() const { return false; }

  // BtnLog, which follows the log file's existence.
  virtual void SetLogEnabled(bool enabled) = 0;
  virtual bool IsLogEnabled() const = 0;

  // At close, when a setting could not be stored: `message` (StoreProblem's
  // text) in a message box.
  virtual void ShowStoreProblem(const std::string& /*message*/) {}
};

// Where the settings store plugs into the sequences. The defaults do
// nothing, which is how the program runs without a settings store: the
// options start as Options{} (the boxes unticked) and closing stores
// nothing.
class SettingsHooks {
 public:
  virtual ~SettingsHooks() = default;
  // At start, first: creates the program's keys when they are missing.
  virtual void FirstRun() {}
  // At start, next: the options as stored, "Run At Startup" ticked when the
  // start-up entry is ours; removes nothing.
  virtual Options LoadOptions() { return {}; }
  // The close sequence: version, start-up entry and the options as the
  // window shows them; `startup_unticked_by_user` as
  // MainControls::StartupUntickedByUser.
  virtual void StoreOptions(const Options& /*options*/, bool /*startup_unticked_by_user*/) {}
  // The log viewer's size as the user left it ("Log Width", "Log Height"),
  // read as it opens and stored as it closes; zeros: none.
  virtual ViewerSize LoadLogViewerSize() { return {}; }
  virtual void StoreLogViewerSize(ViewerSize /*size*/) {}
  // The first setting that could not be stored since the last call (at start
  // or at close), as StoreProblem words it; empty when all were stored.
  virtual std::string TakeStoreProblem() { return {}; }
};

// What is said when a setting could not be stored in `where` for `reason`,
// on one line however the two read (a path with a newline in it is written
// as the preview writes paths), without a line end.
std::string StoreProblem(const std::string& where, const std::string& reason);

// Where the activity log plugs in. The defaults: no log file, lines lost.
class LogHooks {
 public:
  virtual ~LogHooks() = default;
  // LogFileName: the file the log viewer shows and deletes.
  virtual std::string LogFileName() const { return {}; }
  // Whether LogFileName exists as a file.
  virtual bool LogFileExists() { return false; }
  // After a clear with "Log Results" ticked, one line for the bytes
  // reclaimed and whether any entry stayed; failures lose the line silently.
  virtual void AppendLogLine(double /*reclaimed*/, bool /*kept_any*/,
                             const platform::LocaleSeparators& /*seps*/) {}
};

// The temporary folder's statistics, scanned on threads of their own from
// construction on, so that the scan runs while the window toolkit starts
// rather than after it. The start sequence takes the result where it would
// otherwise scan. Destruction waits for the scan.
class StartScan {
 public:
  // Scans TempFolder() with the user's separators, where the process may run
  // on more than one processor; with one, it scans nothing and Take gives
  // nullopt.
  StartScan();
  StartScan(const StartScan&) = delete;
  StartScan& operator=(const StartScan&) = delete;
  ~StartScan();

  // Waits for the scan and gives its result, or rethrows what it threw, if
  // it read `root` with `seps` and has not been taken yet; nullopt
  // otherwise, and for every call after the first.
  std::optional<FolderStats> Take(const std::string& root, const platform::LocaleSeparators& seps);

 private:
  std::string root_;
  platform::LocaleSeparators seps_;
  std::future<FolderStats> scan_;
};

struct ShellServices {
  SettingsHooks& settings;
  LogHooks& log;
  // Where the start takes its statistics from; null: the start scans.
  StartScan* start_scan = nullptr;
};

// What the "Clear" page says after a clear: "Reclaimed 1.50 KB (1,536
// bytes)", with how many entries stayed and the commonest reason when any
// did ("; 3 entries stayed, most of them in use"), or the bytes removed
// before a stop. Empty for a refused root (the refusal is shown instead).
std::string ClearResultText(const ClearTotals& totals, const platform::LocaleSeparators& seps);

// Rescans (F5, the window brought back to the front) at most once a second.
class RescanThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kInterval{1000};
  // Whether a rescan at `now` may start; true also notes it as started.
  bool Take(Clock::time_point now);

 private:
  std::optional<Clock::time_point> last_;
};

// The start, clear and close sequences of the main window, over any
// implementation of its controls. Holds the locale separators the numbers
// are shown with.
class MainShell {
 public:
  MainShell(MainControls& controls, const ShellServices& services);
  MainShell(const MainShell&) = delete;
  MainShell& operator=(const MainShell&) = delete;

  // The start sequence: the settings, the temporary folder, the statistics
  // (the services' start scan, where it read that folder) and "View &Log".
  // Finding the help file before it and showing the window (or clearing
  // silently) after it belong to whoever owns the controls.
  void Start();

  // The clear sequence; returns the bytes reclaimed. A root that the clear
  // refuses when it opens it (a link switched since the last scan, say) is
  // shown as the start shows a refused root, and no line is logged; the
  // result then says why.
  ClearTotals Clear();

  // The clear sequence off the calling thread, for a window that keeps
  // answering: shows the controls as running (SetClearRunning) and starts
  // the clear and the scan after it on a thread of their own; Poll carries
  // them on. Where a scan is still running, the clear starts when it ends.
  // Does nothing while a clear runs or waits.
  void BeginClear();
  // Asks the clear to stop after the files in hand (one that has not
  // started yet does not start); what it removed is shown and logged as
  // for a full clear.
  void StopClear();
  // "&Clear", which reads "&Stop" while a clear runs: StopClear then,
  // BeginClear otherwise.
  void ClearOrStop();
  // Scans the folder again off the calling thread, at most once a second
  // (`now`); false when no scan was started: one was started less than a
  // second ago, or a clear or a scan runs.
  bool BeginRescan(RescanThrottle::Clock::time_point now = RescanThrottle::Clock::now());
  // True while a clear or a scan runs off the window's thread (or a clear
  // waits for a scan): the window then calls Poll every few milliseconds.
  bool Busy() const { return job_.valid() || clear_waiting_; }
  bool Clearing() const { return clearing_; }
  // On the window's thread: shows the clear's progress, and applies a clear
  // or a scan that has ended (the log line, the statistics, the result).
  void Poll();
  // Stops a running clear and waits for it and for any scan, applying what
  // they did (the line is logged, the statistics are not read again): for
  // closing the window, which then runs Close.
  void StopAndWait();

  // The silent "/CLEAN" start and clear: the start sequence's settings, the
  // temporary folder, the clear and its log line, as Start and Clear run
  // them, but without the statistics before and after the clear, which no
  // window shows. The result says why a refused root was refused.
  ClearTotals SilentClear();

  // The close sequence; then, when a setting could not be stored (at start
  // or now), says so once through ShowStoreProblem.
  void Close();

  // After the log viewer closes: "View &Log" follows the log file, which the
  // viewer may have deleted.
  void LogViewerClosed();
  // The size the log viewer opens at (zeros: its own), and the size it was
  // closed at, which is stored for the next one.
  ViewerSize LogViewerSize() { return services_.settings.LoadLogViewerSize(); }
  void LogViewerClosed(ViewerSize size) {
    services_.settings.StoreLogViewerSize(size);
    LogViewerClosed();
  }

  // Scans LblTempData's folder and applies the result to the controls.
  void Refresh();

  // Reads the separators again, as after a change of the user's locale.
  void ReadSeparators();
  const platform::LocaleSeparators& separators() const { return seps_; }

  ~MainShell();

 private:
  // What a clear or a scan off the window's thread gives back.
  struct Job {
    std::optional<ClearTotals> clear;  // a clear, and what it did
    std::optional<FolderStats> stats;  // the scan (after a clear: unless stopped on close)
  };

  // The start sequence's settings reads, and the temporary folder.
  void LoadSettingsAndFolder();
  // The clear of LblTempData's folder and, when it was not refused and "Log
  // Results" is ticked, its log line.
  ClearTotals ClearAndLog();
  // A clear's log line, when it was not refused and "Log Results" is
  // ticked, and "View &Log" after it.
  void Log(const ClearTotals& result);
  void Show(const FolderStats& stats);
  ClearOptions OptionsNow() const;
  // After a clear: the statistics when scanned and the result, or the
  // refusal as the start shows it.
  void Cleared(const ClearTotals& result, const std::optional<FolderStats>& stats);
  void StartClearJob();
  void Apply(Job job);
  // The job's result, once it is ready; a clear that threw ends first.
  Job TakeJob();

  MainControls& controls_;
  ShellServices services_;
  platform::LocaleSeparators seps_;
  RescanThrottle rescans_;
  // The clear and the scan off the window's thread.
  std::future<Job> job_;
  std::atomic<bool> stop_{false};        // asks the clear to stop
  std::atomic<bool> no_refresh_{false};  // no scan after the clear: the window closes
  std::atomic<std::uint64_t> met_{0};    // files the clear has met
  bool clearing_ = false;                // a clear runs or waits (SetClearRunning(true))
  bool clear_waiting_ = false;           // for the scan that runs
};

}  // namespace sweepling::app
