// The print/search screen: the entry screen with empty fields, in which the
// user types search criteria, chooses the output and starts a search or a
// listing.
#include <array>

#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/search/search_screen_areas.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"

namespace kardo {
namespace {

const char* OutputName(OutputMode mode) {
  switch (mode) {
    case OutputMode::kMonitor: return "MONITOR";
    case OutputMode::kContinuous: return "CONTINUOUS";
    case OutputMode::kSingle: return "SINGLE";
    case OutputMode::kDisk: return "DISK";
    case OutputMode::kLineCp: return "LINE - CP";
    case OutputMode::kLineDsk: return "LINE - DSK";
  }
  return "";
}

// The search key legend of F1: four lines of 77 characters.
constexpr std::array<const char*, 4> kSearchKeys = {
    " F2 - TOGGLE OUTPUT                    :  F3 - LIST ALL ENTRIES SEQUENTIALLY ",
    " F4 - LIST ALL ENTRIES ALPHABETICALLY  :  F6 - START NORMAL SEARCH           ",
    " F7 - FIND DELETED ENTRIES             :  F8 - START NON-INDEXED SEARCH      ",
    " F9 - CLEAR SCREEN                     :  F10 - RETURN TO THE MAIN MENU      ",
};

}  // namespace

Step EnterSearchScreen(Kardo& k) {
  if (!EndSearchOutput(k)) return Step::kFullRestart;
  KardoState& s = k.state;
  // Indexing stays off for the run when an index file was missing at the
  // opening (the settings file keeps its flag).
  s.catalog.index_in_use = s.catalog.index_configured && !s.catalog.index_file_missing;
  k.ShowPage(1);
  k.con.keys().DiscardOne();
  s.screen.title = " PRINT / SEARCH SCREEN ";
  k.NormalColours();
  k.con.Clear();
  s.search.output_mode = OutputMode::kMonitor;
  for (int page = 1; page <= kPageCount; ++page) ClearCells(k.state.screen.cells, page);
  s.screen_mode = ScreenMode::kSearchScreenDrawn;
  s.screen.ForgetPage(1);
  DrawPage(k, 1);
  k.NormalColours();
  WriteMessage(k.con, kSearchInstructionRow, "ENTER THE INFORMATION");
  WriteMessage(k.con, kSearchInstructionSecondRow, "TO SEARCH FOR               ");
  s.screen_mode = ScreenMode::kSearchScreen;
  // The entry number of the title row stays empty on this screen.
  k.con.Blank(kTitleRow, kScanNumberColumn, 11);
  k.con.At(kIndexState.row, kIndexState.column, s.catalog.index_in_use ? "[ INDEX ON ]" : "[ INDEX OFF ]");
  return Step::kPageOneKeys;
}

Step ClearSearchScreen(Kardo& k) {
  KardoState& s = k.state;
  s.search.running_total = 0;
  s.screen.current_page = 1;
  k.NormalColours();
  s.screen.ForgetDrawnPages();
  k.ShowPage(1);
  return Step::kSearchScreen;
}

Step ShowSearchKeys(console::ProgramContext& program) {
  program.ReverseColours();
  program.con.Locate(kSearchKeysLegend.row, kSearchKeysLegend.column);
  for (std::size_t i = 0; i < kSearchKeys.size(); ++i) {
    program.con.Write(kSearchKeys[i]);
    if (i + 1 < kSearchKeys.size()) program.con.NewLine();
  }
  program.NormalColours();
  return Step::kPageOneKeys;
}

Step ToggleOutput(console::ProgramContext& program, SearchRun& run) {
  program.con.keys().DiscardOne();
  run.output_mode = NextOutputMode(run.output_mode);
  program.ReverseColours();
  program.con.At(kOutputModeName.row, kOutputModeName.column, console::FormatTemplate("\\        \\", OutputName(run.output_mode)));
  program.NormalColours();
  return Step::kPageOneKeys;
}

}  // namespace kardo
