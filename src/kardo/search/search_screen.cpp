// The print/search screen: the entry screen with empty fields, in which the
// user types search criteria, chooses the output and starts a search or a
// listing.
#include <array>

#include "console/templates.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/search/search_engine.h"
#include "kardo/search/search_steps.h"

namespace kardo {
namespace {

constexpr std::array<const char*, 7> kOutputNames = {
    "", "MONITOR", "CONTINUOUS", "SINGLE", "DISK", "LINE - CP", "LINE - DSK"};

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
  s.index_in_use = s.index_configured && !s.index_file_missing;
  k.ShowPage(1);
  k.con.keys().DiscardOne();
  s.title = " PRINT / SEARCH SCREEN ";
  k.NormalColours();
  k.con.Clear();
  s.output_mode = kMonitor;
  for (int page = 1; page <= kPageCount; ++page) ClearCells(k, page);
  s.ScreenMode = 4;
  s.page_drawn[1] = false;
  DrawPage(k, 1);
  k.NormalColours();
  k.con.At(14, 48, "ENTER THE INFORMATION");
  k.con.At(15, 48, "TO SEARCH FOR               ");
  s.ScreenMode = 5;
  // The entry number of the title row stays empty on this screen.
  k.con.Blank(1, 68, 11);
  k.con.At(22, 1, s.index_in_use ? "[ INDEX ON ]" : "[ INDEX OFF ]");
  return Step::kPage1Loop;
}

Step ClearSearchScreen(Kardo& k) {
  KardoState& s = k.state;
  s.running_total = 0;
  s.current_page = 1;
  k.NormalColours();
  s.page_drawn = {};
  k.ShowPage(1);
  return Step::kSearchScreen;
}

Step SearchHelp(Kardo& k) {
  k.ReverseColours();
  k.con.Locate(20, 1);
  for (std::size_t i = 0; i < kSearchKeys.size(); ++i) {
    k.con.Write(kSearchKeys[i]);
    if (i + 1 < kSearchKeys.size()) k.con.NewLine();
  }
  k.NormalColours();
  return Step::kPage1Loop;
}

Step ToggleOutput(Kardo& k) {
  KardoState& s = k.state;
  k.con.keys().DiscardOne();
  s.output_mode = s.output_mode % kLineDsk + 1;
  k.ReverseColours();
  k.con.At(25, 21, console::FormatTemplate("\\        \\", kOutputNames[static_cast<std::size_t>(s.output_mode)]));
  k.NormalColours();
  return Step::kPage1Loop;
}

}  // namespace kardo
