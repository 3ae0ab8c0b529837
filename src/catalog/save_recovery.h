// What the next program to open a catalog does first, whatever the
// program (KARDO at its start and at each change of catalog, UTILITY before
// any of its work, every verb, the phone's server for each request): the
// redo log's confirmed saves replayed, an import a stop cut off undone, and
// a save the previous version was stopped in undone (its undo note,
// save_journal.h). The log holds nothing while an import runs (the import
// begins on a catalog just opened) and never beside an undo note (the note
// has the log's name), so the order only keeps the older version's: the
// import first, then the save, as an import appended after a save that is
// undone later would be cut off with it.
#pragma once

#include <string>

#include "catalog/catalog.h"
#include "catalog/catalog_names.h"
#include "catalog/entry_indexes.h"

namespace catalog {

// The one recovery of a catalog about to be opened, its lock held, before
// anything of it is read or its indexes are opened: true when anything was
// replayed or undone. DeviceError when the disk refuses; what is left is
// tried again at the next opening.
bool RecoverCatalog(console::FileSystem& files, const CatalogNames& names);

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
