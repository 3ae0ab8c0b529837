// The outcome of each index operation turned into the program's state.
#include "kardo/shell/index_operations.h"

#include "kardo/catalog_vocabulary.h"

namespace kardo {

// Keys are kept up to date while indexing is in use, and also while it is
// off only for the running search (F8, or the non-indexed search after a
// failed lookup): the three files are configured and open, and an entry
// saved then must not go missing from them.
bool IndexKeysKept(const CatalogState& open_catalog, const IndexSet& indexes) {
  if (open_catalog.index_in_use) return true;
  return open_catalog.index_configured && indexes.AllOpen();
}

bool OpenIndexes(Kardo& k, IndexSet& indexes) {
  k.state.catalog.index_file_missing = false;
  const IndexOpeningResult opened = indexes.Open(k.state.catalog.names.data_file_name);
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

void RemoveOldKeys(Kardo& k, OpenCatalog& open, EntryNumber entry) {
  if (!IndexKeysKept(k.state.catalog, open.indexes())) return;
  ShowKeyRemoval(k, open.indexes().RemoveKeys(k.state.screen.old_index_keys, entry));
}

ndx::Result AddKeys(Kardo& k, OpenCatalog& open, EntryNumber entry) {
  if (!IndexKeysKept(k.state.catalog, open.indexes())) return ndx::kDone;
  const std::string record = open.catalog().ReadMain(entry);
  return open.indexes().AddKeys(record, entry);
}

void RepositionIndex(IndexSet& indexes, const CatalogState& open_catalog) {
  if (!open_catalog.index_in_use) return;
  indexes.Reposition(indexes.lookup_index, indexes.search_text);
}

}  // namespace kardo
