// The save procedure of every mode that saves: the entry's records written
// from the cells (a new entry first linked to the entry saved before it),
// the index brought up to date, then on by the screen mode. The records and
// index blocks are held until the save is through, then confirmed with one
// sync of the catalog's redo log (redo_log.h): a saved entry survives the
// program being stopped right after, and a save stopped half-way is absent.
#include "console/numbers.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/entry/key_actions.h"
#include "kardo/shell/index_operations.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/entry_writing.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

// The typed fields of a page into their record buffer, blank-padded.
void PutPageFields(EntryScreenState& screen, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) {
    if (!slot.typed) continue;
    PutText(RecordBuffer(screen.buffers, slot.record), slot.place.offset, slot.place.width,
            FieldText(screen.cells, slot));
  }
}

// The entry was loaded from the catalog (edited, or shown by a search or
// listing): the indexes hold keys for it that a save replaces.
bool EntryWasLoaded(ScreenMode mode) { return mode == ScreenMode::kEditEntry || ShowsSearchResult(mode); }

// A new entry n: the entry saved before it gets n as its next entry, the
// header remembers n, and n's record is built on that entry's buffer.
void LinkNewEntry(KardoState& s, Catalog& catalog, EntryNumber entry) {
  s.screen.buffers.main = catalog::LinkNewEntry(catalog, s.catalog.last_saved_entry, entry);
  s.catalog.last_saved_entry = entry;
}

void DiscardPendingKeys(console::Console& con, int count) {
  for (int i = 0; i < count; ++i) con.keys().DiscardOne();
}

// The records of the entry, page by page as far as the level goes. The
// number moves on to the next entry in the new-entry and edit modes.
void WriteEntryRecords(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  PutPageFields(s.screen, 1);
  if (HasPageTwo(s.catalog)) PutPageFields(s.screen, 2);
  if (HasPageThree(s.catalog)) PutPageFields(s.screen, 3);
  DiscardPendingKeys(k.con, 2);
  // Copies, so that the buffers stay whole when a write fails.
  EntryRecords records{s.screen.buffers.main, s.screen.buffers.second, s.screen.buffers.third};
  catalog::WriteEntryRecords(catalog, entry, records, k.clock.Now());
  s.screen.buffers.main = std::move(records.main);
  s.screen.buffers.second = std::move(records.second);
  s.screen.buffers.third = std::move(records.third);
  ClearCellsOfLevel(s.screen.cells, s.catalog);
  if (!ShowsSearchResult(s.screen_mode)) s.screen.current_entry = s.screen.current_entry.Next();
}

// After a save during the deleted-entries search the saved entry is shown
// again in place, with the legend of that search.
Step ShowSavedDeletedMatch(Kardo& k, Catalog& catalog, EntryNumber entry, int saved_from_page) {
  if (saved_from_page != 1) DrawPage(k, 1);
  k.ReverseColours();
  console::WriteLegendItems(k.con, kSavedDeletedMatchLegend);
  k.NormalColours();
  BlankMessageRow(k.con, kProgressRow);
  ShowEntry(k, catalog, entry);
  return Step::kShowPageOneAndType;
}

// The index steps and where the workflow goes on. The save is confirmed
// once its index steps are through, also when adding a key failed: the
// message then says the entry was saved.
Step ContinueAfterSave(Kardo& k, OpenCatalog& open, EntryNumber entry, int saved_from_page,
                       catalog::CatalogSave& save) {
  const ScreenMode mode = k.state.screen_mode;
  if (mode == ScreenMode::kSortedListing) {
    save.Confirm();
    return Step::kKeepListedEntrySaved;
  }
  if (EntryWasLoaded(mode)) RemoveOldKeys(k, open, entry);
  ndx::Result failure = AddKeys(k, open, entry);
  // An index file that refused the save's blocks: as a key it refused.
  if (!save.Confirm() && failure == ndx::kDone) failure = ndx::kIoError;
  if (failure != ndx::kDone) {
    ShowAddKeysFailure(k, failure);
    return Step::kFullRestart;
  }
  if (ShowsSearchResult(mode)) RepositionIndex(open.indexes(), k.state.catalog);
  switch (mode) {
    case ScreenMode::kNewEntry: return Step::kNextNewEntry;
    case ScreenMode::kEditEntry: return Step::kAskEntryToEdit;
    case ScreenMode::kSearchScreenDrawn: return Step::kSearchScreen;
    case ScreenMode::kDeletedSearch: return ShowSavedDeletedMatch(k, open.catalog(), entry, saved_from_page);
    case ScreenMode::kSearchScreen:
    case ScreenMode::kSearchResult:
    case ScreenMode::kSortedListing:
    case ScreenMode::kSortedListingStart: return Step::kShowSavedMatchAgain;
  }
  return Step::kSettingsReload;
}

}  // namespace

Step SaveEntry(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  const int saved_from_page = s.screen.current_page;
  s.screen.current_page = 1;
  s.screen.ForgetDrawnPages();
  k.NormalColours();
  k.con.At(25, 1, "   SAVING ENTRY " + std::string(30, ' '));
  const EntryNumber entry = s.screen.current_entry;
  catalog::CatalogSave save(open.catalog(), &open.indexes());
  if (s.screen_mode == ScreenMode::kNewEntry) LinkNewEntry(s, open.catalog(), entry);
  WriteEntryRecords(k, open.catalog(), entry);
  const std::string notice = ValueNotice(entry, s.screen.buffers.main);
  const Step next = ContinueAfterSave(k, open, entry, saved_from_page, save);
  // The screen the workflow goes on to tells it; a save whose index steps
  // failed has told its own message instead.
  if (next != Step::kFullRestart) s.screen.value_notice = notice;
  return next;
}

}  // namespace kardo
