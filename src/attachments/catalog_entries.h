// Which entry numbers of an open catalog hold an entry, for the store.
#pragma once

#include "attachments/attachment_store.h"
#include "catalog/catalog.h"
#include "catalog/catalog_reader.h"

namespace attachments {

// Reads the status of the entry's main record: saved or deleted holds an
// entry; never saved (a number past the end reads as such) does not. The
// catalog's entry files must be open, and outlive the function.
EntryHeld HeldInCatalog(catalog::Catalog& catalog);
// The same on a catalog opened to be read only.
EntryHeld HeldInCatalog(catalog::CatalogReader& catalog);

}  // namespace attachments
