#include "attachments/catalog_entries.h"

#include "console/numbers.h"
#include "kardo/storage/catalog_records.h"

namespace attachments {

namespace {

bool HoldsAnEntry(const std::string& main_record) {
  std::int16_t status = console::GetInt16(main_record, kardo::main_record::kStatus);
  return status == kardo::kStatusSaved || status == kardo::kStatusDeleted;
}

}  // namespace

EntryHeld HeldInCatalog(kardo::Catalog& catalog) {
  return [&catalog](std::uint32_t entry) { return entry != 0 && HoldsAnEntry(catalog.ReadMain(entry)); };
}

EntryHeld HeldInMainFile(console::RecordFile& main_file) {
  return [&main_file](std::uint32_t entry) { return entry != 0 && HoldsAnEntry(main_file.Read(entry)); };
}

}  // namespace attachments
