/*
 * Holds the three index files of one catalog open by handle and runs key changes and searches on
 * them through the kit. Open fills the handles in index order, and a handle of 0 marks an index
 * that is not open. RemoveKeys and AddKeys go index by index and stop at a real failure, leaving
 * the earlier indexes changed; RestoreKeys can bring the entry back to its old keys. The
 * held-change methods share one list, OpenFiles, so closed indexes take no part in a logged save.
 */
#include "catalog/entry_indexes.h"

#include "catalog/catalog_names.h"

namespace catalog {

ndx::Result KeyRemoval::failure() const {
  // RemoveKeys stops at a real failure, so only the last delete tried can be one: if index 2
  // fails, `tried` is 2 and index 3 keeps its initial result.
  if (tried == 0) return ndx::kDone;
  const ndx::Result last = result_of(tried);
  return last == ndx::kDone || last == ndx::kKeyNotFound ? ndx::kDone : last;
}

EntryIndexes::EntryIndexes(console::FileSystem& files) : kit_(files), files_(files) {}

IndexOpeningResult EntryIndexes::Open(const std::string& data_file_name) {
  Close();
  // Tested after Close, so a refused name still leaves no index of the former catalog open.
  if (StemHasDigit(data_file_name)) return {IndexOpening::kNameHasDigit, ndx::kDone, 0};
  const auto names = IndexFileNames(data_file_name);
  for (int i = 1; i <= kIndexCount; ++i) {
    ndx::Handle opened = 0;
    const ndx::Result result =
        kit_.Open(files_.PathOf(names[static_cast<std::size_t>(i - 1)]), kIndexKeyLength, opened);
    if (result != ndx::kDone) {
      const auto outcome = result == ndx::kFileMissing ? IndexOpening::kFileMissing : IndexOpening::kUnusable;
      return {outcome, result, i};
    }
    // Stored only on success: when index 2 fails, index 1 stays open and the handles of 2 and 3
    // are 0.
    handles_[static_cast<std::size_t>(i - 1)] = opened;
  }
  return {};
}

void EntryIndexes::Close() {
  for (ndx::Handle& open : handles_) {
    if (open != 0) kit_.Close(open);
    open = 0;
  }
}

bool EntryIndexes::AllOpen() const {
  for (const ndx::Handle open : handles_)
    if (open == 0) return false;
  return true;
}

void EntryIndexes::SyncAll() {
  for (const ndx::Handle open : handles_) kit_.Sync(open);
}

KeyRemoval EntryIndexes::RemoveKeys(const std::array<std::string, kIndexCount>& keys, EntryNumber entry) {
  KeyRemoval removal;
  for (int i = 1; i <= kIndexCount; ++i) {
    // Empty keys are tried too; "not found" does not end the loop.
    const ndx::Result result = kit_.DeleteKey(handle(i), IndexKey(keys[static_cast<std::size_t>(i - 1)]), entry.value());
    removal.results[static_cast<std::size_t>(i - 1)] = result;
    removal.tried = i;
    if (result != ndx::kDone && result != ndx::kKeyNotFound) break;
  }
  // Reached after a failure as well, so the deletes already made become durable.
  SyncAll();
  return removal;
}

ndx::Result EntryIndexes::AddKeys(const std::string& main_record, EntryNumber entry) {
  const ndx::Result failure = AddEntryKeys(kit_, handles_, main_record, entry);
  // Every add is durable when it returns; the sync finds nothing left.
  SyncAll();
  return failure;
}

void EntryIndexes::RestoreKeys(EntryNumber entry, const std::array<std::string, kIndexCount>& current_keys,
                               const std::array<std::string, kIndexCount>& old_keys) {
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    const ndx::Handle open = handles_[i];
    if (open == 0) continue;
    // Both keys go out before the old one goes in, so it is not doubled when the two are equal or
    // the old key had never been removed.
    for (const std::string* key : {&current_keys[i], &old_keys[i]}) {
      if (IsEmptyKey(*key)) continue;
      // One delete takes out one occurrence; any result but kDone, a failure included, ends the
      // loop.
      while (kit_.DeleteKey(open, *key, entry.value()) == ndx::kDone) {
      }
    }
    if (!IsEmptyKey(old_keys[i])) kit_.AddKey(open, old_keys[i], entry.value());
  }
}

ndx::Result EntryIndexes::Step(int index, std::string& key, EntryNumber& entry, int mode) {
  // The index holds record numbers; the record of an entry is its number.
  std::uint32_t record = entry.value();
  const ndx::Result result = kit_.Step(handle(index), key, record, mode);
  entry = EntryNumber{record};
  return result;
}

ndx::Result EntryIndexes::Reposition(int index, const std::string& search_text) {
  std::string key;
  EntryNumber entry = kNoEntry;
  Step(index, key, entry, ndx::kStepFirst);
  // Set only now because the first step may overwrite `key`, which is passed by reference.
  key = search_text;
  Step(index, key, entry, ndx::kStepFind);
  return Step(index, key, entry, ndx::kStepPrevious);
}

std::vector<std::pair<LoggedFile, ndx::NdxFile*>> EntryIndexes::OpenFiles() {
  std::vector<std::pair<LoggedFile, ndx::NdxFile*>> open;
  for (std::size_t i = 0; i < handles_.size(); ++i) {
    if (ndx::NdxFile* file = kit_.File(handles_[i])) {
      // Relies on LoggedFile numbering the index files in a row from kIndex1: [2] becomes kIndex1
      // + 2.
      open.emplace_back(static_cast<LoggedFile>(static_cast<std::size_t>(LoggedFile::kIndex1) + i), file);
    }
  }
  return open;
}

void EntryIndexes::HoldChanges() {
  for (const auto& [which, file] : OpenFiles()) file->HoldChanges();
}

void EntryIndexes::GatherHeld(std::vector<LoggedWrite>& into) {
  for (const auto& [which, file] : OpenFiles()) {
    for (const auto& [block, image] : file->HeldBlocks()) {
      // The block number is widened before the multiplication, so the file offset is computed in
      // 64 bits; the image is copied into the log's own string.
      into.push_back({which, std::uint64_t{block} * ndx::kBlockSize,
                      std::string(reinterpret_cast<const char*>(image.data()), image.size())});
    }
  }
}

HeldIndexChanges::Written EntryIndexes::WriteHeld() {
  Written written;
  for (const auto& [which, file] : OpenFiles()) {
    // One file's failure does not keep the files after it from being written.
    if (file->WriteHeld() == ndx::kDone) continue;
    written.all = false;
    // A file whose blocks could not even be put back is damaged: its
    // blocks stay in the frame (the redo log's rule 8).
    if (!file->damaged()) written.taken_back.push_back(which);
  }
  return written;
}

void EntryIndexes::ForgetHeld() {
  for (const auto& [which, file] : OpenFiles()) file->ForgetHeld();
}

}  // namespace catalog
