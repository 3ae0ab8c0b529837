// The search engine: the starts of the normal and the deleted-entries
// search, the scan over the entry numbers, the test of each entry, the
// output of each match, the next and previous match and the summary.
//
// The scan runs in one step from the current search position until it must
// jump (to the search-result view, or away when the user stops it). It
// looks at the keyboard once for every saved entry without waiting, so that
// F8 and F9 act during a long scan; the terminal brings itself up to date
// on those looks at most about 60 times a second.
#include "kardo/search/search_engine.h"
#include "kardo/search/search_screen_areas.h"

#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/criteria.h"
#include "kardo/search/entry_number_text.h"
#include "kardo/search/listed_entry.h"
#include "kardo/search/report_format.h"
#include "kardo/search/report_output.h"
#include "kardo/search/search_steps.h"
#include "kardo/search/sorted_listing.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_records.h"

namespace kardo {
namespace {

// What the test of one entry found.
enum class Verdict { kNoMatch, kMatch, kAbandon, kRestart };

std::int16_t StatusOf(const EntryRecords& records) { return console::GetInt16(records.main, main_record::kStatus); }

// Whether the test of the entry read looks at the keyboard:
// the deleted-entries search never does, a normal search for every saved
// entry.
bool LooksAtKeyboard(ScreenMode mode, const EntryRecords& records) {
  return mode != ScreenMode::kDeletedSearch && StatusOf(records) == kStatusSaved;
}

// The entry number the sequential scan shows at (1, 68). The terminal
// shows the screen at most about 60 times a second, so the number is
// written when the terminal is due to show it, and before anything that
// stops at an entry (a key, a match, the end of the scan), so that the
// number on the screen is always the entry the scan is at whenever it can
// be seen. Whether a showing is due is asked every few dozen entries only:
// asking costs a look at the clock, and a showing a few microseconds late
// is still the entry the scan is at.
class ScanPosition {
 public:
  explicit ScanPosition(Kardo& k) : k_(k) {}
  // The scan has moved to the entry at the search position. True when the
  // terminal is due to show it.
  bool Moved() {
    pending_ = true;
    if (++moves_ % kMovesPerAsk != 0 || !k_.con.terminal().RefreshDue()) return false;
    ShowWaitingEntry(k_);
    Show();
    return true;
  }
  void Settle() {
    if (pending_) Show();
  }

 private:
  void Show() {
    k_.con.HideCursor();
    k_.con.At(kTitleRow, kScanNumberColumn, text_.Grouped(k_.state.search.search_position.value()));
    pending_ = false;
  }

  static constexpr unsigned kMovesPerAsk = 64;
  Kardo& k_;
  EntryNumberText text_;
  unsigned moves_ = 0;
  bool pending_ = false;
};

// F8 during the scan: wait for any key, then test the same entry again.
void Pause(console::Console& con, SearchRun& run) {
  FlushReportFile(run);
  con.At(kPausePrompt.row, kPausePrompt.column, console::PushAnyKeyPrompt());
  con.WaitForKey();
  con.Blank(kPausePrompt.row, kPausePrompt.column, kPausePromptWidth);
}

// The keyboard as a saved entry is tested: F9 abandons the search, Escape
// leaves for the full restart, F8 pauses; other keys are thrown away.
std::optional<Verdict> LookAtKeyboard(Kardo& k, ScanPosition* position) {
  KardoState& s = k.state;
  for (;;) {
    s.screen.ForgetDetailPages();
    const console::Key key = k.con.keys().Poll();
    if (key.empty()) return std::nullopt;
    ShowWaitingEntry(k);
    if (position != nullptr) position->Settle();
    if (IsFunctionKey(key, 9)) return Verdict::kAbandon;
    if (IsEscKey(key)) return Verdict::kRestart;
    if (!IsFunctionKey(key, 8)) return std::nullopt;
    Pause(k.con, k.state.search);
  }
}

// The criteria of page 2 or 3 against the entry's record of that page. A
// page without an active criterion has nothing to test: its record is not
// read for it (the output reads it when the entry is shown).
bool PassesDetailPage(Catalog& catalog, SearchRun& run, int page) {
  if (!PageHasActiveCriterion(run.criteria, page)) return true;
  if (page == 2) {
    catalog.ReadSecond(run.search_position, run.records.second);
  } else {
    catalog.ReadThird(run.search_position, run.records.third);
  }
  run.criterion_seen = true;
  return TestCriteriaOfPage(run.criteria, run.records, page) == PageTest::kPassed;
}

// MatchEntry: the entry whose main record the search read against
// the status and every active criterion of the pages the level has. The
// second and third records are read only for an entry that passed every
// test before them.
Verdict MatchEntry(Kardo& k, Catalog& catalog, ScanPosition* position = nullptr) {
  KardoState& s = k.state;
  const std::int16_t status = StatusOf(s.search.records);
  if (s.screen_mode == ScreenMode::kDeletedSearch) {
    if (status != kStatusDeleted) return Verdict::kNoMatch;
    s.search.criterion_seen = true;
    return Verdict::kMatch;
  }
  s.screen.ForgetDetailPages();
  if (status != kStatusSaved) return Verdict::kNoMatch;
  if (auto stop = LookAtKeyboard(k, position)) return *stop;
  if (PageHasActiveCriterion(s.search.criteria, 1)) s.search.criterion_seen = true;
  if (TestCriteriaOfPage(s.search.criteria, s.search.records, 1) == PageTest::kFailed) return Verdict::kNoMatch;
  if (!HasPageTwo(s.catalog)) return Verdict::kMatch;
  if (!PassesDetailPage(catalog, s.search, 2)) return Verdict::kNoMatch;
  if (!HasPageThree(s.catalog)) return Verdict::kMatch;
  return PassesDetailPage(catalog, s.search, 3) ? Verdict::kMatch : Verdict::kNoMatch;
}

// Whether OutputMatch puts the found entry out to a printed or disk report.
bool PutOutToReport(const KardoState& s) {
  if (s.screen_mode == ScreenMode::kSearchResult && !s.search.criterion_seen) return false;
  return PrintsReport(s.search.output_mode) || WritesReport(s.search.output_mode);
}

// The step of each way on after an entry.
Step StepOfNextWay(SearchRun& run, NextWay way, IndexDirection index_direction) {
  switch (way) {
    case NextWay::kSortedListing: return Step::kNextSortedKey;
    case NextWay::kIndexWalk:
      return index_direction == IndexDirection::kNext ? Step::kWalkIndexForward : Step::kWalkIndexBack;
    case NextWay::kSequential: break;
  }
  run.search_position = run.search_position.Next();
  return Step::kContinueScan;
}

// The common start of F6 and F8.
Step StartNormalSearch(Kardo& k) {
  KardoState& s = k.state;
  k.NormalColours();
  WriteMessage(k.con, kProgressRow, "SEARCH IN PROGRESS     ");
  BlankMessageRow(k.con, kProgressSecondRow);
  s.screen_mode = ScreenMode::kSearchResult;
  if (IsEscKey(k.con.keys().Poll())) {
    // F10 sends an Enter after the Escape: the menu must not take it as
    // the choice of its highlighted item.
    k.con.keys().DiscardOne();
    return Step::kMenuRedisplay;
  }
  for (int row = kUnderFieldsFirstRow; row <= kUnderFieldsLastRow; ++row) k.con.Blank(row, 1, kUnderFieldsWidth);
  CollectCriteria(k.state.screen.cells, k.state.catalog, CriteriaScope::kAllFields, k.state.search.criteria);
  // The total counts this search's entries only: a search or listing left
  // half-way does not reset it on the way back to this screen.
  s.search.running_total = 0;
  s.search.waiting = {};
  if (WritesReport(s.search.output_mode)) {
    WriteReportHeader(k);
  } else if (PrintsReport(s.search.output_mode)) {
    PrintReportHeader(k);
  } else {
    s.search.page_line_count = 0;
  }
  const bool through_index = s.catalog.index_in_use && HasIndexCriterion(s.search.criteria);
  return through_index ? Step::kLookUpInIndex : Step::kStartSequentialScan;
}

// The summary's total on the printer or in the report file.
void PutOutTotal(console::Printer& printer, SearchRun& run) {
  const std::string total = TotalLine(run.running_total);
  if (run.output_mode == OutputMode::kDisk) {
    WriteReportTotal(run, total);
  } else if (PrintsReport(run.output_mode)) {
    PrintReportLine(printer, run, "");
    printer.Print(total);
    PrintReportLine(printer, run, "\f");
    EndPrintedReport(printer, run);
  }
}

// The scan over the entry numbers. Between two entries that are passed
// over nothing on the screen changes but the entry number, so the messages
// of NextMatch's first step are written again only after an entry that
// was put out.
Step ScanEntries(Kardo& k, Catalog& catalog) {
  KardoState& s = k.state;
  ScanPosition position(k);
  bool next_match_shown = false;
  while (s.search.search_position <= s.catalog.entry_count) {
    s.search.criterion_seen = false;
    catalog.ReadMain(s.search.search_position, s.search.records.main);
    const bool due = position.Moved();
    // Entries the test does not poll for would never let the terminal
    // bring itself up to date.
    if (due && !LooksAtKeyboard(s.screen_mode, s.search.records)) k.con.terminal().Flush(k.con.screen());
    switch (MatchEntry(k, catalog, &position)) {
      case Verdict::kNoMatch: break;
      case Verdict::kAbandon: return Step::kSearchScreen;
      case Verdict::kRestart: return Step::kFullRestart;
      case Verdict::kMatch:
        // An entry put out to a report shows its own number when it is shown.
        if (!PutOutToReport(s)) position.Settle();
        if (auto jump = OutputMatch(k)) return *jump;
        next_match_shown = false;
        break;
    }
    if (!next_match_shown) {
      const NextWay way = BeginNextMatch(k);
      if (way != NextWay::kSequential) return StepOfNextWay(k.state.search, way, IndexDirection::kNext);
      next_match_shown = true;
    }
    s.search.search_position = s.search.search_position.Next();
  }
  ShowWaitingEntry(k);
  position.Settle();
  return Step::kShowSearchSummary;
}

}  // namespace

std::optional<Step> MatchAndOutput(Kardo& k, Catalog& catalog) {
  switch (MatchEntry(k, catalog)) {
    case Verdict::kNoMatch: return std::nullopt;
    case Verdict::kAbandon: FlushReportFile(k.state.search); return Step::kSearchScreen;
    case Verdict::kRestart: FlushReportFile(k.state.search); return Step::kFullRestart;
    case Verdict::kMatch: break;
  }
  return OutputMatch(k);
}

std::optional<Step> OutputMatch(Kardo& k) {
  KardoState& s = k.state;
  if (s.screen_mode == ScreenMode::kSearchResult && !s.search.criterion_seen) return Step::kSearchScreen;
  const EntryNumber entry = s.search.search_position;
  if (!PutOutToReport(s)) {
    PrepareMatchDisplay(k);
    return Step::kShowFoundEntry;
  }
  if (PutOutListedEntry(k, entry, WaitingEntry::Kind::kMatch) == WriteOutcome::kAbandoned) {
    FlushReportFile(k.state.search);
    return Step::kSearchScreen;
  }
  return std::nullopt;
}

NextWay BeginNextMatch(Kardo& k) {
  const KardoState& s = k.state;
  ShowSearching(k, k.state.search);
  if (s.catalog.index_in_use) {
    if (s.screen_mode == ScreenMode::kSortedListing) return NextWay::kSortedListing;
    if (HasIndexCriterion(s.search.criteria)) return NextWay::kIndexWalk;
  }
  return NextWay::kSequential;
}

bool EndSearchOutput(Kardo& k) {
  EndPrintedReport(k.printer, k.state.search);
  return UpdateKeysOfListedEntries(k);
}

Step NormalSearchStart(Kardo& k) { return StartNormalSearch(k); }

Step NonIndexedSearchStart(Kardo& k) {
  k.state.catalog.index_in_use = false;
  return StartNormalSearch(k);
}

Step DeletedSearchStart(Kardo& k) {
  KardoState& s = k.state;
  s.catalog.index_in_use = false;
  s.screen_mode = ScreenMode::kDeletedSearch;
  k.NormalColours();
  WriteMessage(k.con, kProgressRow, "FINDING DELETED ENTRIES ");
  BlankMessageRow(k.con, kProgressSecondRow);
  s.search.page_line_count = 0;
  s.search.running_total = 0;
  s.search.waiting = {};
  if (WritesReport(s.search.output_mode)) AskReportFile(k);
  return Step::kStartSequentialScan;
}

Step StartSequentialScan(console::ProgramContext& program, SearchRun& run) {
  program.NormalColours();
  program.con.Blank(kPauseKey.row, kPauseKey.column, kScanLegendWidth);
  program.ReverseColours();
  program.con.At(kPauseKey.row, kPauseKey.column, " F8 - PAUSE ");
  program.NormalColours();
  program.con.At(kSequentialSearchName.row, kSequentialSearchName.column, "SEQUENTIAL SEARCH");
  run.search_position = run.search_start_entry;
  return Step::kContinueScan;
}

// The report file is whole whenever the scan stops: at a found entry on
// the monitor, at the summary, or when the user leaves.
Step ContinueScan(Kardo& k, OpenCatalog& open) {
  return WithReportFlushed(k, [&open](Kardo& scan) { return ScanEntries(scan, open.catalog()); });
}

Step NextMatch(Kardo& k) { return StepOfNextWay(k.state.search, BeginNextMatch(k), IndexDirection::kNext); }

// A sequential search has no way back: it goes on forward.
Step PreviousMatch(Kardo& k) {
  const NextWay way = BeginNextMatch(k);
  const NextWay back = way == NextWay::kIndexWalk ? way : NextWay::kSequential;
  return StepOfNextWay(k.state.search, back, IndexDirection::kPrevious);
}

Step ShowFoundEntry(Kardo& k, OpenCatalog& open) {
  ShowEntryForKeys(k, open.catalog(), k.state.search.search_position);
  return Step::kShowPageOneAndType;
}

Step ShowSavedMatchAgain(Kardo& k) {
  k.state.search.search_position = k.state.screen.current_entry;
  return Step::kShowFoundEntry;
}

Step ShowSearchSummary(Kardo& k) {
  KardoState& s = k.state;
  ShowWaitingEntry(k);
  s.search.criterion_seen = false;
  k.con.keys().DiscardOne();
  k.NormalColours();
  k.con.Blank(kTitleRow, kScanNumberColumn, 11);
  BlankMessageRow(k.con, kProgressSecondRow);
  BlankMessageRow(k.con, kNoOtherMatchesRow);
  BlankMessageRow(k.con, kProgressRow);
  k.con.ShowCursor();
  WriteMessage(k.con, kNoOtherMatchesRow, "NO OTHER MATCHES FOUND");
  WriteMessage(k.con, kTotalRow, TotalLine(s.search.running_total));
  BlankMessageRow(k.con, kSummaryPromptRow);
  WriteMessage(k.con, kSummaryPromptRow, console::PushAnyKeyPrompt());
  PutOutTotal(k.printer, k.state.search);
  FlushReportFile(k.state.search);
  s.search.running_total = 0;
  k.con.WaitForKey();
  return Step::kClearSearchScreen;
}

}  // namespace kardo
