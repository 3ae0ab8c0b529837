/*
 * Keeps the log by which a repeated import is recognized. RecordImport appends one fixed-length
 * record per import, and FindImport reads them from the first to the last, comparing digests. Both
 * take the file's name from ImportedFilesName and share the offsets below, so a changed offset
 * makes existing logs unreadable.
 */
#include "exchange/imported_files.h"

#include "console/numbers.h"
#include "catalog/entry_writing.h"
#include "catalog/record_fields.h"

namespace exchange {
namespace {

// The digest fills bytes 0 to 31, the two entry numbers 32 to 39 and the stamp 40 to 59; the last
// four bytes stay zero.
constexpr std::size_t kRecordLength = 64;
constexpr std::size_t kDigestLength = 32;
constexpr std::size_t kFirstAt = 32;
constexpr std::size_t kLastAt = 36;
constexpr std::size_t kStampAt = 40;
constexpr std::size_t kStampWidth = 20;

// Stores the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void Put32(std::string& record, std::size_t at, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) record[at + i] = static_cast<char>(value >> (8 * i));
}
std::uint32_t Get32(const std::string& record, std::size_t at) {
  std::uint32_t value = 0;
  // Goes from the highest byte down; without the cast a byte above 127 could be negative and its
  // sign would spill over the higher bits.
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(record[at + i]);
  return value;
}

}  // namespace

std::string ImportedFilesName(const std::string& data_file_name) {
  return catalog::SiblingName(data_file_name, "IMP");
}

std::optional<ImportedFile> FindImport(console::FileSystem& files, const catalog::CatalogNames& names,
                                       const std::string& digest, std::uint32_t entry_count) {
  const std::string name = ImportedFilesName(names.data_file_name);
  // A catalog without a log has no earlier import to find, so the log is not opened.
  if (!files.Exists(name)) return std::nullopt;
  auto records = files.OpenRecords(name, kRecordLength);
  std::optional<ImportedFile> found;
  for (std::uint32_t n = 1, count = records->RecordCount(); n <= count; ++n) {
    const std::string record = records->Read(n);
    ImportedFile imported{record.substr(0, kDigestLength), Get32(record, kFirstAt), Get32(record, kLastAt)};
    // Later matches replace earlier ones, so the newest valid import is returned. An import of
    // entries 101 to 150 does not count when the catalog has only 120.
    if (imported.digest == digest && imported.last_entry <= entry_count) found = imported;
  }
  return found;
}

void RecordImport(console::FileSystem& files, const catalog::CatalogNames& names, const ImportedFile& imported,
                  const console::DateTime& when) {
  std::string record(kRecordLength, '\0');
  // The digest must have its full 32 bytes: a shorter one would shrink the record and move the
  // fields behind it.
  record.replace(0, kDigestLength, imported.digest.substr(0, kDigestLength));
  Put32(record, kFirstAt, imported.first_entry);
  Put32(record, kLastAt, imported.last_entry);
  catalog::PutText(record, kStampAt, kStampWidth, catalog::UpdatedStamp(when));
  auto records = files.OpenRecords(ImportedFilesName(names.data_file_name), kRecordLength);
  // Records are numbered from 1, so the count plus one is the place just past the last.
  records->Write(records->RecordCount() + 1, record);
}

}  // namespace exchange
