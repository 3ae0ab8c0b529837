// Which entry numbers of an open catalog hold an entry, for the store.
#pragma once

#include "attachments/attachment_store.h"
#include "catalog/catalog.h"

namespace attachments {

// Reads the status of the entry's main record: saved or deleted holds an
// entry; never saved (a number past the end reads as such) does not. The
// catalog's entry files must be open, and outlive the function.
EntryHeld HeldInCatalog(catalog::Catalog& catalog);
// The same on a catalog's main file opened on its own.
EntryHeld HeldInMainFile(console::RecordFile& main_file);

}  // namespace attachments
