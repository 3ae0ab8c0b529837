// The undoing of a save that a stop cut off (save_journal.h), by the next
// program to open the catalog: KARDO at its start, and UTILITY before any
// of its work (an import appended after a save that is undone later would
// be cut off with it, as the undo puts each file back to its old length).
#pragma once

#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_names.h"
#include "catalog/entry_indexes.h"

namespace catalog {

// With `catalog` (about to become the current one) and its `indexes`
// open: when the catalog's save journal holds an unfinished save, its
// index keys are brought back to those the entry had (in every index that
// is open), its records are put back as they were, and the journal is
// emptied. Each step can run again, so a
// stop in the middle of this is undone at the next start too.
void RecoverUnfinishedSave(EntryIndexes& indexes, Catalog& catalog);

// The same for a program that does not hold the catalog open: when a save
// is pending, the catalog's files are opened at the level its header gives
// and its indexes as far as they are there, the save is undone, and all
// is closed again. True when a save was undone. The caller holds the
// catalog's lock; DeviceError when the disk refuses the undo (the journal
// then stays for the next try).
bool RecoverUnfinishedSave(console::FileSystem& files, const CatalogNames& names);

}  // namespace catalog
