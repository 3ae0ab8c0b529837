#include "catalog/catalog.h"

#include "console/device_error.h"
#include "catalog/catalog_records.h"

namespace catalog {

Catalog::Catalog(console::FileSystem& files, const CatalogNames& names)
    : files_(files), names_(names), header_(files, names.inv_name), journal_(files, SaveJournalName(names.data_file_name)) {}

void Catalog::OpenEntryFiles(Level level) {
  main_ = Open(files_.OpenRecords(names_.data_file_name, main_record::kLength));
  second_ = HasSecondFile(level) ? Open(files_.OpenRecords(names_.da2_name, second_record::kLength)) : nullptr;
  third_ = HasThirdFile(level) ? Open(files_.OpenRecords(names_.da3_name, third_record::kLength)) : nullptr;
}

std::unique_ptr<Catalog::EntryFile> Catalog::Open(std::unique_ptr<console::RecordFile> file) {
  return std::make_unique<EntryFile>(std::move(file));
}

std::uint32_t Catalog::RecordNumber(EntryNumber entry) {
  if (entry == kNoEntry || entry > kLargestRecord)
    throw console::DeviceError(console::error_code::kIllegalCall, "bad entry number");
  return static_cast<std::uint32_t>(entry);
}

// A file the level does not have reads as records of zero bytes and takes
// no writes.
void Catalog::Read(EntryFile* file, std::size_t length, EntryNumber entry, std::string& into) {
  if (file == nullptr) {
    into.assign(length, '\0');
    return;
  }
  file->ahead.Read(RecordNumber(entry), into);
}

void Catalog::Write(EntryFile* file, EntryNumber entry, const std::string& record) {
  if (file == nullptr) return;
  const std::uint32_t n = RecordNumber(entry);
  try {
    file->file->Write(n, record);
  } catch (...) {
    file->ahead.Forget();  // what the file now holds is not known
    throw;
  }
  file->ahead.Written(n, record);
}

void Catalog::ReadMain(EntryNumber entry, std::string& into) { Read(main_.get(), main_record::kLength, entry, into); }
void Catalog::ReadSecond(EntryNumber entry, std::string& into) {
  Read(second_.get(), second_record::kLength, entry, into);
}
void Catalog::ReadThird(EntryNumber entry, std::string& into) { Read(third_.get(), third_record::kLength, entry, into); }

std::string Catalog::ReadMain(EntryNumber entry) {
  std::string record;
  ReadMain(entry, record);
  return record;
}
std::string Catalog::ReadSecond(EntryNumber entry) {
  std::string record;
  ReadSecond(entry, record);
  return record;
}
std::string Catalog::ReadThird(EntryNumber entry) {
  std::string record;
  ReadThird(entry, record);
  return record;
}
void Catalog::WriteMain(EntryNumber entry, const std::string& record) { Write(main_.get(), entry, record); }
void Catalog::WriteSecond(EntryNumber entry, const std::string& record) { Write(second_.get(), entry, record); }
void Catalog::WriteThird(EntryNumber entry, const std::string& record) { Write(third_.get(), entry, record); }

}  // namespace catalog

namespace catalog {

namespace {
// The count of a file the save did not use: nothing of it is put back.
constexpr std::uint32_t kFileNotUsed = 0xFFFFFFFFu;
constexpr std::size_t kLengths[3] = {main_record::kLength, second_record::kLength, third_record::kLength};
}  // namespace

Catalog::EntryFile* Catalog::FileOf(std::size_t i) {
  return i == 0 ? main_.get() : i == 1 ? second_.get() : third_.get();
}

SaveNote Catalog::NoteBeforeSave(EntryNumber entry, EntryNumber linked_entry) {
  SaveNote note;
  note.entry = RecordNumber(entry);
  for (std::size_t i = 0; i < 3; ++i) {
    EntryFile* file = FileOf(i);
    note.file_records[i] = file ? file->file->RecordCount() : kFileNotUsed;
    if (file) Read(file, kLengths[i], entry, note.records_before[i]);
  }
  if (linked_entry != kNoEntry) {
    note.linked_entry = RecordNumber(linked_entry);
    note.linked_before = ReadMain(linked_entry);
    note.header5_before = header_.Read(5);
  }
  return note;
}

void Catalog::RestoreBeforeSave(const SaveNote& note) {
  for (std::size_t i = 0; i < 3; ++i) {
    EntryFile* file = FileOf(i);
    if (!file || note.file_records[i] == kFileNotUsed) continue;
    if (note.entry <= note.file_records[i]) {
      Write(file, note.entry, note.records_before[i]);
    } else if (file->file->RecordCount() > note.file_records[i]) {
      file->ahead.Forget();
      file->file->Truncate(note.file_records[i]);
    }
  }
  if (note.linked_entry != 0) {
    // An entry that starts its own chain linked to itself: put back above.
    if (note.linked_entry != note.entry) WriteMain(note.linked_entry, note.linked_before);
    header_.Write(5, note.header5_before);
  }
  journal_.Drop();
}

}  // namespace catalog
