#include "attachments/catalog_entries.h"

#include "console/numbers.h"
#include "kardo/storage/catalog_records.h"

namespace attachments {

EntryHeld HeldInCatalog(kardo::Catalog& catalog) {
  return [&catalog](std::uint32_t entry) {
    if (entry == 0) return false;
    std::int16_t status = console::GetInt16(catalog.ReadMain(entry), kardo::main_record::kStatus);
    return status == kardo::kStatusSaved || status == kardo::kStatusDeleted;
  };
}

}  // namespace attachments
