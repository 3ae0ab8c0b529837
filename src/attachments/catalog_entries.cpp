/*
 * Turns an open catalog, or its main file alone, into the test the store asks about an entry
 * number. Zero is answered with false before any read; other numbers have their main record read
 * on each call.
 */
#include "attachments/catalog_entries.h"

#include "console/numbers.h"
#include "catalog/catalog_records.h"

namespace attachments {

namespace {

bool HoldsAnEntry(const std::string& main_record) {
  std::int16_t status = console::GetInt16(main_record, catalog::main_record::kStatus);
  return status == catalog::kStatusSaved || status == catalog::kStatusDeleted;
}

}  // namespace

EntryHeld HeldInCatalog(catalog::Catalog& catalog) {
  return [&catalog](std::uint32_t entry) { return entry != 0 && HoldsAnEntry(catalog.ReadMain(entry)); };
}

EntryHeld HeldInMainFile(console::RecordFile& main_file) {
  return [&main_file](std::uint32_t entry) { return entry != 0 && HoldsAnEntry(main_file.Read(entry)); };
}

}  // namespace attachments
