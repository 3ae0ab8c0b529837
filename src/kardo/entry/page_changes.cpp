// Moving between the pages of the entry screen. With several video pages a
// page drawn before is shown again as it was left (typed characters
// included); on the way down the page's cells are printed over it. With a
// single page every change redraws.
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"

namespace kardo {
namespace {

// Going back up: the kept image of the page is shown again, or on a
// single page the page is drawn anew.
void BackToPage(Kardo& k, int page) {
  KardoState& s = k.state;
  const FieldSlot& first = FirstFieldOf(page);
  s.screen.cursor_row = first.screen_row;
  s.screen.cursor_column = first.first_column;
  s.screen.current_page = page;
  if (s.display.single_page) {
    DrawPage(k, page);
  } else {
    k.ShowPage(page);
  }
}

}  // namespace

void PageOneToTwo(Kardo& k) {
  k.state.screen.current_page = 2;
  DrawPage(k, 2);
  PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 2);
}

void PageTwoToThree(Kardo& k) {
  k.state.screen.current_page = 3;
  DrawPage(k, 3);
  PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 3);
}

void PageTwoToOne(Kardo& k) {
  BackToPage(k, 1);
  if (k.state.screen_mode == ScreenMode::kSearchResult) {
    PrintSearchResultLegend(k);
    k.NormalColours();
    BlankMessageRow(k.con, 14);
    BlankMessageRow(k.con, 15);
  }
  if (k.state.display.single_page) PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 1);
}

void PageThreeToTwo(Kardo& k) {
  BackToPage(k, 2);
  if (k.state.display.single_page) PrintPageCells(k, k.state.catalog.labels, k.state.screen.cells, 2);
}

}  // namespace kardo
