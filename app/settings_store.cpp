#include "app/settings_store.h"

#include "settings/global.h"
#include "settings/options.h"

namespace sweepling::app {

void SettingsStore::FirstRun() { InitFirstRun(exe_path_); }

void SettingsStore::CheckStartupEntry(MainControls& controls) {
  if (sweepling::CheckStartupEntry(exe_path_)) controls.SetStartupChecked(true);
}

void SettingsStore::LoadLogResults(MainControls& controls) {
  if (StoredLogResults()) controls.SetLogChecked(true);
}

void SettingsStore::LoadKeepRecent(MainControls& controls) {
  controls.SetKeepRecentChecked(StoredKeepRecent());
  controls.SetKeepHours(StoredKeepHours());
}

void SettingsStore::StoreOnClose(const MainControls& controls) {
  StoreCloseOptions(exe_path_, controls.StartupChecked(), controls.LogChecked(),
                    controls.StartupUntickedByUser());
  StoreKeepRecent(controls.KeepRecentChecked(), controls.KeepHours());
}

std::string SettingsStore::TakeStoreProblem() {
  const std::optional<StoreFailure> failure = TakeStoreFailure();
  return failure ? StoreProblem(failure->where, failure->reason) : std::string();
}

}  // namespace sweepling::app
