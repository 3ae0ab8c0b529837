// The print/search screen: what it shows when entered, the output toggle,
// the key legend, the criteria read from what was typed, and its ways out.
#include <gtest/gtest.h>

#include "search_test_support.h"

namespace {

using namespace search_testing;

// Recognises the menu by its first item alone, so the text must match in position, width and both
// bordering spaces.
bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

// Black on light grey: foreground 0 and background 7 must both hold, so a cell with only one of
// them changed does not count.
bool IsReverse(const KardoHarness& h, int row, int col) {
  const auto& cell = h.CellAt(row, col);
  return cell.fg == 0 && cell.bg == 7;
}

// The second script leaves with output 2 chosen and a criterion typed; its last Enter answers the
// summary. The same checks must then hold as on a first entry, which shows that both the output
// and the fields are reset.
TEST(SearchScreen, EnteringShowsEmptyFieldsTheMonitorAndTheIndexIndicator) {
  // From the menu, and again after a printed search that found nothing.
  for (const char* keys : {"3", "3 ZZ F2 F6 Enter"}) {
    SCOPED_TRACE(keys);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(3));
    h.Run(keys);
    EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
    EXPECT_EQ(h.Text(1, 60, 20), " ENTRY:" + std::string(13, ' '));
    // Column 13 holds the marker in front of the field and the fill characters start at column 14.
    // They exist only on the display: the cells read further down give an empty text for the same
    // field.
    EXPECT_EQ(h.Text(4, 13, 3), "\x11\xB1\xB1") << "the fields are empty";
    EXPECT_EQ(h.Text(14, 48, 21), "ENTER THE INFORMATION");
    EXPECT_EQ(h.Text(15, 48, 28), "TO SEARCH FOR               ");
    EXPECT_EQ(h.Text(22, 1, 13), "[ INDEX OFF ]");
    EXPECT_EQ(h.Text(25, 1, 11), " F1 - HELP ");
    EXPECT_EQ(h.Text(25, 15, 17), " F2 - MONITOR    ");
    EXPECT_EQ(h.Text(25, 35, 10), " F3/4 ALL ");
    EXPECT_EQ(h.Text(25, 48, 16), " F6/7/8 - START ");
    EXPECT_EQ(h.Text(25, 68, 12), " F10 - EXIT ");
    EXPECT_TRUE(IsReverse(h, 25, 15));
    EXPECT_EQ(h.state().search.output_mode, kardo::OutputMode::kMonitor);
    EXPECT_TRUE(h.OnSearchScreen());
    EXPECT_EQ(h.state().screen.cells.Text(4, 14, 14), "");
    EXPECT_EQ(h.screen().row(), 4);
    EXPECT_EQ(h.screen().col(), 14);
  }
}

TEST(SearchScreen, F2StepsThroughTheSixOutputsAndBackToTheMonitor) {
  // Names are padded to ten characters because each is drawn over the one before: without the
  // padding, SINGLE after CONTINUOUS would leave "UOUS" standing. The seventh entry is the wrap
  // back to the first.
  const char* names[] = {"MONITOR   ", "CONTINUOUS", "SINGLE    ", "DISK      ",
                         "LINE - CP ", "LINE - DSK", "MONITOR   "};
  for (int presses = 0; presses <= 6; ++presses) {
    SCOPED_TRACE(presses);
    KardoHarness h;
    WriteCatalog(h, 1, {});
    std::string keys = "3";
    for (int i = 0; i < presses; ++i) keys += " F2";
    h.Run(keys);
    EXPECT_EQ(h.Text(25, 21, 10), names[presses]);
    // Column 30 is the last of the name's ten columns (21 to 30), so the highlight must cover the
    // padding of short names too.
    EXPECT_TRUE(IsReverse(h, 25, 30));
    // The modes are numbered from 1: no press gives 1, five give 6, and the sixth gives 6 % 6 + 1
    // = 1 again.
    EXPECT_EQ(static_cast<int>(h.state().search.output_mode), presses % 6 + 1);
  }
}

TEST(SearchScreen, F1ShowsTheSearchKeysUntilASearchStarts) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(2));
  h.Run("3 ITEM F1");
  EXPECT_EQ(h.Text(20, 1, 77), " F2 - TOGGLE OUTPUT                    :  F3 - LIST ALL ENTRIES SEQUENTIALLY ");
  EXPECT_EQ(h.Text(21, 1, 77), " F4 - LIST ALL ENTRIES ALPHABETICALLY  :  F6 - START NORMAL SEARCH           ");
  EXPECT_EQ(h.Text(22, 1, 77), " F7 - FIND DELETED ENTRIES             :  F8 - START NON-INDEXED SEARCH      ");
  EXPECT_EQ(h.Text(23, 1, 77), " F9 - CLEAR SCREEN                     :  F10 - RETURN TO THE MAIN MENU      ");
  EXPECT_TRUE(IsReverse(h, 23, 77));
  // The panel is exactly 77 columns wide, so the highlight must stop here.
  EXPECT_FALSE(IsReverse(h, 23, 78));

  // The criterion typed before F1 stays and the search finds entry 1.
  h.Press("F6");
  EXPECT_EQ(h.Text(4, 14, 6), "ITEM 1");
  for (int row = 20; row <= 23; ++row) EXPECT_EQ(h.Text(row, 1, 77), std::string(77, ' ')) << row;
}

// Each case types on the screen, starts a search and looks at the one
// criterion it collected.
TEST(SearchScreen, CriteriaAreTheTypedCharactersClosedUp) {
  struct Case {
    const char* keys;
    std::size_t criterion;
    const char* text;
    bool active;
    float minimum;
  };
  // Cells skipped with Right are dropped, but a typed space is kept: "T Right Right V" gives "TV",
  // "A Space B" gives "A B". A leading space leaves the criterion inactive though its text and
  // minimum are still read, as " 20" shows. The minimum stops at the first character that is no
  // part of a number, so "1,500" gives 1 and "ABC" gives 0.
  const Case cases[] = {
      {"TV", 1, "TV", true, 0},
      {"Space TV", 1, " TV", false, 0},
      {"T Right Right V", 1, "TV", true, 0},
      {"Right Right Right TV", 1, "TV", true, 0},
      {"Enter Enter Enter Enter Enter 1,500", 6, "1,500", true, 1},
      {"Enter Enter Enter Enter Enter ABC", 6, "ABC", true, 0},
      {"Enter Enter Enter Enter Enter Space 20", 6, " 20", false, 20},
      {"Enter A Space B", 2, "A B", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    WriteCatalog(h, 1, {});
    h.Run(std::string("3 ") + c.keys + " F6");
    const kardo::SearchCriterion& got = h.state().search.criteria[c.criterion];
    EXPECT_EQ(got.text, c.text);
    EXPECT_EQ(got.active, c.active);
    EXPECT_EQ(got.minimum, c.minimum);
    // With no entries to test, even an inactive criterion ends in the summary, so this holds for
    // every case.
    EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND"));
  }
}

TEST(SearchScreen, TheLaterPagesAreCollectedOnlyAtTheLevelsThatHaveThem) {
  // PgDn goes only as far as the level's pages: what cannot reach a later
  // page lands in the field the cursor is in.
  struct Case {
    std::int16_t level;
    const char* description;
    const char* owner;
    const char* purchased_from;
  };
  // The same keys split differently by level: at 1 neither PgDn moves, so both words join in the
  // description; at 3 only the first does, so they join in the owner; at 5 each word gets its own
  // page.
  for (const Case& c : {Case{1, "JOSEARS", "", ""}, Case{3, "", "JOSEARS", ""}, Case{5, "", "JO", "SEARS"}}) {
    SCOPED_TRACE(c.level);
    KardoHarness h;
    WriteCatalog(h, c.level, {});
    h.Run("3 PgDn JO PgDn SEARS F6");
    const auto& criteria = h.state().search.criteria;
    EXPECT_EQ(criteria[1].text, c.description);
    EXPECT_EQ(criteria[7].text, c.owner);
    EXPECT_EQ(criteria[16].text, c.purchased_from);
  }
}

TEST(SearchScreen, F9EmptiesTheFieldsAndF10LeavesForTheMenu) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(1));
  h.Run("3 LAMP F9");
  // Both views are checked: the cells must hold no text and the display must show the fill again
  // where LAMP stood.
  EXPECT_EQ(h.state().screen.cells.Text(4, 14, 14), "");
  EXPECT_EQ(h.Text(4, 14, 4), "\xB1\xB1\xB1\xB1");
  EXPECT_TRUE(h.OnSearchScreen());

  KardoHarness leave;
  WriteCatalog(leave, 1, NumberedItems(1));
  leave.Run("3 LAMP PgDn F10");
  EXPECT_TRUE(ShowsMenu(leave));
  EXPECT_EQ(leave.state().screen.cells.Text(4, 14, 14), "");
  // F10 arrives as Escape followed by Enter; an Enter left waiting would choose the highlighted
  // menu item.
  EXPECT_EQ(leave.terminal.keys_left(), 0u) << "the Enter of F10 was taken";
}

}  // namespace
