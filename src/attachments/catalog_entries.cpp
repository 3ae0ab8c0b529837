/*
 * Builds the test by which the store accepts an entry number or calls its folder an orphan, from
 * the status in the entry's main record.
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
  return [&catalog](std::uint32_t entry) {
    return entry != 0 && HoldsAnEntry(catalog.ReadMain(catalog::EntryNumber{entry}));
  };
}

EntryHeld HeldInCatalog(catalog::CatalogReader& catalog) {
  return [&catalog](std::uint32_t entry) {
    std::string record;
    if (entry != 0) catalog.ReadMain(catalog::EntryNumber{entry}, record);
    // For entry 0 nothing was read, and the && keeps the empty record from HoldsAnEntry.
    return entry != 0 && HoldsAnEntry(record);
  };
}

}  // namespace attachments
