// The outcome of each index operation turned into the program's state.
#include "kardo/shell/index_operations.h"

#include "kardo/catalog_vocabulary.h"

namespace kardo {

// Keys are kept up to date while indexing is in use, and also while it is
// off only for the running search (F8, or the non-indexed search after a
// failed lookup): the three files are configured and open, and an entry
// saved then must not go missing from them.
bool IndexKeysKept(const Kardo& k) {
  if (k.state.catalog.index_in_use) return true;
  return k.state.catalog.index_configured && k.indexes.AllOpen();
}

bool OpenIndexes(Kardo& k) {
  k.state.catalog.index_file_missing = false;
  const IndexOpeningResult opened = k.indexes.Open(k.state.catalog.names.data_file_name);
  switch (opened.outcome) {
    case IndexOpening::kOpen:
      break;
    case IndexOpening::kNameHasDigit:
      ShowNameHasDigit(k);
      return false;
    case IndexOpening::kFileMissing:
      ShowIndexIsOff(k);
      k.state.catalog.index_in_use = false;
      k.state.catalog.index_file_missing = true;
      break;
    case IndexOpening::kUnusable:
      ShowCannotUseIndexes(k);
      break;
  }
  return true;
}

void RemoveOldKeys(Kardo& k, EntryNumber entry) {
  if (!IndexKeysKept(k)) return;
  ShowKeyRemoval(k, k.indexes.RemoveKeys(k.state.screen.old_index_keys, entry));
}

int AddKeys(Kardo& k, EntryNumber entry) {
  if (!IndexKeysKept(k)) return ndx::kDone;
  const std::string record = k.open_catalog().ReadMain(entry);
  return k.indexes.AddKeys(record, entry);
}

void RepositionIndex(Kardo& k) {
  if (!k.state.catalog.index_in_use) return;
  k.indexes.Reposition(k.indexes.lookup_index, k.indexes.search_text);
}

}  // namespace kardo
