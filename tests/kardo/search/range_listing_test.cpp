// F3: the range listing's prompts, and every record of the range put out
// in number order without header, criteria or total.
#include <gtest/gtest.h>

#include "search_test_support.h"

namespace {

using namespace search_testing;

// Drives the range listing with scripted keys and checks the screen, the printer and the report
// file it leaves. A test writes a catalog into a harness, hands Run one string of keys and then
// reads the outcome, so the catalog has to be there before Run. In the scripts 3 opens the
// print/search screen, presses of F2 choose where the output goes, and F3 asks for the start and
// the end number. ShowsMenu knows the main menu by its first choice, which tells a full restart
// from a return to the search screen.
bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

TEST(RangeListing, AskForTheStartAndTheEndUntilBothAreInRange) {
  KardoHarness refused;
  WriteCatalog(refused, 1, NumberedItems(12));
  refused.Run("3 F3 0 Enter");
  EXPECT_EQ(refused.Text(23, 48, 32), "THERE ARE ONLY  12      ENTRIES.");
  EXPECT_EQ(refused.Text(20, 48, 30), "Entry # to start with:        ") << "asked again";

  // A letter as the first key is ignored; 5B reads as 5; 3 and 13 are
  // refused as the end.
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(12));
  h.Run("3 F3 A 5 B Enter");
  EXPECT_EQ(h.Text(20, 48, 25), "Entry # to start with: 5B");
  EXPECT_EQ(h.Text(22, 48, 21), "Entry # to end with: ");

  KardoHarness listed;
  WriteCatalog(listed, 1, NumberedItems(12));
  listed.Run("3 F3 A 5 B Enter 3 Enter 13 Enter 6 Enter");
  EXPECT_EQ(listed.Text(16, 48, 14), "END OF LISTING");
  EXPECT_EQ(listed.Text(17, 48, 28), "Push any key to continue... ");
  EXPECT_EQ(listed.Text(1, 59, 19), "LISTING:          6");
  EXPECT_EQ(listed.Text(4, 14, 6), "ITEM 6");
  EXPECT_EQ(listed.Text(25, 69, 12), " F10 - EXIT ");
  // The items carry values, so a total of 0 shows that the listing adds nothing up.
  EXPECT_EQ(listed.state().search.running_total, 0);
}

TEST(RangeListing, WithoutEntriesEveryStartIsRefused) {
  KardoHarness h;
  WriteCatalog(h, 1, {});
  h.Run("3 F3 1 Enter");
  // With no entries the upper limit is 0 and even 1 is too high. The count is padded, so ENTRIES
  // stands in the same column as with 12.
  EXPECT_EQ(h.Text(23, 48, 32), "THERE ARE ONLY  0       ENTRIES.");
  h.Press("Esc");
  EXPECT_TRUE(ShowsMenu(h)) << "Escape leads to the full restart";
}

TEST(RangeListing, FunctionKeysAreIgnoredAtThePromptsAndEscapeRestarts) {
  for (const char* keys : {"F3 F6 F9 Esc", "F3 1 Enter F1 Esc"}) {
    SCOPED_TRACE(keys);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(3));
    h.Run(std::string("3 ") + keys);
    EXPECT_TRUE(ShowsMenu(h));
    EXPECT_TRUE(h.printer.lines.empty());
  }
}

TEST(RangeListing, APrintedListingHasNoHeaderAndNoTotalAndTenEntriesAPage) {
  std::vector<Item> items = NumberedItems(12);
  items[4].status = catalog::kStatusDeleted;
  items[6].status = catalog::kStatusNone;
  KardoHarness h;
  WriteCatalog(h, 1, items);
  h.Run("3 F2 F3 1 Enter 12 Enter");
  const auto& lines = h.printer.lines;
  // Twelve entries of 6 lines and one form feed make 73. Without a header the count starts at 0,
  // reaches 54 after nine entries and 60 after ten; 56 fills a page, so the form feed stands at
  // index 60.
  ASSERT_EQ(lines.size(), 12u * 6 + 1);
  EXPECT_EQ(lines[0], Padded("ITEM 1", 40) + " " + Padded("M1", 37));
  EXPECT_EQ(lines[24], Padded("ITEM 5", 40) + " " + Padded("M5", 37)) << "a deleted entry is listed as read";
  EXPECT_EQ(lines[60], "\f");
  EXPECT_EQ(lines[61], Padded("ITEM 11", 40) + " " + Padded("M11", 37));
  EXPECT_EQ(lines.back(), kSeparator);
  EXPECT_EQ(h.printer.jobs, 1);
  EXPECT_TRUE(h.Shows("END OF LISTING"));
}

TEST(RangeListing, OnTheDiskEachEntryIsOneLine) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(6));
  h.Run("3 F2 F2 F2 F2 F2 F3 2 Enter 4 Enter HOUSE Enter");
  EXPECT_EQ(LinesOf(h.dir.Read("HOUSE.DOC")),
            (std::vector<std::string>{Padded("ITEM 2", 37) + " - " + Padded("M2", 37),
                                      Padded("ITEM 3", 37) + " - " + Padded("M3", 37),
                                      Padded("ITEM 4", 37) + " - " + Padded("M4", 37)}));
}

TEST(RangeListing, KeysDuringTheListing) {
  struct Case {
    const char* keys;
    int entries;  // printed
    bool listing_ended;
  };
  // Keys marked ~ are met while the listing runs, one per entry: Escape at once leaves 1 entry, an
  // x before it makes that 2, and F9 changes nothing.
  for (const Case& c : {Case{"3 Enter 3 Enter", 1, true}, Case{"1 Enter 5 Enter ~Esc", 1, false},
                        Case{"1 Enter 5 Enter ~x ~Esc", 2, false}, Case{"1 Enter 5 Enter ~F9 Enter", 5, true}}) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(5));
    h.Run(std::string("3 F2 F3 ") + c.keys);
    EXPECT_EQ(Count(h.printer.lines, kSeparator), c.entries);
    EXPECT_EQ(h.Shows("END OF LISTING"), c.listing_ended);
    if (!c.listing_ended) {
      EXPECT_TRUE(h.OnSearchScreen()) << "back on the print/search screen";
    }
    EXPECT_EQ(h.printer.jobs, 1);
  }
}

}  // namespace
