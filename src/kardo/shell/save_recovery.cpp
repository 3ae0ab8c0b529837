#include "kardo/shell/save_recovery.h"

#include "kardo/shell/index_operations.h"

namespace kardo {

void RecoverUnfinishedSave(Kardo& k, Catalog& catalog) {
  const std::optional<SaveNote> note = catalog.PendingSave();
  if (!note) return;
  const EntryNumber entry = note->entry;
  // The keys first, while the main record still shows what the save wrote.
  if (note->keys_change) RestoreEntryKeys(k, entry, KeysOfRecord(catalog.ReadMain(entry)), note->old_keys);
  catalog.RestoreBeforeSave(*note);
}

}  // namespace kardo
