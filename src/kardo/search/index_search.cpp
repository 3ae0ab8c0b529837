// The search through an index. With indexing on and a DESCRIPTION, MODEL#
// or ID MARK criterion typed, the search looks the criterion up in that
// field's index and walks on from key to key while the field still holds
// the text; every candidate is then tested in full like an entry of the
// sequential scan. When the index has nothing (more), the user chooses how
// to go on: the summary, a new entry made from the criteria, or the
// sequential search.
#include "kardo/search/index_search.h"
#include "kardo/search/search_screen_areas.h"

#include <array>
#include <cstdint>

#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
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
Step TakeCandidate(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  s.screen.current_entry = entry;
  s.search.search_position = entry;
  const std::optional<Step> jump = MatchAndOutput(k, catalog);
  FlushReportFile(k.state.search);  // the walk may stop at its next step
  return jump ? *jump : Step::kNextMatch;
}

// "Push ESC, F1, or any other": the summary, a new entry holding the
// criteria, or the search over all entry numbers without the index.
Step ChooseWayOn(Kardo& k) {
  KardoState& s = k.state;
  ShowWaitingEntry(k);
  WriteMessage(k.con, kWayOnRow, "Push ESC, F1, or any other");
  WriteMessage(k.con, kWayOnSecondRow, "key for non-indexed search...");
  const console::Key key = k.con.keys().Read();
  if (IsEscKey(key)) return Step::kShowSearchSummary;
  if (IsFunctionKey(key, 1)) return Step::kNewEntryFromCriteria;
  s.catalog.index_in_use = false;
  k.NormalColours();
  for (int row = kIndexMessageRow; row <= kWayOnSecondRow; ++row)
    k.con.Blank(row, kMessageArea.column, kMessageAreaToEdgeWidth);
  return Step::kStartSequentialScan;
}

// An index that failed at the lookup: the search goes on over all entry
// numbers without it.
Step LookupFailed(Kardo& k, ndx::Result code) {
  KardoState& s = k.state;
  k.con.At(kIndexLookupFailure.row, kIndexLookupFailure.column, "7660 - ERROR DETECTED IN SEARCHING INDEX - CODE: ");
  k.con.screen().WriteNumber(ndx::ResultNumber(code));
  s.search.search_start_entry = EntryNumber{1};
  s.catalog.index_in_use = false;
  k.con.At(kIndexLookupFailurePrompt.row, kIndexLookupFailurePrompt.column,
           console::PushAnyKeyPrompt("for non-indexed search"));
  k.con.WaitForKey();
  k.NormalColours();
  k.con.Blank(kIndexLookupFailure.row, kIndexLookupFailureClearedFrom, kIndexLookupFailureClearedWidth);
  for (int row = kIndexLookupFailure.row + 1; row <= kUnderFieldsLastRow; ++row) k.con.Blank(row, 1, kUnderFieldsWidth);
  return Step::kStartSequentialScan;
}

}  // namespace

Step ReportIndexWalkFailure(Kardo& k, ndx::Result code) {
  ShowWaitingEntry(k);
  k.con.At(kIndexWalkFailure.row, kIndexWalkFailure.column, "CAN'T FIND ANY OTHER MATCHING ENTRY IN INDEX.  CODE:");
  k.con.screen().WriteNumber(ndx::ResultNumber(code));
  k.con.At(kIndexWalkFailurePrompt.row, kIndexWalkFailurePrompt.column, console::PushAnyKeyPrompt("for menu"));
  k.con.WaitForKey();
  return Step::kFullRestart;
}

ndx::Result IndexLookup(IndexSet& indexes, const SearchCriteriaArray& criteria, int index, EntryNumber& entry) {
  indexes.search_text = criteria[index].text.substr(0, kIndexKeyLength);
  std::string key = indexes.search_text;
  const ndx::Result result = indexes.Step(index, key, entry, ndx::kStepFind);
  indexes.lookup_index = index;
  return result;
}

Step LookUpInIndex(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  EntryNumber entry{0};
  const ndx::Result result = IndexLookup(open.indexes(), s.search.criteria, SearchIndexOf(s.search.criteria), entry);
  if (result == ndx::kDone) {
    open.catalog().ReadMain(entry, s.search.records.main);
    return TakeCandidate(k, open.catalog(), entry);
  }
  if (result == ndx::kKeyNotFound || result == ndx::kNoMoreKeys) {
    k.ReverseColours();
    WriteMessage(k.con, kIndexMessageRow, "CAN'T FIND IN INDEX   ");
    return ChooseWayOn(k);
  }
  return LookupFailed(k, result);
}

Step WalkIndex(Kardo& k, OpenCatalog& open, IndexDirection direction) {
  KardoState& s = k.state;
  IndexSet& indexes = open.indexes();
  const int step = direction == IndexDirection::kNext ? ndx::kStepNext : ndx::kStepPrevious;
  const int index = indexes.lookup_index;
  std::string key;
  EntryNumber entry{0};
  ndx::Result result = ndx::kDone;
  do {
    result = indexes.Step(index, key, entry, step);
  } while (result == ndx::kDone && entry == kNoEntry);
  if (result != ndx::kDone && result != ndx::kNoMoreKeys) return ReportIndexWalkFailure(k, result);
  if (result == ndx::kDone) {
    open.catalog().ReadMain(entry, s.search.records.main);
    const FieldPlace field = IndexedField(index);
    const std::string_view stored = std::string_view(s.search.records.main).substr(field.offset, field.width);
    if (FieldContains(stored, indexes.search_text)) return TakeCandidate(k, open.catalog(), entry);
  }
  ShowWaitingEntry(k);
  BlankMessageRow(k.con, kProgressRow);
  WriteMessage(k.con, kIndexMessageRow, "NO OTHER MATCHES IN INDEX.");
  return ChooseWayOn(k);
}

Step NewEntryFromCriteria(Kardo& k, OpenCatalog& open) {
  EndPrintedReport(k.printer, k.state.search);
  DrawNewEntryPageOne(k);
  SkipEntriesInUse(k, open.catalog());
  PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 1);
  return Step::kShowPageOneAndType;
}

}  // namespace kardo
