// The three indexes of an open catalog (1 DESCRIPTION, 2 MODEL#, 3 ID MARK)
// and the operations the programs run on them when entries are saved and
// searched. Every operation reports what happened and draws nothing: the
// program that calls it tells the user. The index files go through the
// file device the indexes were built with.
#pragma once

#include <array>
#include <string>

#include "console/files.h"
#include "catalog/entry_keys.h"
#include "catalog/entry_number.h"
#include "catalog/redo_log.h"
#include "catalog/ndx/ndx_kit.h"

namespace catalog {

// How an opening of the three indexes ended.
enum class IndexOpening {
  kOpen,           // all three are open
  kNameHasDigit,   // the catalog's name cannot carry index files; none was tried
  kFileMissing,    // an index file does not exist; the indexes after it stay closed
  kUnusable,       // an index file could not be used; the indexes after it stay closed
};

struct IndexOpeningResult {
  IndexOpening outcome = IndexOpening::kOpen;
  ndx::Result code = ndx::kDone;  // the failing index's result
  int failed_index = 0;           // 1..3, 0 when none failed
};

// What removing an entry's old keys did: the result of each delete tried
// (index 1 first), and how many were tried. A delete that failed other
// than with "not there" (122) stops the removal.
struct KeyRemoval {
  std::array<ndx::Result, kIndexCount> results{};
  int tried = 0;

  ndx::Result result_of(int index) const { return results[static_cast<std::size_t>(index - 1)]; }
  // The failure that stopped the removal, kDone when there was none.
  ndx::Result failure() const;
};

class EntryIndexes : public HeldIndexChanges {
 public:
  explicit EntryIndexes(console::FileSystem& files);

  // Closes the indexes, then opens index 1, 2 and 3 of the catalog whose
  // main file is `data_file_name`, stopping at the first failure.
  IndexOpeningResult Open(const std::string& data_file_name);
  void Close();

  // The handle of index 1..3; 0 when it is not open.
  ndx::Handle handle(int index) const { return handles_[static_cast<std::size_t>(index - 1)]; }
  bool AllOpen() const;
  ndx::Kit& kit() { return kit_; }

  // Deletes `keys` (index 1..3, as the entry had them when it was loaded)
  // with `entry`, and makes the indexes durable.
  KeyRemoval RemoveKeys(const std::array<std::string, kIndexCount>& keys, EntryNumber entry);
  // Adds the keys of the entry whose main record is `main_record`: the
  // result of the first add that failed, kDone when all went in.
  ndx::Result AddKeys(const std::string& main_record, EntryNumber entry);
  // Brings the indexes back to `old_keys` for `entry`, whatever of
  // `current_keys` an unfinished save had put in: both are taken out (every
  // time they occur), then the old keys that are not empty go in again.
  // Indexes that are not open are left alone.
  void RestoreKeys(EntryNumber entry, const std::array<std::string, kIndexCount>& current_keys,
                   const std::array<std::string, kIndexCount>& old_keys);

  // One step of index 1..3 in `mode` (ndx::kStepFirst .. ndx::kStepNext).
  ndx::Result Step(int index, std::string& key, EntryNumber& entry, int mode);
  // Puts an index search back before its first key beginning with
  // `search_text` (first key, then the text, then one back): the result
  // of the last step.
  ndx::Result Reposition(int index, const std::string& search_text);

  // The open indexes' part of a save through the catalog's redo log.
  void HoldChanges() override;
  void GatherHeld(std::vector<LoggedWrite>& into) override;
  Written WriteHeld() override;
  void ForgetHeld() override;

 private:
  void SyncAll();
  // The open index files, with their place among the catalog's files.
  std::vector<std::pair<LoggedFile, ndx::NdxFile*>> OpenFiles();

  ndx::Kit kit_;
  console::FileSystem& files_;
  std::array<ndx::Handle, kIndexCount> handles_{};  // index 1 at [0]
};

}  // namespace catalog
