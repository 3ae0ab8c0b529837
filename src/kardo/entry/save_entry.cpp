// The save procedure of every mode that saves: the entry's records written
// from the cells (a new entry first linked to the entry saved before it),
// the index brought up to date, then on by `ScreenMode`. Each record is on
// disk when its write returns, so a saved entry survives the program being
// stopped right after; the save's journal (save_journal.h) makes a save
// stopped half-way absent again at the next start.
#include "console/numbers.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/shell/index_operations.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/entry_writing.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

// The typed fields of a page into their record buffer, blank-padded.
void PutPageFields(KardoState& s, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) {
    if (!slot.typed) continue;
    PutText(RecordBuffer(s, slot.record), slot.place.offset, slot.place.width, FieldText(s, slot));
  }
}

// A new entry n: the entry saved before it gets n as its next entry, the
// header remembers n, and n's record is built on that entry's buffer.
void LinkNewEntry(Kardo& k, double entry) {
  KardoState& s = k.state;
  s.main_buffer = catalog::LinkNewEntry(*k.catalog, s.last_saved_entry, entry);
  s.last_saved_entry = entry;
}

void DiscardPendingKeys(Kardo& k, int count) {
  for (int i = 0; i < count; ++i) k.con.keys().DiscardOne();
}

// The records of the entry, page by page as far as the level goes. The
// number moves on to the next entry in the new-entry and edit modes.
void WriteEntryRecords(Kardo& k, double entry) {
  KardoState& s = k.state;
  PutPageFields(s, 1);
  if (HasPageTwo(s)) PutPageFields(s, 2);
  if (HasPageThree(s)) PutPageFields(s, 3);
  DiscardPendingKeys(k, 2);
  // Copies, so that the buffers stay whole when a write fails.
  EntryRecords records{s.main_buffer, s.second_buffer, s.third_buffer};
  catalog::WriteEntryRecords(*k.catalog, entry, records, k.clock.Now());
  s.main_buffer = std::move(records.main);
  s.second_buffer = std::move(records.second);
  s.third_buffer = std::move(records.third);
  ClearCells(k, 1);
  if (HasPageTwo(s)) ClearCells(k, 2);
  if (HasPageThree(s)) ClearCells(k, 3);
  if (s.ScreenMode < 6) s.current_entry += 1;
}

// After a save during the deleted-entries search the saved entry is shown
// again in place, with the legend of that search.
Step ShowSavedDeletedMatch(Kardo& k, double entry, int saved_from_page) {
  if (saved_from_page != 1) DrawPage(k, 1);
  k.ReverseColours();
  k.con.At(25, 1, " F1 - SEARCH AGAIN ");
  k.con.At(25, 27, " F5 - SAVE CHANGES ");
  k.con.At(25, 67, " F10 - MENU ");
  k.NormalColours();
  k.con.Blank(16, 48, 30);
  ShowEntry(k, entry);
  return Step::kShowAndLoop;
}

// What a save is about to change, as it stands, for the save's journal:
// the records, and the keys the indexes hold for the entry (none for a new
// entry, the keys it was loaded with for an edited one).
SaveNote NoteOfSave(Kardo& k, double entry) {
  const int mode = k.state.ScreenMode;
  const double previous = mode == 0 ? PreviousInChain(k.state.last_saved_entry, entry) : 0;
  SaveNote note = k.catalog->NoteBeforeSave(entry, previous);
  note.keys_change = mode != 7 && IndexKeysKept(k);
  if (mode == 1 || mode >= 6) {
    const OldIndexKeys& old = k.state.old_index_keys;
    note.old_keys = {IndexKey(old.description), IndexKey(old.model), IndexKey(old.id_mark)};
  } else {
    note.old_keys.fill(IndexKey(""));
  }
  return note;
}

// The index steps and where the workflow goes on. The save is confirmed
// (its journal emptied) once its index steps are through, also when adding
// a key failed: the message then says the entry was saved.
Step ContinueAfterSave(Kardo& k, double entry, int saved_from_page) {
  const int mode = k.state.ScreenMode;
  if (mode == 7) {
    k.catalog->EndSave();
    return Step::kShowMatch;
  }
  if (mode == 1 || mode >= 6) RemoveOldKeys(k, entry);
  const int failure = AddKeys(k, entry);
  k.catalog->EndSave();
  if (failure != ndx::kDone) {
    ShowAddKeysFailure(k, failure);
    return Step::kFullRestart;
  }
  if (mode >= 6) RepositionIndex(k);
  switch (mode) {
    case 0: return Step::kNewEntryNextNumber;
    case 1: return Step::kEditStart;
    case 4: return Step::kSearchScreen;
    case 8: return ShowSavedDeletedMatch(k, entry, saved_from_page);
    default: return mode >= 5 ? Step::kSearchContinuation : Step::kSettingsReload;
  }
}

}  // namespace

Step SaveEntry(Kardo& k) {
  KardoState& s = k.state;
  const int saved_from_page = s.current_page;
  s.current_page = 1;
  s.page_drawn = {};
  k.NormalColours();
  k.con.At(25, 1, "   SAVING ENTRY " + std::string(30, ' '));
  const double entry = s.current_entry;
  k.catalog->BeginSave(NoteOfSave(k, entry));
  if (s.ScreenMode == 0) LinkNewEntry(k, entry);
  WriteEntryRecords(k, entry);
  return ContinueAfterSave(k, entry, saved_from_page);
}

}  // namespace kardo
