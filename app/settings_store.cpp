#include "settings/hooks.h"

#include "settings/options.h"

namespace sweepling {

void SettingsStore::FirstRun() { InitFirstRun(exe_path_); }

void SettingsStore::CheckStartupEntry(ui::MainControls& controls) {
  if (sweepling::CheckStartupEntry(exe_path_)) controls.SetStartupChecked(true);
}

void SettingsStore::LoadLogResults(ui::MainControls& controls) {
  if (StoredLogResults()) controls.SetLogChecked(true);
}

void SettingsStore::StoreOnClose(const ui::MainControls& controls) {
  StoreCloseOptions(exe_path_, controls.StartupChecked(), controls.LogChecked());
}

}  // namespace sweepling
