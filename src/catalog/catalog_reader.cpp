/*
 * Reads a catalog's records without creating any of its files. Files that are missing, or that the
 * level does not have, are held as null and read as zero bytes. Reads go straight to the files
 * through read-ahead blocks, with no redo log between. EntryPass starts from one shared string of
 * zeros, of which its three records are views.
 */
#include "catalog/catalog_reader.h"

#include "console/device_error.h"
#include "catalog/catalog_records.h"

namespace catalog {

CatalogReader::CatalogReader(console::FileSystem& files, const CatalogNames& names, Level level)
    : main_(OpenIfThere(files, names.data_file_name, main_record::kLength)),
      second_(HasSecondFile(level) ? OpenIfThere(files, names.da2_name, second_record::kLength) : nullptr),
      third_(HasThirdFile(level) ? OpenIfThere(files, names.da3_name, third_record::kLength) : nullptr) {}

std::unique_ptr<CatalogReader::File> CatalogReader::OpenIfThere(console::FileSystem& files, const std::string& name,
                                                                std::size_t length) {
  // Asked first because opening a record file creates it when it is missing, and a reader must
  // leave the folder as it found it.
  if (!files.Exists(name)) return nullptr;
  return std::make_unique<File>(files.OpenRecords(name, length));
}

// A catalog without a main file counts as empty.
std::uint32_t CatalogReader::MainRecordCount() { return main_ ? main_->file->RecordCount() : 0; }

void CatalogReader::Read(File* file, std::size_t length, EntryNumber entry, std::string& into) {
  // Checked before the file is looked at, so entry 0 is refused even where a missing file would
  // have answered with zeros.
  if (entry == kNoEntry) throw console::DeviceError(console::error_code::kIllegalCall, "bad entry number");
  if (file == nullptr) {
    // Gives the caller a record of full length, so fields can be taken from it at their usual
    // offsets.
    into.assign(length, '\0');
    return;
  }
  file->ahead.Read(entry.value(), into);
}

void CatalogReader::ReadMain(EntryNumber entry, std::string& into) {
  Read(main_.get(), main_record::kLength, entry, into);
}
void CatalogReader::ReadSecond(EntryNumber entry, std::string& into) {
  Read(second_.get(), second_record::kLength, entry, into);
}
void CatalogReader::ReadThird(EntryNumber entry, std::string& into) {
  Read(third_.get(), third_record::kLength, entry, into);
}
// For callers that choose the file at run time; each case ends in the same private Read, so
// missing files and entry 0 are treated alike.
void CatalogReader::Read(EntryRecord which, EntryNumber entry, std::string& into) {
  switch (which) {
    case EntryRecord::kMain: return ReadMain(entry, into);
    case EntryRecord::kSecond: return ReadSecond(entry, into);
    case EntryRecord::kThird: return ReadThird(entry, into);
  }
}

// The records of a file the reader does not have stay zero bytes from the
// start: nothing is read or cleared for them per entry.
EntryPass::EntryPass(CatalogReader& reader, EntryNumber first, EntryNumber last)
    : reader_(reader),
      entry_(first == kNoEntry ? kNoEntry : first.Previous()),
      last_(last),
      zeros_(second_record::kLength, '\0'),
      main_(std::string_view(zeros_).substr(0, main_record::kLength)),
      second_(std::string_view(zeros_).substr(0, second_record::kLength)),
      third_(std::string_view(zeros_).substr(0, third_record::kLength)) {}

}  // namespace catalog
