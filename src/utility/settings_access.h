// Settings records 1 and 2 of "KARDO.BMS" as UTILITY reads and writes them.
// The file is opened the first time something is written, so that looking
// at a directory without settings creates nothing there; a missing file
// reads as zero bytes, as it does for KARDO.
#pragma once

#include "catalog/settings_file.h"
#include "utility/utility.h"

namespace utility {

catalog::SettingsRecord ReadSettings(Utility& u, int n);
void WriteSettings(Utility& u, int n, const catalog::SettingsRecord& record);

// The colours, the current catalog and the index flag from the settings
// file, as at the start (after a restore has replaced the file).
void ReloadSettings(Utility& u);

// Writes the index flag of record 2 (1 on, 0 off), every other byte kept.
void SetIndexFlag(Utility& u, bool on);

}  // namespace utility
