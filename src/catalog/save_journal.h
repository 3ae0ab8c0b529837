// The save journal of the previous version: an undo note that the save
// wrote, synced, before its first write, and removed once it was through
// (the journal now holds the redo log, redo_log.h, under the same name).
// A catalog stopped mid-save by that version still holds one: the next
// opening finds it (Pending) and undoes the unfinished save
// (RecoverUnfinishedSave). The note carries a checksum, so one cut short by
// a stop is known as such (nothing of the save was written yet then).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The first bytes of an undo note, which a redo log's never are.
inline constexpr std::string_view kSaveNoteMagic = "BBS1";

// The note's bytes as the previous version wrote them.
std::string EncodeSaveNote(const SaveNote& note);

// "KARDO.DAT" -> "KARDO.SAV", the name of the undo note and of the redo
// log after it (the names keep their length, as the
// catalog's other names do).
std::string SaveJournalName(const std::string& data_file_name);

class SaveJournal {
 public:
  SaveJournal(console::FileSystem& files, std::string name) : files_(files), name_(std::move(name)) {}
  SaveJournal(const SaveJournal&) = delete;
  SaveJournal& operator=(const SaveJournal&) = delete;

  // The note of a save that did not get through, when the journal holds a
  // whole one; a note cut short is removed (its save had not written
  // anything yet). A journal that is no undo note (a redo log) is left
  // alone. Does not create the file.
  std::optional<SaveNote> Pending();
  // An unfinished save has been undone: its journal goes.
  void Drop();

 private:
  console::FileSystem& files_;
  std::string name_;
};

}  // namespace catalog
