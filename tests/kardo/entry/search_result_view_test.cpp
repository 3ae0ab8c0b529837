// The entry screen as the search-result view: what its keys do, and the
// save without linking.
#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "kardo/entry/entry_screen.h"

namespace {

using namespace entry_testing;

// Entry 2 of five shown as a found entry in `mode`, as the search shows it.
void ShowFoundEntry(KardoHarness& h, int mode, std::int16_t level = 3) {
  WriteCatalog(h, level, 5, NumberedEntries(5), 5);
  // Running without keys starts the program on the catalog. The mode and title are then set by
  // hand, so no real search has to be run first.
  h.Run("");
  kardo::Kardo& k = h.program->kardo();
  k.state.screen_mode = static_cast<kardo::ScreenMode>(mode);
  k.state.screen.title = " SEARCH RESULT ";
  kardo::DrawPage(k, 1);
  // This text stands where a search puts its messages, so that a test can tell whether a redraw
  // erases it.
  k.con.At(14, 48, "SEARCH MESSAGE");
  kardo::ShowEntry(k, 2);
}

// The menu's first line lies in row 4, where page 1 has its DESCRIPTION field, so finding it there
// means that the entry view is gone.
bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

// The links 3 and 1 are the ones entry 2 already had between its neighbours. The header must stay
// the same byte for byte, so neither the count nor the entry saved last moves.
TEST(SearchResultView, F5SavesTheEntryInPlaceWithoutLinkingOrAdvancing) {
  KardoHarness h;
  ShowFoundEntry(h, 6);
  const std::string header = h.dir.Read("KARDO.INV");
  const std::string first = MainRecord(h, 1);
  Continue(h, "NEW F5", kardo::Step::kShowPageOneAndType);
  EXPECT_EQ(MainRecord(h, 2), MainRecordBytes({"NEW", "M2", "", "", "", "", 3, 1, catalog::kStatusSaved}));
  EXPECT_EQ(MainRecord(h, 1), first);
  EXPECT_EQ(h.dir.Read("KARDO.INV"), header);
  // The stamp is the last 20 bytes of the 340-byte second record.
  EXPECT_EQ(SecondRecord(h, 2).substr(320), "06-15-1989  14:03:27");
  // The search's continuation shows the saved entry again.
  EXPECT_FALSE(ShowsMenu(h));
  EXPECT_EQ(h.Text(4, 14, 3), "NEW");
  EXPECT_EQ(h.state().screen.current_entry, 2);
}

// Where each key leads from the view of a search without criteria: the
// search goes on and, having nothing to show, ends on the print/search
// screen; F9 on a later page ends the listing; typed keys stay.
TEST(SearchResultView, TheSearchKeysLeadToTheSearchSteps) {
  struct Case {
    int mode;
    const char* keys;
    const char* shows;  // nullptr: still the view
  };
  const char* kSearchScreen = " PRINT / SEARCH SCREEN ";
  const char* kMenu = " <1> Make New Entries ";
  // F2 depends on mode and page: it goes on with the search from page 1 in mode 6, but leaves the
  // view standing in mode 7 and on page 2.
  for (const Case& c : {Case{6, "F1", kSearchScreen}, Case{6, "F2", kSearchScreen}, Case{6, "F9", kSearchScreen},
                        Case{7, "F2", nullptr}, Case{6, "F4", nullptr}, Case{6, "F6", nullptr},
                        Case{6, "PgDn F1", kSearchScreen}, Case{6, "PgDn F9", "END OF LISTING"},
                        Case{6, "PgDn F2", nullptr}, Case{6, "Esc", kMenu}}) {
    KardoHarness h;
    ShowFoundEntry(h, c.mode);
    const std::string before = h.dir.Read("KARDO.DAT");
    Continue(h, c.keys, kardo::Step::kShowPageOneAndType);
    if (c.shows) {
      EXPECT_TRUE(h.Shows(c.shows)) << "mode " << c.mode << ": " << c.keys;
    } else {
      EXPECT_EQ(h.Text(1, 18, 15), " SEARCH RESULT ") << "mode " << c.mode << ": " << c.keys;
      EXPECT_EQ(static_cast<int>(h.state().screen_mode), c.mode) << "mode " << c.mode << ": " << c.keys;
    }
    EXPECT_EQ(h.dir.Read("KARDO.DAT"), before) << "mode " << c.mode << ": " << c.keys << " saves nothing";
  }
}

// In mode 7 F3 is typed as the character 0xA8 + 3 = 0xAB and replaces the E of E2. In mode 6 it
// beeps and the E stays.
TEST(SearchResultView, F3IsRefusedInANormalSearchAndTypedInTheListings) {
  for (int mode : {6, 7}) {
    KardoHarness h;
    ShowFoundEntry(h, mode);
    Continue(h, "F3", kardo::Step::kShowPageOneAndType);
    EXPECT_EQ(h.terminal.beeps(), mode == 6 ? 1 : 0) << mode;
    EXPECT_EQ(h.state().screen.cells.Text(4, 14, 14), mode == 6 ? "E" : "\xAB") << mode;
  }
}

TEST(SearchResultView, ReturningToPageOneReprintsTheLegendAndErasesTheSearchMessages) {
  KardoHarness h;
  ShowFoundEntry(h, 6);
  // Going to page 2 and back makes page 1 be drawn again. The message from ShowFoundEntry must
  // vanish, while the title and the entry's text must survive.
  Continue(h, "PgDn PgUp", kardo::Step::kShowPageOneAndType);
  EXPECT_EQ(h.Text(14, 48, 30), std::string(30, ' '));
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
  EXPECT_EQ(h.Text(1, 18, 15), " SEARCH RESULT ");
  EXPECT_EQ(h.Text(4, 14, 2), "E2");
}

// The save works from either page and ends on page 1 with the cursor in row 4. The second case
// types no text, so the description is still E2.
TEST(SearchResultView, AfterASaveDuringTheDeletedEntriesSearchTheEntryIsShownAgain) {
  for (const char* keys : {"NEW F5", "PgDn F5"}) {
    KardoHarness h;
    ShowFoundEntry(h, 8);
    Continue(h, keys, kardo::Step::kShowPageOneAndType);
    EXPECT_FALSE(ShowsMenu(h)) << keys;
    EXPECT_EQ(h.screen().visible_page(), 1) << keys;
    EXPECT_EQ(h.Text(25, 67, 12), " F10 - MENU ") << keys;
    EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ") << keys;
    EXPECT_EQ(h.state().screen.current_entry, 2) << keys;
    EXPECT_EQ(MainRecord(h, 2).substr(187, 2), std::string("\x02\x00", 2)) << keys;
    EXPECT_EQ(h.Text(4, 14, 3), std::string(keys).starts_with("NEW") ? "NEW" : "E2 ") << keys;
    EXPECT_EQ(h.state().screen.cursor_row, 4) << keys;
  }
}

TEST(SearchScreenKeys, ThePrintSearchScreenHandsItsFunctionKeysToTheSearch) {
  struct Case {
    const char* keys;
    const char* shows;  // what the key's step shows; nullptr: the key is typed
    const char* typed;  // into DESCRIPTION or, on page 2, the label-2 field
  };
  // The catalog is empty, so F6, F7 and F8 end at once without a match. F5 does not save here but
  // is typed, as 0xA8 + 5 = 0xAD. On page 2 F1 and F9 are typed too, as 0xA9 and 0xB1, while F6
  // still searches.
  for (const Case& c : {Case{"F1", " F2 - TOGGLE OUTPUT ", ""}, Case{"F2", "CONTINUOUS", ""},
                        Case{"F3", "Entry # to start with: ", ""},
                        Case{"F4", "INDEXING IS REQUIRED FOR THIS FUNCTION.", ""},
                        Case{"F6", "NO OTHER MATCHES FOUND", ""}, Case{"F7", "NO OTHER MATCHES FOUND", ""},
                        Case{"F8", "NO OTHER MATCHES FOUND", ""}, Case{"F9", "ENTER THE INFORMATION", ""},
                        Case{"F5", nullptr, "\xAD"}, Case{"PgDn F6", "NO OTHER MATCHES FOUND", ""},
                        Case{"PgDn F5 F1 F9", nullptr, "\xAD\xA9\xB1"}}) {
    KardoHarness h;
    WriteCatalog(h, 3, 0, {});
    h.Run("");
    kardo::Kardo& k = h.program->kardo();
    k.state.screen_mode = static_cast<kardo::ScreenMode>(5);
    kardo::DrawPage(k, 1);
    // The page is already drawn above, so the run is taken up at the step that reads its keys.
    Continue(h, c.keys, kardo::Step::kPageOneKeys);
    if (c.shows) {
      EXPECT_TRUE(h.Shows(c.shows)) << c.keys;
    }
    EXPECT_FALSE(ShowsMenu(h)) << c.keys;
    const bool page_two = std::string(c.keys).starts_with("PgDn");
    // The field to look at depends on the page the keys were typed on: row 1 of the cells for page
    // 2, row 4 for page 1.
    EXPECT_EQ(page_two ? CellText(h, 1, 11, 50) : CellText(h, 4, 14, 53), c.typed) << c.keys;
  }
}

TEST(SearchResultView, TheErrorHandlerCanRedrawPageOneFromScratch) {
  KardoHarness h;
  ShowFoundEntry(h, 6);
  kardo::Kardo& k = h.program->kardo();
  // Stops the test when no callback is set, before the call that needs one.
  ASSERT_TRUE(k.redraw_entry_page);
  k.redraw_entry_page();
  // The fill character 0xB1 stands where E2 was: the redraw lays out an empty page with the legend
  // of the current mode and does not put the entry's text back.
  EXPECT_EQ(h.Text(4, 13, 3), "\x11\xB1\xB1");
  EXPECT_EQ(h.Text(14, 48, 14), std::string(14, ' '));
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
}

}  // namespace
