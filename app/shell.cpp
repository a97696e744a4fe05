#include "app/shell.h"

#include <chrono>
#include <system_error>

#include "app/command_line.h"
#include "app/preview.h"
#include "app/program.h"
#include "engine/environment.h"
#include "platform/ascii.h"
#include "platform/registry.h"

namespace sweepling::app {

namespace {

// Whether U+2028 or U+2029, at which a caption breaks its line, starts at `at`.
bool LineSeparatorAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  return byte(at) == 0xE2 && at + 2 < text.size() && byte(at + 1) == 0x80 &&
         (byte(at + 2) == 0xA8 || byte(at + 2) == 0xA9);
}

}  // namespace

std::string TempCaption(std::string_view path, bool utf8) {
  bool separators = false;
  for (std::size_t i = 0; utf8 && i < path.size() && !separators; ++i) {
    separators = LineSeparatorAt(path, i);
  }
  if (!separators && !HoldsControl(path, utf8)) return std::string(path);
  // Written as the preview writes paths, the line separators a byte at a
  // time besides.
  std::string caption;
  std::size_t done = 0;
  for (std::size_t i = 0; separators && i < path.size(); ++i) {
    if (!LineSeparatorAt(path, i)) continue;
    AppendEscaped(caption, path.substr(done, i - done), utf8);
    static constexpr char kHex[] = "0123456789abcdef";
    for (std::size_t k = i; k < i + 3; ++k) {
      const auto byte = static_cast<unsigned char>(path[k]);
      caption += "\\x";
      caption += kHex[byte >> 4];
      caption += kHex[byte & 15];
    }
    i += 2;
    done = i + 1;
  }
  AppendEscaped(caption, path.substr(done), utf8);
  return caption;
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

ClearTotals MainShell::Clear() {
  const ClearTotals result = ClearAndLog();
  if (!result.refusal.empty()) {
    // What a refused root reads as at start, whatever the folder is by now:
    // nothing was cleared, so nothing was logged ("Reclaimed 0 Bytes (Files
    // In Use)" would say that files in use stayed).
    FolderStats refused;
    refused.contents_text = ContentsText(0, 0, seps_);
    refused.space_text = SpaceText(0, seps_);
    refused.refusal = result.refusal;
    Show(refused);
    return result;
  }
  Refresh();
  return result;
}

ClearTotals MainShell::SilentClear() {
  LoadSettingsAndFolder();
  return ClearAndLog();
}

void MainShell::LoadSettingsAndFolder() {
  {
    // The start's settings reads share one read of the settings store.
    const platform::RegSession settings_reads;
    services_.settings.FirstRun();
    services_.settings.CheckStartupEntry(controls_);
    services_.settings.LoadLogResults(controls_);
    services_.settings.LoadKeepRecent(controls_);
  }
  controls_.SetTempText(TempFolder());
}

ClearTotals MainShell::ClearAndLog() {
  ClearOptions options;
  options.keep_recent = controls_.KeepRecentChecked();
  options.keep_hours = controls_.KeepHours();
  options.own_files = ProgramOwnFiles();
  options.now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
  const ClearTotals result = TryClearFolder(controls_.TempText(), controls_.Progress(), options);
  // A refused root was not cleared, so nothing is logged.
  if (result.refusal.empty() && controls_.LogChecked()) {
    services_.log.AppendLogLine(result.reclaimed, result.kept > 0, seps_);
    if (services_.log.LogFileExists()) controls_.SetLogEnabled(true);
  }
  return result;
}

void MainShell::Close() {
  services_.settings.StoreOnClose(controls_);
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
  if (!scan_.valid() || root != root_ || seps != seps_) return std::nullopt;
  return scan_.get();
}

void MainShell::ReadSeparators() { seps_ = platform::ReadLocaleSeparators(); }

}  // namespace sweepling::app
