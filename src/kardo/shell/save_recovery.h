// The undoing of a save that a stop cut off (save_journal.h), when KARDO
// opens the catalog again.
#pragma once

#include "catalog/catalog.h"
#include "catalog/entry_indexes.h"
#include "kardo/catalog_vocabulary.h"

namespace kardo {

// With `catalog` (about to become the current one) and its `indexes`
// open: when the catalog's save journal holds an unfinished save, its
// index keys are brought back to those the entry had (in every index that
// is open), its records are put back as they were, and the journal is
// emptied. Each step can run again, so a
// stop in the middle of this is undone at the next start too.
void RecoverUnfinishedSave(EntryIndexes& indexes, Catalog& catalog);

}  // namespace kardo
