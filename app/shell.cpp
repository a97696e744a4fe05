#include "app/shell.h"

#include <chrono>
#include <system_error>

#include "engine/environment.h"
#include "engine/stats.h"
#include "platform/registry.h"

namespace sweepling::app {

MainShell::MainShell(MainControls& controls, const ShellServices& services)
    : controls_(controls), services_(services), seps_(platform::ReadLocaleSeparators()) {}

void MainShell::Start() {
  {
    // The start's settings reads share one read of the settings store.
    const platform::RegSession settings_reads;
    services_.settings.FirstRun();
    services_.settings.CheckStartupEntry(controls_);
    services_.settings.LoadLogResults(controls_);
    services_.settings.LoadKeepRecent(controls_);
  }
  controls_.SetTempText(TempFolder());
  std::optional<FolderStats> scanned;
  if (services_.start_scan != nullptr) {
    scanned = services_.start_scan->Take(controls_.TempText(), seps_);
  }
  Show(scanned ? *scanned : RefreshStats(controls_.TempText(), seps_));
  if (services_.log.LogFileExists()) controls_.SetLogEnabled(true);
}

double MainShell::Clear() {
  ClearOptions options;
  options.keep_recent = controls_.KeepRecentChecked();
  options.keep_hours = controls_.KeepHours();
  options.now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  const double reclaimed = ClearFolder(controls_.TempText(), controls_.Progress(), options);
  if (controls_.LogChecked()) {
    services_.log.AppendLogLine(reclaimed, seps_);
    if (services_.log.LogFileExists()) controls_.SetLogEnabled(true);
  }
  Refresh();
  return reclaimed;
}

void MainShell::Close() { services_.settings.StoreOnClose(controls_); }

void MainShell::LogViewerClosed() {
  if (!services_.log.LogFileExists()) controls_.SetLogEnabled(false);
}

void MainShell::Refresh() { Show(RefreshStats(controls_.TempText(), seps_)); }

void MainShell::Show(const FolderStats& stats) {
  controls_.SetContentsText(stats.contents_text);
  controls_.SetSpaceText(stats.space_text);
  controls_.SetProgressMax(stats.files);
  if (stats.bytes == 0) controls_.DisableClear();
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
  if (!scan_.valid() || root != root_ || seps.decimal != seps_.decimal ||
      seps.thousands != seps_.thousands || seps.date != seps_.date || seps.time != seps_.time) {
    return std::nullopt;
  }
  return scan_.get();
}

void MainShell::ReadSeparators() { seps_ = platform::ReadLocaleSeparators(); }

}  // namespace sweepling::app
