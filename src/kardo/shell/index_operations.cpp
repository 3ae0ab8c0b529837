// Opening and closing the indexes, and keeping their keys up to date when
// an entry is saved.
#include "kardo/shell/index_operations.h"

#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/ndx/entry_keys.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

void ShowCannotUseIndexes(Kardo& k) {
  auto& con = k.con;
  k.NormalColours();
  con.Clear();
  con.Locate(22, 1);
  for (const char* line : {"CAN'T USE and/or FIND THE INDEXES", "", "GO TO THE UTILITIES AND EITHER TURN ON", "",
                           "THE INDEX FEATURE OR REBUILD YOUR INDEXES.", "", ""}) {
    con.Write(line);
    con.NewLine();
  }
  con.Write("Push any key to continue... ");
  con.WaitForKey();
}

// Keys are kept up to date while indexing is in use, and also while it is
// off only for the running search (F8, or the non-indexed search after a
// failed lookup): the three files are configured and open, and an entry
// saved then must not go missing from them.
}  // namespace

bool IndexKeysKept(const Kardo& k) {
  if (k.state.catalog.index_in_use) return true;
  if (!k.state.catalog.index_configured) return false;
  for (int i = 1; i <= 3; ++i)
    if (k.indexes.handle[static_cast<std::size_t>(i)] == 0) return false;
  return true;
}

namespace {

bool IsBlank(const std::string& key) { return key.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string IndexKey(const std::string& field_text) {
  std::string key = field_text.substr(0, kIndexKeyLength);
  key.resize(kIndexKeyLength, ' ');
  return key;
}

bool OpenIndexes(Kardo& k) {
  CloseIndexes(k);
  k.state.catalog.index_file_missing = false;
  if (StemHasDigit(k.state.catalog.data_file_name)) {
    k.con.Clear();
    k.con.At(5, 1, "You are using filename: ");
    k.con.Write(k.state.catalog.data_file_name);
    k.con.NewLine();
    k.con.NewLine();
    k.con.Write("Numbers may not be used in a filename.");
    k.con.NewLine();
    k.con.NewLine();
    k.con.Write("Push any key for menu... ");
    k.con.WaitForKey();
    return false;
  }
  const auto names = IndexFileNames(k.state.catalog.data_file_name);
  for (int i = 1; i <= 3; ++i) {
    ndx::Handle handle = 0;
    const ndx::Result result = k.indexes.kit.Open(k.files.PathOf(names[static_cast<std::size_t>(i - 1)]),
                                                  kIndexKeyLength, handle);
    if (result == ndx::kDone) {
      k.indexes.handle[static_cast<std::size_t>(i)] = handle;
      continue;
    }
    if (result == ndx::kFileMissing) {
      k.con.At(25, 1, " THE INDEX IS OFF... ");
      k.state.catalog.index_in_use = false;
      k.state.catalog.index_file_missing = true;
    } else {
      ShowCannotUseIndexes(k);
    }
    break;  // the indexes after the failing one stay closed
  }
  return true;
}

void CloseIndexes(Kardo& k) {
  for (int i = 1; i <= 3; ++i) {
    auto& handle = k.indexes.handle[static_cast<std::size_t>(i)];
    if (handle != 0) k.indexes.kit.Close(handle);
    handle = 0;
  }
}

void RemoveOldKeys(Kardo& k, double entry) {
  if (!IndexKeysKept(k)) return;
  const OldIndexKeys& old = k.state.screen.old_index_keys;
  const std::string* keys[4] = {nullptr, &old.description, &old.model, &old.id_mark};
  for (int i = 1; i <= 3; ++i) {
    const int result = k.indexes.kit.DeleteKey(k.indexes.handle[static_cast<std::size_t>(i)], IndexKey(*keys[i]), entry);
    k.state.index_result = static_cast<std::int16_t>(result);
    if (result == ndx::kDone) continue;
    if (result == ndx::kKeyNotFound) {
      for (int row = 19; row <= 22; ++row) k.con.Blank(row, 47, 32);
      continue;
    }
    k.con.At(19, 1, "7270 - INDEXING PROBLEM - CAN NOT DELETE EXISTING INDEX ENTRY.");
    k.con.NewLine();
    k.con.Write("INDEXING ERROR CODE ");
    k.con.screen().WriteNumber(result);
    k.con.NewLine();
    k.con.NewLine();
    k.con.Write("Push any key to complete catalog changes... ");
    k.con.WaitForKey();
    k.state.index_result = 0;
    break;
  }
  for (int i = 1; i <= 3; ++i) k.indexes.kit.Sync(k.indexes.handle[static_cast<std::size_t>(i)]);
}

std::array<std::string, 3> KeysOfRecord(const std::string& main_record) {
  return {EntryKey(main_record, 1), EntryKey(main_record, 2), EntryKey(main_record, 3)};
}

int AddKeys(Kardo& k, double entry) {
  if (!IndexKeysKept(k)) return ndx::kDone;
  const std::string record = k.catalog->ReadMain(entry);
  const auto& handle = k.indexes.handle;
  const int failure = AddEntryKeys(k.indexes.kit, {handle[1], handle[2], handle[3]}, record, entry);
  // Every add is durable when it returns; the sync finds nothing left.
  for (int i = 1; i <= 3; ++i) k.indexes.kit.Sync(k.indexes.handle[static_cast<std::size_t>(i)]);
  k.state.index_result = static_cast<std::int16_t>(failure);
  return failure;
}

void ShowAddKeysFailure(Kardo& k, int failure) {
  k.NormalColours();
  k.con.Clear();
  k.con.Write("7470 - INDEXING PROBLEM - ENTRY WAS SAVED IN INVENTORY, BUT NOT IN INDEX.");
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("INDEXING ERROR CODE ");
  k.con.screen().WriteNumber(failure);
  k.con.NewLine();
  k.con.NewLine();
  k.con.Write("Push any key for menu... ");
  k.con.WaitForKey();
}

void RestoreEntryKeys(Kardo& k, double entry, const std::array<std::string, 3>& current_keys,
                      const std::array<std::string, 3>& old_keys) {
  for (std::size_t i = 0; i < 3; ++i) {
    const ndx::Handle handle = k.indexes.handle[i + 1];
    if (handle == 0) continue;
    for (const std::string* key : {&current_keys[i], &old_keys[i]}) {
      if (IsBlank(*key)) continue;
      while (k.indexes.kit.DeleteKey(handle, *key, entry) == ndx::kDone) {
      }
    }
    if (!IsBlank(old_keys[i])) k.indexes.kit.AddKey(handle, old_keys[i], entry);
  }
}

void RepositionIndex(Kardo& k) {
  if (!k.state.catalog.index_in_use) return;
  std::string key;
  double entry = 0;
  StepIndex(k, k.indexes.lookup_index, key, entry, ndx::kStepFirst);
  key = k.indexes.search_text;
  StepIndex(k, k.indexes.lookup_index, key, entry, ndx::kStepFind);
  StepIndex(k, k.indexes.lookup_index, key, entry, ndx::kStepPrevious);
}

int StepIndex(Kardo& k, int index, std::string& key, double& entry, int mode) {
  const int result = k.indexes.kit.Step(k.indexes.handle[static_cast<std::size_t>(index)], key, entry, mode);
  k.state.index_result = static_cast<std::int16_t>(result);
  return result;
}

}  // namespace kardo
