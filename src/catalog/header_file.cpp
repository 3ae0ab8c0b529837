/*
 * Reads and writes the catalog's header record by record: the level and entry count share record
 * 1, and the last saved entry is in record 5. A write reads the whole record, changes its own
 * field and puts it back, so the neighbouring fields survive. Stored numbers are decoded raw
 * first, and each reader then applies its own rule for damaged ones.
 */
#include "catalog/header_file.h"

#include <cmath>

#include "console/numbers.h"
#include "catalog/record_fields.h"

namespace catalog {
namespace {

// Labels 1 to 11.
constexpr LabelSlot kLabelSlots[kLabelCount] = {
    {2, 10, 4, "NOTE"},
    {7, 0, 8, "OWNER(s)"},
    {8, 0, 8, "LOCATION"},
    {9, 0, 5, "OTHER"},
    {10, 0, 4, "TYPE"},
    {11, 0, 13, "PURCHASE DATE"},
    {12, 0, 7, "UPDATED"},
    {13, 0, 8, "NOTE  -1"},
    {14, 0, 8, "NOTE  -2"},
    {15, 0, 8, "NOTE  -3"},
    {3, 2, 8, "LOCATION"},
};

}  // namespace

// Labels count from 1, so `label` must be 1 to 11.
const LabelSlot& LabelSlotOf(int label) { return kLabelSlots[label - 1]; }

HeaderFile::HeaderFile(console::FileSystem& files, const std::string& inv_name)
    : file_(files.OpenRecords(inv_name, kHeaderRecordLength)) {}
HeaderFile::HeaderFile(std::unique_ptr<console::RecordFile> file) : file_(std::move(file)) {}

std::string HeaderFile::Read(int n) { return file_->Read(static_cast<std::uint32_t>(n)); }
void HeaderFile::Write(int n, const std::string& record) { file_->Write(static_cast<std::uint32_t>(n), record); }

std::int16_t HeaderFile::ReadLevel() { return console::GetInt16(Read(1), 0); }
double HeaderFile::StoredEntryCount() { return console::GetDouble(Read(1), 2); }
double HeaderFile::StoredLastSavedEntry() { return console::GetSingle(Read(5), 2); }

EntryNumber HeaderFile::EntryCount(std::uint32_t main_record_count) {
  const double stored = StoredEntryCount();
  if (stored == 0) return kNoEntry;
  const EntryNumber count = ToEntryNumber(stored);
  // A damaged or too large count falls back to the file's size: with 300 records, 12 stays 12, but
  // 12.5 and 500 both give 300.
  return count != kNoEntry && count.value() <= main_record_count ? count : EntryNumber{main_record_count};
}

EntryNumber HeaderFile::ClaimedEntryCount() {
  const double stored = StoredEntryCount();
  if (!(stored >= 1)) return kNoEntry;  // also a count that is not a number
  const double whole = std::floor(stored);
  // Here a fraction is cut and the main file sets no limit: 12.7 gives 12, and 6E+29 gives
  // kLargestEntry.
  return whole >= static_cast<double>(kLargestEntry.value()) ? kLargestEntry : ToEntryNumber(whole);
}

EntryNumber HeaderFile::LastSavedEntry() {
  const double stored = StoredLastSavedEntry();
  // Zero and negative numbers give entry 1, so the first entry of a new catalog links to itself. A
  // fraction such as 5.5 gives kNoEntry, which PreviousInChain also turns into a link to itself.
  return stored < 1 ? EntryNumber{1} : ToEntryNumber(stored);
}

void HeaderFile::WriteLevel(std::int16_t level) {
  std::string record = Read(1);
  console::PutInt16(record, 0, level);
  Write(1, record);
}

void HeaderFile::WriteEntryCount(EntryNumber count) {
  std::string record = Read(1);
  console::PutDouble(record, 2, static_cast<double>(count.value()));
  Write(1, record);
}

void HeaderFile::WriteLastSavedEntry(EntryNumber entry) {
  std::string record = Read(5);
  console::PutSingle(record, 2, ToStoredSingle(entry));
  PutText(record, 6, 4, "");
  Write(5, record);
}

Labels HeaderFile::LoadLabels() {
  Labels labels;
  for (int k = 1; k <= kLabelCount; ++k) {
    const LabelSlot& slot = LabelSlotOf(k);
    std::string record = Read(slot.header_record);
    std::string stored = GetText(record, slot.offset, slot.width);
    // A first byte below 32, such as the zero of a record never written, selects the default text.
    // The cast keeps characters above 127 from counting as negative and losing their label.
    labels[k] =
        static_cast<unsigned char>(stored[0]) < 32 ? std::string(slot.default_text) : stored;
  }
  return labels;
}

}  // namespace catalog
