// The program's operations on the three indexes of the current catalog.
// Each does nothing while indexing is off (`index_in_use`).
#pragma once

#include "kardo/shell/kardo.h"

namespace kardo {

// Opens the three indexes: the name check and the messages when they
// cannot be opened. False when the catalog's name cannot carry index
// files: the caller goes on to the file-name screen.
bool OpenIndexes(Kardo& k);
void CloseIndexes(Kardo& k);

// Removes the keys the entry had when it was loaded for editing (the old
// keys kept by the entry screen) before its new keys are added.
void RemoveOldKeys(Kardo& k, double entry);
// Adds the DESCRIPTION, MODEL# and ID MARK keys of a saved entry. False
// when adding failed and the program goes on at the full restart.
bool AddKeys(Kardo& k, double entry);
// After an entry found through the index was saved: puts the running
// index search back on that entry's key.
void RepositionIndex(Kardo& k, double entry);

}  // namespace kardo
