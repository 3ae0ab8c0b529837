// The entry screen as the search-result view: what its keys do, and the
// save without linking.
#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "kardo/entry/entry_screen.h"

namespace {

using namespace entry_testing;

// How the search came to show the entry.
enum class Found { kNormalSearch, kSortedListing, kDeletedSearch };

// Entry 2 of five as a search shows it: found by a normal search for its
// description, or by the search for deleted entries (entry 2 deleted). The
// alphabetical listing needs the indexes: it shows the first entry of the
// small fixture catalog, BED.
void ShowFoundEntry(KardoHarness& h, Found how, std::int16_t level = 3) {
  if (how == Found::kSortedListing) {
    h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    h.Run("3 F4 F1");
    ASSERT_EQ(h.Text(4, 14, 4), "BED ") << testing_support::ScreenDump(h.screen());
    return;
  }
  std::vector<std::string> mains = NumberedEntries(5);
  if (how == Found::kDeletedSearch) console::PutInt16(mains[1], catalog::main_record::kStatus, catalog::kStatusDeleted);
  WriteCatalog(h, level, 5, mains, 5);
  h.Run(how == Found::kDeletedSearch ? "3 F7" : "3 E2 F6");
  ASSERT_EQ(h.Text(1, 60, 18), " ENTRY:          2") << testing_support::ScreenDump(h.screen());
  ASSERT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
}

// Still the view of the entry found: its number in the title bar, and no
// summary or search screen in its place.
bool ShowsTheFoundEntry(const KardoHarness& h) {
  return h.Text(1, 60, 8) == " ENTRY: " && h.Text(1, 68, 11) != std::string(11, ' ') &&
         !h.Shows("NO OTHER MATCHES FOUND") && !h.Shows("ENTER THE INFORMATION");
}

bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

TEST(SearchResultView, F5SavesTheEntryInPlaceWithoutLinkingOrAdvancing) {
  KardoHarness h;
  ShowFoundEntry(h, Found::kNormalSearch);
  const std::string header = h.dir.Read("KARDO.INV");
  const std::string first = MainRecord(h, 1);
  h.Press("NEW F5");
  EXPECT_EQ(MainRecord(h, 2), MainRecordBytes({"NEW", "M2", "", "", "", "", 3, 1, catalog::kStatusSaved}));
  EXPECT_EQ(MainRecord(h, 1), first);
  EXPECT_EQ(h.dir.Read("KARDO.INV"), header);
  EXPECT_EQ(SecondRecord(h, 2).substr(320), "06-15-1989  14:03:27");
  // The search's continuation shows the saved entry again.
  EXPECT_FALSE(ShowsMenu(h));
  EXPECT_EQ(h.Text(4, 14, 3), "NEW");
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          2");
}

// Where each key leads from the view of a found entry: the search goes on
// and, having nothing more to show, ends in its summary; F9 ends the search
// (on page 1) or the listing (on a later page); other keys leave the view
// as it is.
TEST(SearchResultView, TheSearchKeysLeadToTheSearchSteps) {
  struct Case {
    Found how;
    const char* keys;
    const char* shows;  // nullptr: still the view
  };
  const char* kSummary = "NO OTHER MATCHES FOUND";
  const char* kSearchScreen = "ENTER THE INFORMATION";
  const char* kMenu = " <1> Make New Entries ";
  for (const Case& c : {Case{Found::kNormalSearch, "F1", kSummary}, Case{Found::kNormalSearch, "F2", kSummary},
                        Case{Found::kNormalSearch, "F9", kSearchScreen}, Case{Found::kSortedListing, "F2", nullptr},
                        Case{Found::kNormalSearch, "F4", nullptr}, Case{Found::kNormalSearch, "F6", nullptr},
                        Case{Found::kNormalSearch, "PgDn F1", kSummary},
                        Case{Found::kNormalSearch, "PgDn F9", "END OF LISTING"},
                        Case{Found::kNormalSearch, "PgDn F2", nullptr}, Case{Found::kNormalSearch, "Esc", kMenu}}) {
    KardoHarness h;
    ShowFoundEntry(h, c.how);
    const std::string before = h.dir.Read("KARDO.DAT");
    const std::string number = h.Text(1, 60, 18);
    h.Press(c.keys);
    if (c.shows) {
      EXPECT_TRUE(h.Shows(c.shows)) << c.keys << "\n" << testing_support::ScreenDump(h.screen());
    } else {
      EXPECT_TRUE(ShowsTheFoundEntry(h)) << c.keys << "\n" << testing_support::ScreenDump(h.screen());
      EXPECT_EQ(h.Text(1, 60, 18), number) << c.keys;
    }
    EXPECT_EQ(h.dir.Read("KARDO.DAT"), before) << c.keys << " saves nothing";
  }
}

TEST(SearchResultView, F3IsRefusedInANormalSearchAndTypedInTheListings) {
  for (Found how : {Found::kNormalSearch, Found::kSortedListing}) {
    const bool normal = how == Found::kNormalSearch;
    KardoHarness h;
    ShowFoundEntry(h, how);
    h.Press("F3");
    EXPECT_EQ(h.terminal.beeps(), normal ? 1 : 0) << normal;
    EXPECT_EQ(h.Text(4, 14, 1), normal ? "E" : "\xAB") << normal;
  }
}

TEST(SearchResultView, ReturningToPageOneReprintsTheLegendAndErasesTheSearchMessages) {
  KardoHarness h;
  ShowFoundEntry(h, Found::kNormalSearch);
  h.Press("PgDn PgUp");
  EXPECT_EQ(h.Text(14, 48, 30), std::string(30, ' '));
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
  EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
  EXPECT_EQ(h.Text(4, 14, 2), "E2");
}

TEST(SearchResultView, AfterASaveDuringTheDeletedEntriesSearchTheEntryIsShownAgain) {
  for (const char* keys : {"NEW F5", "PgDn F5"}) {
    KardoHarness h;
    ShowFoundEntry(h, Found::kDeletedSearch);
    h.Press(keys);
    EXPECT_FALSE(ShowsMenu(h)) << keys;
    EXPECT_EQ(h.screen().visible_page(), 1) << keys;
    EXPECT_EQ(h.Text(25, 67, 12), " F10 - MENU ") << keys;
    EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ") << keys;
    EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          2") << keys;
    EXPECT_EQ(MainRecord(h, 2).substr(187, 2), std::string("\x02\x00", 2)) << keys;
    EXPECT_EQ(h.Text(4, 14, 3), std::string(keys).starts_with("NEW") ? "NEW" : "E2 ") << keys;
    // The cursor stands in DESCRIPTION's row: a key typed lands there.
    h.Press("Q");
    EXPECT_NE(h.Text(4, 14, 40).find('Q'), std::string::npos) << keys;
  }
}

TEST(SearchScreenKeys, ThePrintSearchScreenHandsItsFunctionKeysToTheSearch) {
  struct Case {
    const char* keys;
    const char* shows;  // what the key's step shows; nullptr: the key is typed
    const char* typed;  // into DESCRIPTION or, on page 2, the label-2 field
  };
  for (const Case& c : {Case{"F1", " F2 - TOGGLE OUTPUT ", ""}, Case{"F2", "CONTINUOUS", ""},
                        Case{"F3", "Entry # to start with: ", ""},
                        Case{"F4", "INDEXING IS REQUIRED FOR THIS FUNCTION.", ""},
                        Case{"F6", "NO OTHER MATCHES FOUND", ""}, Case{"F7", "NO OTHER MATCHES FOUND", ""},
                        Case{"F8", "NO OTHER MATCHES FOUND", ""}, Case{"X F9", "ENTER THE INFORMATION", ""},
                        Case{"F5", nullptr, "\xAD"}, Case{"PgDn F6", "NO OTHER MATCHES FOUND", ""},
                        Case{"PgDn F5 F1 F9", nullptr, "\xAD\xA9\xB1"}}) {
    KardoHarness h;
    WriteCatalog(h, 3, 0, {});
    h.Run("3");
    ASSERT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
    h.Press(c.keys);
    if (c.shows) {
      EXPECT_TRUE(h.Shows(c.shows)) << c.keys;
    }
    EXPECT_FALSE(ShowsMenu(h)) << c.keys;
    const bool page_two = std::string(c.keys).starts_with("PgDn");
    EXPECT_EQ(page_two ? CellText(h, 1, 11, 50) : CellText(h, 4, 14, 53), c.typed) << c.keys;
  }
}

TEST(SearchResultView, TheErrorHandlerCanRedrawPageOneFromScratch) {
  KardoHarness h;
  ShowFoundEntry(h, Found::kNormalSearch);
  kardo::Kardo& k = h.program->kardo();
  ASSERT_TRUE(k.redraw_entry_page);
  k.redraw_entry_page();
  EXPECT_EQ(h.Text(4, 13, 3), "\x11\xB1\xB1");
  EXPECT_EQ(h.Text(14, 48, 14), std::string(14, ' '));
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
}

}  // namespace
