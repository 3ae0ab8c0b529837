// F3: every record from a start to an end entry number, in number order,
// to the output chosen on the print/search screen, without criteria and
// without a status test.
#include "kardo/search/range_listing.h"
#include "kardo/search/search_screen_areas.h"

#include <cmath>
#include <optional>

#include "console/keys.h"
#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/entry_number_text.h"
#include "kardo/search/listed_entry.h"
#include "kardo/search/report_output.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"

namespace kardo {
namespace {

// Keys above the digit 9 (letters, function keys) are not taken as the
// first key of a number.
constexpr unsigned char kHighestFirstKey = '9';

// The first key of a number: printable keys are shown as typed; a control
// or extended key is taken into the text without being shown.
void EchoFirstKey(console::Console& con, const std::string& key) {
  const unsigned char c = static_cast<unsigned char>(key.front());
  if (key.size() == 1 && c >= ' ') con.Write(key);
}

// An entry number typed at a range prompt: the first key, then the rest of
// the line. Nothing when the first key is Escape. Entry numbers are whole
// numbers: a typed fraction is rounded as record numbers are, to the
// nearest (halves to the even one).
std::optional<double> ReadEntryNumber(console::Console& con) {
  std::string key;
  for (;;) {
    const console::Key pressed = con.keys().Read();
    if (console::IsEsc(pressed)) return std::nullopt;
    key = pressed.text;
    if (static_cast<unsigned char>(key.front()) <= kHighestFirstKey) break;
  }
  EchoFirstKey(con, key);
  const std::string text = key + con.LineInput();
  return std::nearbyint(static_cast<float>(console::NumericValue(text)));
}

void ShowOnlyEntries(console::Console& con, const CatalogState& open_catalog) {
  auto& screen = con.screen();
  screen.Locate(23, kMessageArea.column);
  screen.Write("THERE ARE ONLY ");
  screen.WriteNumber(open_catalog.entry_count.value());
  screen.NextZone();
  screen.Write(" ENTRIES.");
}

// Asks at `row` until a number from `lowest` to `entry_count` is typed.
std::optional<double> AskNumber(console::ProgramContext& program, const CatalogState& open_catalog, int row,
                                const char* prompt, double lowest) {
  for (;;) {
    program.NormalColours();
    BlankMessageRow(program.con, row);
    if (row == kRangeStartRow) BlankMessageRow(program.con, kRangeStartRow + 1);
    WriteMessage(program.con, row, prompt);
    const std::optional<double> number = ReadEntryNumber(program.con);
    if (!number) return std::nullopt;
    if (*number >= lowest && *number <= open_catalog.entry_count.value()) return number;
    ShowOnlyEntries(program.con, open_catalog);
  }
}

// One record of the range, as read, to the chosen output. False when the
// report was abandoned.
bool ListEntry(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  catalog.ReadMain(entry, s.search.records.main);
  s.screen.current_entry = entry;
  if (PrintsReport(s.search.output_mode) || WritesReport(s.search.output_mode)) {
    return PutOutListedEntry(k, entry, WaitingEntry::Kind::kRange) == WriteOutcome::kWritten;
  }
  ShowReadEntry(k, catalog, entry, s.search.records.main);
  return true;
}

}  // namespace

void PrepareListing(Kardo& k) {
  k.NormalColours();
  k.con.Blank(25, 1, 71);
  k.con.Blank(kRangeStartRow, kMessageArea.column, kMessageAreaWideWidth);
  k.con.Blank(kRangeEndRow, kMessageArea.column, kMessageAreaWideWidth);
  k.ReverseColours();
  k.con.At(kRangeListingExitKey.row, kRangeListingExitKey.column, " F10 - EXIT ");
  k.NormalColours();
  k.con.Blank(kProgressRow, kMessageArea.column, kMessageAreaWideWidth);
  k.con.Blank(kProgressSecondRow, kMessageArea.column, kMessageAreaWideWidth);
  if (WritesReport(k.state.search.output_mode)) AskReportFile(k);
}

Step AskRange(Kardo& k) {
  KardoState& s = k.state;
  s.search.page_line_count = 0;
  const std::optional<double> start = AskNumber(k, k.state.catalog, kRangeStartRow, "Entry # to start with: ", 1);
  if (!start) return Step::kFullRestart;
  const std::optional<double> end = AskNumber(k, k.state.catalog, kRangeEndRow, "Entry # to end with: ", *start);
  if (!end) return Step::kFullRestart;
  // Both are whole numbers from 1 to the count.
  s.listing.range_start = ToEntryNumber(*start);
  s.listing.range_end = ToEntryNumber(*end);
  PrepareListing(k);
  return Step::kListRange;
}

namespace {

// Every entry of the range; the report file is whole when it stops.
Step ListEntries(Kardo& k, Catalog& catalog) {
  KardoState& s = k.state;
  s.screen.ForgetDrawnPages();
  s.search.waiting = {};
  k.NormalColours();
  for (EntryNumber entry = s.listing.range_start; entry <= s.listing.range_end; entry = entry.Next()) {
    s.search.search_position = entry;
    if (!ListEntry(k, catalog, entry)) return Step::kSearchScreen;
    ShowListingNumber(k.con, s.search, entry);
    const console::Key key = k.con.keys().Poll();
    if (key.empty()) continue;
    ShowWaitingEntry(k);
    if (IsEscKey(key)) return Step::kSearchScreen;
    if (IsFunctionKey(key, 9)) {
      FlushReportFile(k.state.search);
      k.con.WaitForKey();
    }
  }
  ShowWaitingEntry(k);
  EndPrintedReport(k.printer, k.state.search);
  return Step::kEndOfListing;
}

}  // namespace

Step ListRange(Kardo& k, OpenCatalog& open) {
  return WithReportFlushed(k, [&open](Kardo& listing) { return ListEntries(listing, open.catalog()); });
}

Step EndOfListing(console::ProgramContext& program, SearchRun& run) {
  program.NormalColours();
  BlankMessageRow(program.con, kSearchInstructionRow);
  BlankMessageRow(program.con, kSearchInstructionSecondRow);
  WriteMessage(program.con, kProgressRow, "END OF LISTING");
  WriteMessage(program.con, kProgressSecondRow, console::PushAnyKeyPrompt("to continue"));
  run.running_total = 0;
  program.con.WaitForKey();
  return Step::kClearSearchScreen;
}

}  // namespace kardo

