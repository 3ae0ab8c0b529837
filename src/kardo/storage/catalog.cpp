/*
 * Reads and writes the records of catalog entries, which are spread over up to three files under
 * one entry number, and can take a save back. OpenEntryFiles comes first: it decides from the
 * level which of the files are open, and the other methods go by those handles. To make a save
 * reversible, NoteBeforeSave is called before anything is written, and its note goes to
 * RestoreBeforeSave if the save has to be undone.
 */
#include "kardo/storage/catalog.h"

#include <cmath>

#include "console/device_error.h"
#include "kardo/storage/catalog_records.h"

namespace kardo {

std::string LevelName(int level) {
  // The levels go in pairs: below 2, then 2 and 3, then 4 and 5. Level 3, for example, fails the
  // first test, passes the second and gives DETAIL.
  if (level < 2) return "INSURANCE";
  if (level < 4) return "DETAIL";
  if (level < 6) return "COMPLETE";
  return "NOT SET";
}

Catalog::Catalog(console::FileSystem& files, const CatalogNames& names)
    : files_(files), names_(names), header_(files, names.inv_name), journal_(files, SaveJournalName(names.data_file_name)) {}

void Catalog::OpenEntryFiles(int level) {
  main_ = files_.OpenRecords(names_.data_file_name, main_record::kLength);
  second_ = HasSecondFile(level) ? files_.OpenRecords(names_.da2_name, second_record::kLength) : nullptr;
  third_ = HasThirdFile(level) ? files_.OpenRecords(names_.da3_name, third_record::kLength) : nullptr;
}

// Entry numbers are whole numbers from 1; anything else can never name a
// record (record 0 would lie before the file).
std::uint32_t Catalog::RecordNumber(double entry) {
  // The first test is a negated comparison so that NaN is refused too. The upper bound keeps the
  // cast below within 32 bits: 12.0 becomes 12, while 2.5 and 5.0e9 throw.
  if (!(entry >= 1) || entry > 4.0e9 || entry != std::floor(entry))
    throw console::DeviceError(console::error_code::kIllegalCall, "bad entry number");
  return static_cast<std::uint32_t>(entry);
}

namespace {
std::string Blank(std::size_t length) { return std::string(length, '\0'); }
}  // namespace

std::string Catalog::ReadMain(double entry) { return main_->Read(RecordNumber(entry)); }
std::string Catalog::ReadSecond(double entry) {
  return second_ ? second_->Read(RecordNumber(entry)) : Blank(second_record::kLength);
}
std::string Catalog::ReadThird(double entry) {
  return third_ ? third_->Read(RecordNumber(entry)) : Blank(third_record::kLength);
}
void Catalog::WriteMain(double entry, const std::string& record) { main_->Write(RecordNumber(entry), record); }
void Catalog::WriteSecond(double entry, const std::string& record) {
  if (second_) second_->Write(RecordNumber(entry), record);
}
void Catalog::WriteThird(double entry, const std::string& record) {
  if (third_) third_->Write(RecordNumber(entry), record);
}

}  // namespace kardo

namespace kardo {

namespace {
// The count of a file the save did not use: nothing of it is put back.
constexpr std::uint32_t kFileNotUsed = 0xFFFFFFFFu;
}  // namespace

console::RecordFile* Catalog::EntryFile(std::size_t i) {
  return i == 0 ? main_.get() : i == 1 ? second_.get() : third_.get();
}

SaveNote Catalog::NoteBeforeSave(double entry, double linked_entry) {
  SaveNote note;
  note.entry = RecordNumber(entry);
  for (std::size_t i = 0; i < 3; ++i) {
    console::RecordFile* file = EntryFile(i);
    note.file_records[i] = file ? file->RecordCount() : kFileNotUsed;
    if (file) note.records_before[i] = file->Read(note.entry);
  }
  if (linked_entry >= 1) {
    note.linked_entry = RecordNumber(linked_entry);
    note.linked_before = main_->Read(note.linked_entry);
    note.header5_before = header_.Read(5);
  }
  return note;
}

void Catalog::RestoreBeforeSave(const SaveNote& note) {
  for (std::size_t i = 0; i < 3; ++i) {
    console::RecordFile* file = EntryFile(i);
    if (!file || note.file_records[i] == kFileNotUsed) continue;
    // With 10 records noted, entry 7 is written back in place. Entry 11 was appended by the save,
    // so the file is cut back to 10 records, or left alone if it still has 10 because the save
    // stopped earlier.
    if (note.entry <= note.file_records[i]) {
      file->Write(note.entry, note.records_before[i]);
    } else if (file->RecordCount() > note.file_records[i]) {
      file->Truncate(note.file_records[i]);
    }
  }
  if (note.linked_entry != 0) {
    // An entry that starts its own chain linked to itself: put back above.
    if (note.linked_entry != note.entry) main_->Write(note.linked_entry, note.linked_before);
    header_.Write(5, note.header5_before);
  }
}

}  // namespace kardo
