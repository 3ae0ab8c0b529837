// The search through an index. With indexing on and a DESCRIPTION, MODEL#
// or ID MARK criterion typed, the search looks the criterion up in that
// field's index and walks on from key to key while the field still holds
// the text; every candidate is then tested in full like an entry of the
// sequential scan. When the index has nothing (more), the user chooses how
// to go on: the summary, a new entry made from the criteria, or the
// sequential search.
#include "kardo/search/index_search.h"

#include <array>
#include <cstdint>

#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_steps.h"
#include "kardo/search/criteria.h"
#include "kardo/search/listed_entry.h"
#include "kardo/search/report_output.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"
#include "kardo/shell/index_operations.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_records.h"

namespace kardo {
namespace {

// The main-file field index `index` (1..3) is built on.
FieldPlace IndexedField(int index) {
  constexpr std::array<FieldPlace, 3> kFields = {main_record::kDescription, main_record::kModel, main_record::kIdMark};
  return kFields[static_cast<std::size_t>(index - 1)];
}

// A candidate the index gave: its main record read, then tested and put
// out as in the sequential search.
Step TakeCandidate(Kardo& k, EntryNumber entry) {
  KardoState& s = k.state;
  s.screen.current_entry = entry;
  s.search.search_position = entry;
  const std::optional<Step> jump = MatchAndOutput(k);
  FlushReportFile(k.state.search);  // the walk may stop at its next step
  return jump ? *jump : Step::kNextMatch;
}

// "Push ESC, F1, or any other": the summary, a new entry holding the
// criteria, or the search over all entry numbers without the index.
Step ChooseWayOn(Kardo& k) {
  KardoState& s = k.state;
  ShowWaitingEntry(k);
  k.con.At(21, 48, "Push ESC, F1, or any other");
  k.con.At(22, 48, "key for non-indexed search...");
  const console::Key key = k.con.keys().Read();
  if (IsEscKey(key)) return Step::kShowSearchSummary;
  if (IsFunctionKey(key, 1)) return Step::kNewEntryFromCriteria;
  s.catalog.index_in_use = false;
  k.NormalColours();
  for (int row = 20; row <= 22; ++row) k.con.Blank(row, 48, 32);
  return Step::kStartSequentialScan;
}

// An index that failed at the lookup: the search goes on over all entry
// numbers without it.
Step LookupFailed(Kardo& k, int code) {
  KardoState& s = k.state;
  k.con.At(20, 1, "7660 - ERROR DETECTED IN SEARCHING INDEX - CODE: ");
  k.con.screen().WriteNumber(code);
  s.search.search_start_entry = 1;
  s.catalog.index_in_use = false;
  k.con.At(22, 1, console::PushAnyKeyPrompt("for non-indexed search"));
  k.con.WaitForKey();
  k.NormalColours();
  k.con.Blank(20, 20, 60);
  for (int row = 21; row <= 23; ++row) k.con.Blank(row, 1, 79);
  return Step::kStartSequentialScan;
}

}  // namespace

Step ReportIndexWalkFailure(Kardo& k, int code) {
  ShowWaitingEntry(k);
  k.con.At(19, 1, "CAN'T FIND ANY OTHER MATCHING ENTRY IN INDEX.  CODE:");
  k.con.screen().WriteNumber(code);
  k.con.At(20, 1, console::PushAnyKeyPrompt("for menu"));
  k.con.WaitForKey();
  return Step::kFullRestart;
}

int IndexStepOf(IndexDirection direction) {
  switch (direction) {
    case IndexDirection::kNext: return ndx::kStepNext;
    case IndexDirection::kPrevious: return ndx::kStepPrevious;
    case IndexDirection::kNone: break;
  }
  return ndx::kStepFind;
}

int IndexLookup(Kardo& k, int index, EntryNumber& entry) {
  k.indexes.search_text = k.state.search.criteria[index].text.substr(0, kIndexKeyLength);
  std::string key = k.indexes.search_text;
  const int result = StepIndex(k, index, key, entry, ndx::kStepFind);
  k.indexes.lookup_index = index;
  k.state.search.index_search_in_progress = true;
  return result;
}

Step LookUpInIndex(Kardo& k) {
  KardoState& s = k.state;
  EntryNumber entry = 0;
  const int result = IndexLookup(k, SearchIndexOf(s.search.criteria), entry);
  if (result == ndx::kDone) {
    k.catalog->ReadMain(entry, s.screen.buffers.main);
    return TakeCandidate(k, entry);
  }
  if (result == ndx::kKeyNotFound || result == ndx::kNoMoreKeys) {
    k.ReverseColours();
    k.con.At(20, 48, "CAN'T FIND IN INDEX   ");
    return ChooseWayOn(k);
  }
  return LookupFailed(k, result);
}

Step WalkIndex(Kardo& k) {
  KardoState& s = k.state;
  const int index = k.indexes.lookup_index;
  std::string key;
  EntryNumber entry = 0;
  int result = ndx::kDone;
  do {
    result = StepIndex(k, index, key, entry, IndexStepOf(s.search.index_direction));
  } while (result == ndx::kDone && entry == 0);
  if (result != ndx::kDone && result != ndx::kNoMoreKeys) return ReportIndexWalkFailure(k, result);
  if (result == ndx::kDone) {
    k.catalog->ReadMain(entry, s.screen.buffers.main);
    const FieldPlace field = IndexedField(index);
    const std::string_view stored = std::string_view(s.screen.buffers.main).substr(field.offset, field.width);
    if (FieldContains(stored, k.indexes.search_text)) return TakeCandidate(k, entry);
  }
  ShowWaitingEntry(k);
  k.con.Blank(16, 48, 30);
  k.con.At(20, 48, "NO OTHER MATCHES IN INDEX.");
  return ChooseWayOn(k);
}

Step NewEntryFromCriteria(Kardo& k) {
  KardoState& s = k.state;
  EndPrintedReport(k.printer, k.state.search);
  s.search.index_search_in_progress = false;
  s.screen.title = " INFORMATION ENTRY SCREEN ";
  s.screen_mode = ScreenMode::kNewEntry;
  s.screen.current_entry = s.catalog.entry_count + 1;
  s.screen.current_page = 1;
  s.screen.page_drawn = {};
  k.NormalColours();
  DrawPage(k, 1);
  SkipEntriesInUse(k);
  PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 1);
  return Step::kShowPageOneAndType;
}

}  // namespace kardo
