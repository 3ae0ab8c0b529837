// UTILITY's start: no function keys of its own (F10 arrives as its extended
// key), the hand-off marker checked and cleared, the user's colours and the
// current catalog from the settings file.
#include "console/device_error.h"
#include "catalog/catalog_names.h"
#include "catalog/save_recovery.h"
#include "utility/screens.h"
#include "utility/settings_access.h"

namespace utility {

Step StartUp(Utility& u) {
  UtilityState& s = u.state;
  u.con.keys().ClearAssignments();

  catalog::SettingsRecord record2 = ReadSettings(u, 2);
  s.started_from_kardo = record2.hand_off_marker() == catalog::kUtilityHandOffMarker;
  if (record2.hand_off_marker() != 0) {
    record2.set_hand_off_marker(0);
    WriteSettings(u, 2, record2);
  }
  ReloadSettings(u);
  return HoldCatalog(u) ? Step::kMenu : Step::kCatalogLocked;
}

void ReloadSettings(Utility& u) {
  UtilityState& s = u.state;
  s.index_on = ReadSettings(u, 2).index_flag() == 1;
  const catalog::SettingsRecord record1 = ReadSettings(u, 1);
  u.colours = console::PaletteFromSettings(record1.fore_colour(), record1.back_colour());
  s.names = catalog::DeriveCatalogNames(record1.data_file_name());
  u.NormalColours();
}

bool HoldCatalog(Utility& u) {
  const std::string& name = u.state.names.data_file_name;
  // A main file that is not there is not created: there is nothing to
  // build from and nothing to guard. One that cannot be opened is told by
  // the menu and by each function that needs it.
  try {
    if (!u.files.Exists(name)) return true;
    if (!u.catalog_lock.Take(u.files, name)) return false;
    // The confirmed saves of the redo log replayed, an import or a save a
    // stop cut off undone, before any function works on the catalog;
    // should the disk refuse, the next opening tries again.
    catalog::RecoverCatalog(u.files, u.state.names);
    return true;
  } catch (const console::DeviceError&) {
    return true;
  }
}

Step Leave(Utility& u) {
  if (!u.state.started_from_kardo) {
    u.NormalColours();
    u.con.Clear();
    u.con.terminal().Restore();
    return Step::kEnd;
  }
  u.NormalColours();
  u.con.Clear();
  u.con.At(1, 1, "LOADING MAIN MENU ");
  u.catalog_lock.Release();
  u.hand_over.Start("KARDO");
  return Step::kEnd;
}

}  // namespace utility
