/*
 * Gets and sets fields at fixed offsets in a record kept as raw bytes. One type serves both
 * records and does not know which it holds: offset 0 is the fore colour in record 1 but the index
 * flag in record 2. A setter changes only the copy in memory, which reaches the file through
 * Write.
 */
#include "catalog/settings_file.h"

#include "console/numbers.h"
#include "catalog/record_fields.h"

namespace catalog {

std::int16_t SettingsRecord::fore_colour() const { return console::GetInt16(bytes, 0); }
std::int16_t SettingsRecord::back_colour() const { return console::GetInt16(bytes, 2); }
std::string SettingsRecord::data_file_name() const { return GetText(bytes, 4, 14); }
void SettingsRecord::set_colours(std::int16_t fore, std::int16_t back) {
  console::PutInt16(bytes, 0, fore);
  console::PutInt16(bytes, 2, back);
}
// A longer name is cut; "KARDO.DAT" gets five blanks, which data_file_name() returns as well.
void SettingsRecord::set_data_file_name(const std::string& name) { PutText(bytes, 4, 14, name); }

std::int16_t SettingsRecord::index_flag() const { return console::GetInt16(bytes, 0); }
void SettingsRecord::set_index_flag(std::int16_t flag) { console::PutInt16(bytes, 0, flag); }
std::int16_t SettingsRecord::hand_off_marker() const { return console::GetInt16(bytes, 18); }
void SettingsRecord::set_hand_off_marker(std::int16_t marker) { console::PutInt16(bytes, 18, marker); }

SettingsFile::SettingsFile(console::FileSystem& files)
    : file_(files.OpenRecords(kSettingsFileName, kSettingsRecordLength)) {}

SettingsRecord SettingsFile::Read(int n) { return SettingsRecord{file_->Read(static_cast<std::uint32_t>(n))}; }

void SettingsFile::Write(int n, const SettingsRecord& record) {
  file_->Write(static_cast<std::uint32_t>(n), record.bytes);
}

}  // namespace catalog
