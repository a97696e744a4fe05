#include "app/shell.h"

#include <chrono>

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
  Refresh();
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

void MainShell::Refresh() {
  const FolderStats stats = RefreshStats(controls_.TempText(), seps_);
  controls_.SetContentsText(stats.contents_text);
  controls_.SetSpaceText(stats.space_text);
  controls_.SetProgressMax(stats.files);
  if (stats.bytes == 0) controls_.DisableClear();
}

void MainShell::ReadSeparators() { seps_ = platform::ReadLocaleSeparators(); }

}  // namespace sweepling::app
