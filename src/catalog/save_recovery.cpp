#include "catalog/save_recovery.h"

#include "catalog/catalog_names.h"
#include "catalog/entry_keys.h"
#include "catalog/import_journal.h"
#include "catalog/redo_log.h"
#include "catalog/save_journal.h"

namespace catalog {

void RecoverUnfinishedSave(EntryIndexes& indexes, Catalog& catalog) {
  const std::optional<SaveNote> note = catalog.PendingSave();
  if (!note) return;
  const EntryNumber entry{note->entry};
  // The keys first, while the main record still shows what the save wrote.
  if (note->keys_change) indexes.RestoreKeys(entry, KeysOfRecord(catalog.ReadMain(entry)), note->old_keys);
  catalog.RestoreBeforeSave(*note);
}

bool RecoverUnfinishedSave(console::FileSystem& files, const CatalogNames& names) {
  // Asked first without opening anything, so that a catalog without a
  // pending save is opened no differently than before.
  if (!files.Exists(SaveJournalName(names.data_file_name))) return false;
  Catalog catalog(files, names);
  catalog.OpenEntryFiles(LevelOfFiles(catalog.header().ReadLevel()));
  if (!catalog.PendingSave()) return false;
  // Indexes that cannot be opened are left alone, as KARDO leaves them
  // when it runs without them; a rebuild makes them agree again.
  EntryIndexes indexes(files);
  if (!StemHasDigit(names.data_file_name)) indexes.Open(names.data_file_name);
  RecoverUnfinishedSave(indexes, catalog);
  indexes.Close();
  return true;
}

bool RecoverCatalog(console::FileSystem& files, const CatalogNames& names) {
  const bool replayed = ReplayRedoLog(files, names);
  const bool import_undone = RecoverUnfinishedImport(files, names);
  const bool save_undone = RecoverUnfinishedSave(files, names);
  return replayed || import_undone || save_undone;
}

}  // namespace catalog
