#pragma once

#include <string>
#include <utility>

#include "app/shell.h"
#include "settings/options.h"

namespace sweepling::app {

// The settings store as the shell's sequences reach it: the first run, the
// start-up check and the stored options at start, the store at close, for
// the executable at `exe_path` (the running one, platform::ExecutablePath()).
class SettingsStore final : public SettingsHooks {
 public:
  explicit SettingsStore(std::string exe_path) : exe_path_(std::move(exe_path)) {}
  // The store for the running executable.
  static SettingsStore ForRunningProgram();

  void FirstRun() override;
  Options LoadOptions() override;
  void StoreOptions(const Options& options, bool startup_unticked_by_user) override;
  ViewerSize LoadLogViewerSize() override { return StoredLogViewerSize(); }
  void StoreLogViewerSize(ViewerSize size) override { sweepling::StoreLogViewerSize(size); }
  // The first failure TakeStoreFailure gives, in StoreProblem's words.
  std::string TakeStoreProblem() override;

 private:
  std::string exe_path_;
};

}  // namespace sweepling::app
