// The program's use of the three indexes of the current catalog: the
// catalog library runs the operations and reports their results; this is
// where KARDO shows the messages of the failures. The keys of saved
// entries are kept while the indexes are in use or switched off only for
// the running search; the search operations do nothing while indexing is
// off (`index_in_use`).
#pragma once

#include <array>
#include <string>

#include "kardo/shell/index_messages.h"
#include "kardo/shell/kardo.h"

namespace kardo {

using catalog::kIndexKeyLength;
using catalog::IndexKey;
using catalog::KeysOfRecord;

// Opens the three indexes of the catalog the program state names into
// `indexes`: the name check and the messages when they cannot be opened.
// False when the catalog's name cannot carry index files: the caller goes
// on to the file-name screen.
bool OpenIndexes(Kardo& k, IndexSet& indexes);

// Whether a save changes the entry's index keys: indexing is in use, or
// off only for the running search with the three files open.
bool IndexKeysKept(const CatalogState& open_catalog, const IndexSet& indexes);

// Removes the keys the entry had when it was loaded (the old keys kept by
// the entry screen), before its new keys are added.
void RemoveOldKeys(Kardo& k, OpenCatalog& open, EntryNumber entry);
// Adds the keys of a saved entry, read back from its main record: the
// result of the first add that failed, kDone when all were added.
ndx::Result AddKeys(Kardo& k, OpenCatalog& open, EntryNumber entry);

// After an entry found through the index was saved: puts the running index
// search back before its first matching key (the saved entry's keys may
// have moved, so the walk starts again from the search text).
void RepositionIndex(IndexSet& indexes, const CatalogState& open_catalog);

}  // namespace kardo
