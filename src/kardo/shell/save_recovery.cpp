#include "kardo/shell/save_recovery.h"

#include "kardo/shell/index_operations.h"

namespace kardo {

void RecoverUnfinishedSave(Kardo& k) {
  const std::optional<SaveNote> note = k.catalog->PendingSave();
  if (!note) return;
  const double entry = note->entry;
  // The keys first, while the main record still shows what the save wrote.
  if (note->keys_change) RestoreEntryKeys(k, entry, KeysOfRecord(k.catalog->ReadMain(entry)), note->old_keys);
  k.catalog->RestoreBeforeSave(*note);
  k.catalog->EndSave();
}

}  // namespace kardo
