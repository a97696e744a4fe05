#include "app/settings_store.h"

#include "platform/system.h"
#include "settings/global.h"
#include "settings/options.h"

namespace sweepling::app {

SettingsStore SettingsStore::ForRunningProgram() {
  return SettingsStore(platform::ExecutablePath());
}

void SettingsStore::FirstRun() { InitFirstRun(exe_path_); }

Options SettingsStore::LoadOptions() {
  Options options;
  options.run_at_startup = CheckStartupEntry(exe_path_);
  return ReadOptions(OptionGroup::kMain, options);
}

void SettingsStore::StoreOptions(const Options& options, bool startup_unticked_by_user) {
  StoreCloseOptions(exe_path_, options, startup_unticked_by_user);
}

std::string SettingsStore::TakeStoreProblem() {
  const std::optional<StoreFailure> failure = TakeStoreFailure();
  return failure ? StoreProblem(failure->where, failure->reason) : std::string();
}

}  // namespace sweepling::app
