// The program's operations on the three indexes of the current catalog,
// with the messages it shows when they fail. Keys are the first 40
// characters of DESCRIPTION (index 1), MODEL# (2) and ID MARK (3), each
// carrying its entry number. The keys of saved entries are kept while the
// indexes are in use or switched off only for the running search; the
// search operations do nothing while indexing is off (`index_in_use`).
#pragma once

#include <array>
#include <string>

#include "kardo/shell/kardo.h"

namespace kardo {

inline constexpr int kIndexKeyLength = 40;

// Opens the three indexes: the name check and the messages when they
// cannot be opened. False when the catalog's name cannot carry index
// files: the caller goes on to the file-name screen.
bool OpenIndexes(Kardo& k);
void CloseIndexes(Kardo& k);

// Whether a save changes the entry's index keys: indexing is in use, or
// off only for the running search with the three files open.
bool IndexKeysKept(const Kardo& k);

// Removes the keys the entry had when it was loaded (the old keys kept by
// the entry screen), before its new keys are added.
void RemoveOldKeys(Kardo& k, double entry);
// Adds the keys of a saved entry, read back from its main record: the
// result of the first add that failed, 0 when all were added.
int AddKeys(Kardo& k, double entry);
// The message of a failed add; the program goes on at the full restart.
void ShowAddKeysFailure(Kardo& k, int failure);

// Brings the indexes back to the keys `old_keys` for `entry`, whatever of
// `current_keys` an unfinished save had put in: both are taken out (every
// time they occur), then the old keys that are not blank go in again.
// Indexes that are not open are left alone.
void RestoreEntryKeys(Kardo& k, double entry, const std::array<std::string, 3>& current_keys,
                      const std::array<std::string, 3>& old_keys);

// The three keys of a main record (DESCRIPTION, MODEL#, ID MARK).
std::array<std::string, 3> KeysOfRecord(const std::string& main_record);
// After an entry found through the index was saved: puts the running index
// search back before its first matching key (the saved entry's keys may
// have moved, so the walk starts again from the search text).
void RepositionIndex(Kardo& k);

// One step of index `index` (1..3) in `mode` (-2 first, -1 previous, 0 find
// the first key beginning with `key`, 1 next); the result is also kept as
// the shared index result code.
int StepIndex(Kardo& k, int index, std::string& key, double& entry, int mode);

// The key of a field text: its first 40 characters, blank-padded.
std::string IndexKey(const std::string& field_text);

}  // namespace kardo
