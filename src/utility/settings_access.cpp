/*
 * Reads and writes numbered settings records through one SettingsFile, which is opened on first
 * need and then kept in u.settings for the calls that follow.
 */
#include "utility/settings_access.h"

namespace utility {

catalog::SettingsRecord ReadSettings(Utility& u, int n) {
  if (!u.settings && !u.files.Exists(catalog::kSettingsFileName)) return catalog::SettingsRecord{};
  if (!u.settings) u.settings = std::make_unique<catalog::SettingsFile>(u.files);
  return u.settings->Read(n);
}

void WriteSettings(Utility& u, int n, const catalog::SettingsRecord& record) {
  if (!u.settings) u.settings = std::make_unique<catalog::SettingsFile>(u.files);
  u.settings->Write(n, record);
}

void SetIndexFlag(Utility& u, bool on) {
  catalog::SettingsRecord record = ReadSettings(u, 2);
  record.set_index_flag(on ? 1 : 0);
  WriteSettings(u, 2, record);
  // Set after the write, so that a write that throws leaves the program state as it was.
  u.state.index_on = on;
}

}  // namespace utility
