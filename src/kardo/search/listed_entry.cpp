#include "kardo/search/listed_entry.h"

#include <utility>

#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/search_screen_areas.h"
#include "kardo/entry/key_actions.h"
#include "kardo/search/entry_number_text.h"

namespace kardo {
namespace {

bool Waits(const SearchRun& run) { return run.waiting.kind != WaitingEntry::Kind::kNone; }

void DrawSearching(console::ProgramContext& program) {
  program.NormalColours();
  BlankMessageRow(program.con, kProgressRow);
  BlankMessageRow(program.con, kProgressSecondRow);
  WriteMessage(program.con, kProgressRow, "SEARCHING...        ");
  program.con.HideCursor();
}

void DrawListingNumber(console::Console& con, EntryNumber entry) {
  EntryNumberText number;
  con.At(kTitleRow, kListingLabelColumn, "LISTING: ");
  con.At(kTitleRow, kScanNumberColumn, number.Grouped(entry.value()));
}

// What a listed entry's showing draws before its report lines (the
// detail records are read for it: a one-line report does not read them)...
void ShowBeforeLines(Kardo& k, EntryNumber entry, const std::string& main, WaitingEntry::Kind as) {
  if (as == WaitingEntry::Kind::kMatch) PrepareMatchDisplay(k);
  k.state.screen.current_entry = entry;
  k.NormalColours();
  ShowEntryNumber(k.con, entry);
  ShowListedEntry(k, entry, main);
}

// ... and after them.
void ShowAfterLines(console::Console& con, EntryNumber entry, WaitingEntry::Kind as) {
  if (as != WaitingEntry::Kind::kMatch) return;
  con.HideCursor();
  ShowEntryNumber(con, entry);
}

}  // namespace

void PrepareMatchDisplay(Kardo& k) {
  KardoState& s = k.state;
  k.ShowPage(1);
  s.screen.current_page = 1;
  k.NormalColours();
  k.con.Blank(21, 1, 40);
  s.screen.current_entry = s.search.search_position;
  k.con.Blank(25, 1, 66);
  BlankMessageRow(k.con, kSearchInstructionRow);
  BlankMessageRow(k.con, kSearchInstructionSecondRow);
  k.ReverseColours();
  console::WriteLegendItems(k.con, kFoundEntryLegend);
  k.NormalColours();
  k.con.ShowCursor();
  BlankMessageRow(k.con, kProgressRow);
  BlankMessageRow(k.con, kProgressSecondRow);
}

WriteOutcome PutOutListedEntry(Kardo& k, EntryNumber entry, WaitingEntry::Kind as) {
  KardoState& s = k.state;
  // An entry put out covers the one that waited: that one need not be shown.
  s.search.waiting.kind = WaitingEntry::Kind::kNone;
  if (as == WaitingEntry::Kind::kMatch) s.screen.current_page = 1;
  s.screen.current_entry = entry;
  LoadReportTexts(k, entry);
  const bool now = s.search.output_mode == OutputMode::kSingle || k.con.terminal().RefreshDue();
  if (now) ShowBeforeLines(k, entry, s.search.records.main, as);
  WriteOutcome outcome = WriteOutcome::kWritten;
  if (PrintsReport(s.search.output_mode)) {
    PrintEntry(k, entry);
  } else {
    outcome = WriteEntry(k, entry);
  }
  if (outcome == WriteOutcome::kAbandoned) {
    // Abandoned at the look after its lines: it stays on the screen.
    if (!now) ShowBeforeLines(k, entry, s.search.records.main, as);
    return outcome;
  }
  if (now) {
    ShowAfterLines(k.con, entry, as);
    return outcome;
  }
  k.NormalColours();  // as the showing would have left them
  WaitingEntry& waiting = s.search.waiting;
  waiting.kind = as;
  waiting.entry = entry;
  waiting.main.assign(s.search.records.main);
  waiting.searching_shown = false;
  return outcome;
}

void ShowWaitingEntry(Kardo& k) {
  KardoState& s = k.state;
  if (!Waits(s.search)) return;
  WaitingEntry& waiting = s.search.waiting;
  const WaitingEntry::Kind as = waiting.kind;
  waiting.kind = WaitingEntry::Kind::kNone;
  // The listing has read other records since, and stands where it stands:
  // the waiting entry is shown from its own record.
  const EntryNumber current_entry = s.screen.current_entry;
  const int current_page = s.screen.current_page;
  const EntryNumber position = s.search.search_position;
  s.search.search_position = waiting.entry;
  ShowBeforeLines(k, waiting.entry, waiting.main, as);
  ShowAfterLines(k.con, waiting.entry, as);
  if (as == WaitingEntry::Kind::kMatch && waiting.searching_shown) DrawSearching(k);
  if (as == WaitingEntry::Kind::kRange) DrawListingNumber(k.con, waiting.entry);
  s.search.search_position = position;
  s.screen.current_entry = current_entry;
  s.screen.current_page = current_page;
}

void ShowSearching(console::ProgramContext& program, SearchRun& run) {
  if (run.waiting.kind == WaitingEntry::Kind::kMatch) {
    program.NormalColours();
    run.waiting.searching_shown = true;
    return;
  }
  DrawSearching(program);
}

void ShowListingNumber(console::Console& con, const SearchRun& run, EntryNumber entry) {
  if (run.waiting.kind == WaitingEntry::Kind::kRange) return;
  DrawListingNumber(con, entry);
}

}  // namespace kardo
