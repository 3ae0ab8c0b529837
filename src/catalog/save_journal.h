// The journal of a save in progress: how a save of an entry becomes whole
// or absent across a stop at any of its writes.
//
// Before a save writes anything, the journal beside the catalog (stem +
// ".SAV", for example KARDO.SAV) is made and receives, synced, what the save
// is about to change as it stands: the entry's records in the main, second and third
// file (or that they lay past the end of their files), the record of the
// entry it links to and header record 5 for a new entry, and the index keys
// the entry had. When the save, its index steps included, is through, the
// journal is emptied, durably, and removed: from then on the save is
// confirmed. The next
// start of KARDO on the catalog finds a journal that is not empty and undoes
// the unfinished save (see RecoverUnfinishedSave): the save is absent. The
// journal carries a checksum, so one cut short by a stop is known as such
// (nothing of the save was written yet then).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "console/files.h"

namespace catalog {

struct SaveNote {
  std::uint32_t entry = 0;
  // The save changes the entry's index keys (indexing is kept for it).
  bool keys_change = false;
  // A new entry: the entry whose next-entry link it sets (0: none), that
  // entry's main record before, and header record 5 before.
  std::uint32_t linked_entry = 0;
  std::string linked_before;
  std::string header5_before;
  // The entry's records before, and how many records each file held.
  std::array<std::string, 3> records_before;  // main, second, third ("" where the file is not used)
  std::array<std::uint32_t, 3> file_records{};
  // The keys the three indexes held for the entry (40 characters each,
  // blank for none).
  std::array<std::string, 3> old_keys;
};

// "KARDO.DAT" -> "KARDO.SAV" (the names keep their length, as the
// catalog's other names do).
std::string SaveJournalName(const std::string& data_file_name);

class SaveJournal {
 public:
  SaveJournal(console::FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
  ~SaveJournal();
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

  // Written and synced before the save's first write.
  void Begin(const SaveNote& note);
  // The save is through: the journal is emptied, synced, and removed.
  void End();
  // The note of a save that did not get through, when the journal holds a
  // whole one; a journal left empty or cut short is removed (its save had
  // not written anything yet). Does not create the file.
  std::optional<SaveNote> Pending();
  // An unfinished save has been undone: its journal goes.
  void Drop();

 private:
  console::FileSystem& files_;
  std::string name_;
  std::unique_ptr<console::RecordFile> file_;
};

}  // namespace catalog
