#include "kardo/shell/save_recovery.h"

#include "catalog/entry_keys.h"

namespace kardo {

void RecoverUnfinishedSave(EntryIndexes& indexes, Catalog& catalog) {
  const std::optional<SaveNote> note = catalog.PendingSave();
  if (!note) return;
  const EntryNumber entry = note->entry;
  // The keys first, while the main record still shows what the save wrote.
  if (note->keys_change) indexes.RestoreKeys(entry, KeysOfRecord(catalog.ReadMain(entry)), note->old_keys);
  catalog.RestoreBeforeSave(*note);
}

}  // namespace kardo
