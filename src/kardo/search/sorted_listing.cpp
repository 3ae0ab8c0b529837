// F4: the whole catalog in the order of DESCRIPTION, MODEL# or ID MARK,
// walked through that field's index from its first key (or from the first
// key that begins with the criterion typed for the field) to its last. The
// entries are not tested: every key is listed once, deleted entries
// included; entries whose field is blank have no key and are not listed.
#include "kardo/search/sorted_listing.h"
#include "kardo/search/search_screen_areas.h"

#include <array>

#include "console/screen_parts.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/criteria.h"
#include "kardo/search/index_search.h"
#include "kardo/search/listed_entry.h"
#include "kardo/search/range_listing.h"
#include "kardo/search/report_output.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"
#include "kardo/shell/index_operations.h"

namespace kardo {
namespace {

// The order of index `index` (1..3) as the listing names it.
const char* OrderName(int index) {
  constexpr std::array<const char*, 3> kNames = {"DESCRIPTION...", "MODEL #... ", "ID MARKS... "};
  return kNames[static_cast<std::size_t>(index - 1)];
}

Step IndexRequired(console::ProgramContext& program) {
  program.NormalColours();
  program.con.Clear();
  const ScreenPlace& notice = kIndexRequiredNotice;
  program.con.At(notice.row, notice.column, "INDEXING IS REQUIRED FOR THIS FUNCTION.");
  program.con.At(notice.row + 2, notice.column, "THE INDEX IS OFF OR THERE IS NO INDEX FOR THE");
  program.con.At(notice.row + 4, notice.column, "SELECTED CATALOG FILE.");
  program.con.At(kIndexRequiredPrompt.row, kIndexRequiredPrompt.column, console::PushAnyKeyPrompt("for menu"));
  program.con.WaitForKey();
  return Step::kFullRestart;
}

void ShowOrderChoice(console::ProgramContext& program) {
  program.NormalColours();
  for (int row = kOrderChoiceFirstRow; row <= kOrderChoiceLastRow; ++row) program.con.Blank(row, 1, kUnderFieldsWidth);
  WriteMessage(program.con, kOrderChoiceTitleRow, "LIST ALL ENTRIES:");
  WriteMessage(program.con, kOrderChoiceFirstKeyRow, "F1 - Alphabetically by Descrip. ");
  WriteMessage(program.con, kOrderChoiceFirstKeyRow + 1, "F2 - In order by model #.");
  WriteMessage(program.con, kOrderChoiceFirstKeyRow + 2, "F3 - In order by ID marks");
}

// The index chosen by F1, F2 or F3; 0 for Escape; -1 for any other key.
int OrderOfKey(const console::Key& key) {
  if (IsEscKey(key)) return 0;
  const int n = FunctionKeyNumber(key);
  return n >= 1 && n <= 3 ? n : -1;
}

void ShowSortingBy(console::ProgramContext& program, int index) {
  program.NormalColours();
  program.con.Blank(25, 1, 79);
  for (int row = kOrderChoiceFirstRow; row <= kOrderChoiceLastRow; ++row)
    program.con.Blank(row, kSaveCornerColumn, kSaveCornerWidth);
  program.con.ShowCursor();
  WriteMessage(program.con, kSortingByRow, std::string("SORTING BY ") + OrderName(index));
}

Step NoIndexFile(console::ProgramContext& program) {
  WriteMessage(program.con, kNoIndexFileRow, "THERE IS NO INDEX FILE FOR");
  WriteMessage(program.con, kNoIndexFileRow + 1, "THE SELECTED DATA FILE.");
  WriteMessage(program.con, kNoIndexFileRow + 2, console::PushAnyKeyPrompt("for menu"));
  program.con.WaitForKey();
  return Step::kFullRestart;
}

// The walk starts at the first key that begins with the criterion of the
// chosen field. False when no key does (or the index failed): the message
// has been shown and the index is off for the rest of the visit.
bool FindStart(Kardo& k, IndexSet& indexes, int index) {
  KardoState& s = k.state;
  EntryNumber entry{0};
  if (IndexLookup(indexes, k.state.search.criteria, index, entry) == ndx::kDone) {
    s.search.search_position = entry;
    return true;
  }
  s.search.search_start_entry = EntryNumber{1};
  s.catalog.index_in_use = false;
  k.con.At(kNotFoundInIndex.row, kNotFoundInIndex.column, "NOT FOUND IN INDEX.  " + console::PushAnyKeyPrompt());
  k.con.WaitForKey();
  return false;
}

void PutOutHeading(Kardo& k) {
  KardoState& s = k.state;
  const bool prints = PrintsReport(s.search.output_mode);
  if (!prints && !WritesReport(s.search.output_mode)) return;
  for (const char* line : {"ALPHABETICAL LISTING OF ALL ENTRIES", "", ""}) {
    if (prints) {
      PrintReportLine(k.printer, k.state.search, line);
    } else {
      WriteReportLine(k.state.search, line);
    }
  }
  s.search.page_line_count = 3;
}

// Steps the walk to the next key. Nothing while the walk goes on; the
// summary after the last key; a failure of the index is reported.
std::optional<Step> StepToNextKey(Kardo& k, IndexSet& indexes) {
  KardoState& s = k.state;
  std::string key;
  EntryNumber entry{0};
  const ndx::Result result = indexes.Step(s.listing.sorted_index, key, entry, ndx::kStepNext);
  if (result == ndx::kDone) {
    s.search.search_position = entry;
    return std::nullopt;
  }
  ShowWaitingEntry(k);
  if (result == ndx::kNoMoreKeys) return Step::kShowSearchSummary;
  return ReportIndexWalkFailure(k, result);
}

}  // namespace

Step StartSortedListing(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  PrepareListing(k);
  s.screen.current_page = 1;
  s.screen.ForgetDrawnPages();
  k.NormalColours();
  if (!s.catalog.index_in_use) return IndexRequired(k);
  if (!OpenIndexes(k, open.indexes())) return Step::kFileNameScreen;
  int index = -1;
  while (index < 0) {
    ShowOrderChoice(k);
    if (!s.catalog.index_in_use) return IndexRequired(k);
    index = OrderOfKey(k.con.keys().Read());
  }
  if (index == 0) return Step::kFullRestart;

  s.screen_mode = ScreenMode::kSortedListingStart;
  CollectCriteria(k.state.screen.cells, k.state.catalog, CriteriaScope::kFirstThree, k.state.search.criteria);
  ShowSortingBy(k, index);
  s.listing.sorted_index = index;
  std::string key;
  EntryNumber entry{0};
  const ndx::Result first = open.indexes().Step(index, key, entry, ndx::kStepFirst);
  if (first == ndx::kNotOpen) return NoIndexFile(k);
  s.search.search_position = first == ndx::kDone ? entry : kNoEntry;
  if (s.search.criteria[index].active && !FindStart(k, open.indexes(), index)) {
    return Step::kClearSearchScreen;
  }
  s.screen_mode = ScreenMode::kSortedListing;
  // The total counts the listed entries only (see the normal search).
  s.search.running_total = 0;
  s.search.waiting = {};
  PutOutHeading(k);
  return Step::kListSortedEntry;
}

Step ListSortedEntry(Kardo& k, OpenCatalog& open) {
  KardoState& s = k.state;
  for (;;) {
    const console::Key key = k.con.keys().Poll();
    if (!key.empty()) ShowWaitingEntry(k);
    if (IsEscKey(key) || IsFunctionKey(key, 9)) return Step::kSearchScreen;
    if (s.search.search_position > kNoEntry) {
      open.catalog().ReadMain(s.search.search_position, s.search.records.main);
      const std::optional<Step> jump = OutputMatch(k);
      FlushReportFile(k.state.search);  // the walk may stop at its next step
      return jump ? *jump : Step::kNextMatch;
    }
    ShowWaitingEntry(k);
    k.con.At(kTitleRow, kEntryNumberColumn, "NO ENTRY          ");
    if (auto end = StepToNextKey(k, open.indexes())) return *end;
  }
}

Step NextSortedKey(Kardo& k, OpenCatalog& open) {
  if (auto end = StepToNextKey(k, open.indexes())) return *end;
  return Step::kListSortedEntry;
}

Step KeepListedEntrySaved(Kardo& k) {
  KardoState& s = k.state;
  s.listing.listed_entries_saved.try_emplace(s.screen.current_entry, s.screen.old_index_keys);
  s.search.search_position = s.screen.current_entry;
  return Step::kShowFoundEntry;
}

bool UpdateKeysOfListedEntries(Kardo& k) {
  KardoState& s = k.state;
  const auto saved = std::move(s.listing.listed_entries_saved);
  s.listing.listed_entries_saved.clear();
  for (const auto& [entry, old_keys] : saved) {
    s.screen.old_index_keys = old_keys;
    // The keys' change goes through the catalog's redo log as the saves do.
    OpenCatalog& open = k.open_catalog();
    catalog::CatalogSave keys(open.catalog(), &open.indexes());
    RemoveOldKeys(k, open, entry);
    ndx::Result failure = AddKeys(k, open, entry);
    if (!keys.Confirm() && failure == ndx::kDone) failure = ndx::kIoError;
    if (failure != ndx::kDone) {
      ShowAddKeysFailure(k, failure);
      return false;
    }
  }
  return true;
}

}  // namespace kardo
