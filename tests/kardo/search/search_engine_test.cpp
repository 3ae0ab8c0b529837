// The sequential search: which entries match, the search-result view and
// its next match, the summary, the deleted-entries search, and the keys
// that pause or stop a running search.
#include <gtest/gtest.h>

#include "search_test_support.h"

namespace {

using namespace search_testing;

bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

std::vector<Item> Lamps() {
  std::vector<Item> items(6);
  items[0] = {.description = "LAMP", .model = "L-1", .value = "25.00"};
  items[1] = {.description = "lamp", .model = "L-2", .value = "100.00"};
  items[2] = {.description = "DESK LAMP", .model = "D-3", .serial = "SN 3", .value = "99.99"};
  items[3] = {.description = "TABLE", .model = "T-4", .note = "OAK", .value = "100"};
  items[4] = {.description = "LAMPSHADE", .model = "L-5", .value = "  1,500"};
  items[5] = {.description = "OLD LAMP", .model = "L-6", .value = "500", .status = catalog::kStatusDeleted};
  return items;
}

// Types `keys` on the print/search screen and runs the search with the
// output LINE - DSK into KARDO.DOC: one line per match after the header.
std::vector<std::string> MatchesOf(const std::vector<Item>& items, const std::string& keys) {
  KardoHarness h;
  WriteCatalog(h, 1, items);
  h.Run("3 " + keys + " F2 F2 F2 F2 F2 F6 Enter");
  EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND")) << keys;
  std::vector<std::string> lines = LinesOf(h.dir.Read("KARDO.DOC"));
  EXPECT_GE(lines.size(), 12u) << keys;
  std::vector<std::string> matches;
  for (std::size_t i = 12; i < lines.size(); ++i) matches.push_back(lines[i].substr(0, lines[i].find(' ')));
  return matches;
}

TEST(SequentialSearch, TextsMatchCaseAndSpaceExactlyAnywhereInTheField) {
  struct Case {
    const char* keys;
    std::vector<std::string> matches;  // the first word of each matching description
  };
  const Case cases[] = {
      {"LAMP", {"LAMP", "DESK", "LAMPSHADE"}},
      {"lamp", {"lamp"}},
      {"K Space L", {"DESK"}},
      {"AMPS", {"LAMPSHADE"}},
      {"LAMP Enter L-5", {"LAMPSHADE"}},
      {"Enter Enter Enter SN Space 3", {"DESK"}},
      {"Enter Enter Enter SN3", {}},
      {"Enter Enter Enter Enter oak", {}},
      {"Enter Enter Enter Enter OAK", {"TABLE"}},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesOf(Lamps(), c.keys), c.matches) << c.keys;
}

TEST(SequentialSearch, ValueIsAMinimumReadAsANumber) {
  const std::string value = "Enter Enter Enter Enter Enter ";
  struct Case {
    const char* typed;
    std::vector<std::string> matches;
  };
  const Case cases[] = {
      {"100", {"lamp", "TABLE"}},           // 100.00 and 100 match, 99.99 does not
      {"99.99", {"lamp", "DESK", "TABLE"}},
      {"1,000", {"LAMP", "lamp", "DESK", "TABLE", "LAMPSHADE"}},  // 1 (the number ends at the comma)
      {"ABC", {"LAMP", "lamp", "DESK", "TABLE", "LAMPSHADE"}},    // no number: 0, and still active
      {"2", {"LAMP", "lamp", "DESK", "TABLE"}},  // LAMPSHADE's "  1,500" reads as 1
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesOf(Lamps(), value + c.typed), c.matches) << c.typed;
}

TEST(SequentialSearch, OnTheMonitorEachMatchWaitsForF1AndTheSummaryShowsTheTotal) {
  KardoHarness h;
  WriteCatalog(h, 1, Lamps());
  h.Run("3 LAMP F6");
  EXPECT_EQ(h.Text(4, 14, 5), "LAMP ");
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          1");
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - SEARCH AGAIN ");
  EXPECT_EQ(h.Text(25, 27, 19), " F5 - SAVE CHANGES ");
  EXPECT_EQ(h.Text(25, 49, 17), " F9 - END SEARCH ");
  EXPECT_EQ(h.Text(14, 48, 21), std::string(21, ' ')) << "the screen's own messages are gone";
  EXPECT_TRUE(h.OnFoundEntry());

  h.Press("F1");
  EXPECT_EQ(h.Text(4, 14, 9), "DESK LAMP");
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:          3");
  h.Press("F2");  // no way back: on to the next match
  EXPECT_EQ(h.Text(4, 14, 9), "LAMPSHADE");
  h.Press("F1");
  EXPECT_EQ(h.Text(18, 48, 22), "NO OTHER MATCHES FOUND");
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $     125.99");  // 25.00 + 99.99 + 1
  EXPECT_EQ(h.Text(20, 48, 16), "Push any key... ");
  EXPECT_EQ(h.Text(1, 68, 11), std::string(11, ' '));
  EXPECT_EQ(h.state().search.running_total, 0);

  // A key at the summary leads to the print/search screen, cleared.
  h.Press("Enter");
  EXPECT_EQ(h.Text(14, 48, 21), "ENTER THE INFORMATION");
  EXPECT_TRUE(h.OnSearchScreen());
}

TEST(SequentialSearch, F5InTheViewSavesTheEntryAndShowsItAgain) {
  KardoHarness h;
  WriteCatalog(h, 1, Lamps());
  h.Run("3 LAMP F6 Enter X F5");
  EXPECT_EQ(h.Text(4, 14, 5), "LAMP ");
  EXPECT_EQ(h.Text(6, 9, 4), "X-1 ");
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(0, 3), "X-1");
  // The entry was loaded twice, so its value counts twice.
  h.Press("F1 F1 F1");
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $     150.99");
}

TEST(SequentialSearch, F9AndF10LeaveTheViewWithoutASummary) {
  KardoHarness h;
  WriteCatalog(h, 1, Lamps());
  h.Run("3 LAMP F6 F9");
  EXPECT_TRUE(h.OnSearchScreen());
  EXPECT_EQ(h.state().search.running_total, 0);
  EXPECT_FALSE(h.Shows("NO OTHER MATCHES FOUND"));

  KardoHarness menu;
  WriteCatalog(menu, 1, Lamps());
  menu.Run("3 LAMP F6 F10");
  EXPECT_TRUE(ShowsMenu(menu));
}

TEST(SequentialSearch, WithoutAnActiveCriterionNothingIsOutput) {
  for (const char* keys : {"F6", "Space TV F6", "F2 F6"}) {
    SCOPED_TRACE(keys);
    KardoHarness h;
    WriteCatalog(h, 1, Lamps());
    h.Run(std::string("3 ") + keys);
    EXPECT_TRUE(h.OnSearchScreen()) << "back on the print/search screen";
    EXPECT_FALSE(h.Shows("NO OTHER MATCHES FOUND"));
    // A printed search has its header, and nothing else.
    EXPECT_EQ(h.printer.lines.size(), std::string(keys) == "F2 F6" ? 12u : 0u);
  }
}

TEST(SequentialSearch, AnEmptyCatalogGoesStraightToTheSummary) {
  KardoHarness h;
  WriteCatalog(h, 1, {});
  h.Run("3 LAMP F6");
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $       0.00");
}

TEST(DeletedSearch, FindsExactlyTheDeletedEntriesWhateverIsTyped) {
  std::vector<Item> items = Lamps();
  items[3].status = catalog::kStatusDeleted;
  items[1].status = catalog::kStatusNone;
  KardoHarness h;
  WriteCatalog(h, 1, items);
  h.Run("3 ZZZ F2 F2 F2 F2 F2 F7 Enter");
  const std::vector<std::string> lines = LinesOf(h.dir.Read("KARDO.DOC"));
  EXPECT_EQ(lines, (std::vector<std::string>{Padded("TABLE", 37) + " - " + Padded("T-4", 37),
                                             Padded("OLD LAMP", 37) + " - " + Padded("L-6", 37)}))
      << "no header, one line per deleted entry";
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $     600.00");
}

TEST(DeletedSearch, OnTheMonitorAFoundEntryShowsAsDeleted) {
  KardoHarness h;
  WriteCatalog(h, 1, Lamps());
  h.Run("3 F7");
  EXPECT_EQ(h.Text(4, 14, 8), "OLD LAMP");
  EXPECT_EQ(h.Text(4, 60, 15), " ENTRY DELETED ");
  EXPECT_TRUE(h.OnFoundEntry());
  h.Press("F1");
  EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND"));
}

// Keys pressed while a printed search runs: the scan looks at the keyboard
// once per saved entry (the first look is at the start of the search).
TEST(SequentialSearch, F9AbandonsAPrintedSearchAndEscapeRestarts) {
  struct Case {
    const char* keys;
    std::size_t printed;  // printer lines
    bool menu;
  };
  for (const Case& c : {Case{"~x ~F9", 12, false}, Case{"~x ~x ~x ~F9", 24, false}, Case{"~x ~x ~Esc", 18, true}}) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(5));
    const std::string catalog = h.dir.Read("KARDO.DAT");
    h.Run(std::string("3 ITEM F2 F6 ") + c.keys);
    EXPECT_EQ(h.printer.lines.size(), c.printed) << "no total, no form feed";
    EXPECT_EQ(h.printer.jobs, 1) << "the partial report is handed over";
    EXPECT_EQ(ShowsMenu(h), c.menu);
    if (!c.menu) {
      EXPECT_TRUE(h.OnSearchScreen());
    }
    EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);
  }
}

// Escape waiting as the search starts leaves for the menu before anything
// is printed; F10 sends an Enter after its Escape, and that Enter does not
// go on to choose the highlighted menu item.
TEST(SequentialSearch, EscapeAsTheSearchStartsGoesToTheMenu) {
  for (const char* keys : {"~Esc", "~F10"}) {
    SCOPED_TRACE(keys);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(3));
    h.Run(std::string("3 ITEM F2 F6 ") + keys);
    EXPECT_TRUE(ShowsMenu(h));
    // From the menu the program goes on as after any start.
    h.Press("1");
    EXPECT_TRUE(h.OnNewEntryScreen());
    EXPECT_TRUE(h.printer.lines.empty()) << "no report header";
    EXPECT_EQ(h.terminal.keys_left(), 0u);
  }
}

// A search or listing left half-way returns to the print/search screen
// with the values it had shown still in the running total; the next search
// totals its own entries only.
TEST(SequentialSearch, TheTotalCountsOnlyTheEntriesOfTheSearchItEnds) {
  struct Case {
    const char* left_half_way;
    const char* search;
    const char* total;
  };
  const Case cases[] = {
      {"ITEM F2 F6 ~x ~x ~F9", "ITEM F2 F6", "TOTAL VALUE: $      40.00"},
      {"F3 1 Enter 3 Enter ~Esc", "ITEM F2 F6", "TOTAL VALUE: $      40.00"},
      {"ITEM F2 F6 ~x ~x ~F9", "F2 F7", "TOTAL VALUE: $      20.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left_half_way) + " / " + c.search);
    KardoHarness h;
    std::vector<Item> items = NumberedItems(3);
    items[1].status = catalog::kStatusDeleted;
    items[1].description = "GONE";
    WriteCatalog(h, 1, items);
    h.Run(std::string("3 ") + c.left_half_way + " " + c.search);
    EXPECT_EQ(h.Text(19, 48, 25), c.total);
    ASSERT_GE(h.printer.lines.size(), 2u);
    EXPECT_EQ(h.printer.lines[h.printer.lines.size() - 2], "");
    EXPECT_EQ(h.printer.lines.back(), std::string(c.total) + "\f");
  }
}

TEST(SequentialSearch, F8PausesUntilAKeyThenTheSameEntryIsTested) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(3));
  h.Run("3 ITEM F2 F6 ~x ~F8");
  EXPECT_EQ(h.Text(25, 25, 16), "Push any key... ");
  EXPECT_EQ(h.printer.lines.size(), 12u);

  KardoHarness resumed;
  WriteCatalog(resumed, 1, NumberedItems(3));
  resumed.Run("3 ITEM F2 F6 ~x ~F8 Enter");
  EXPECT_NE(resumed.Text(25, 25, 16), "Push any key... ") << "the pause message is gone";
  EXPECT_EQ(Count(resumed.printer.lines, kSeparator), 3);
  EXPECT_TRUE(resumed.Shows("NO OTHER MATCHES FOUND"));
}

TEST(SequentialSearch, AtInsuranceCriteriaOfTheDetailPagesPlayNoPart) {
  // A page-2 criterion typed while the catalog was at DETAIL is kept, but
  // once the level is INSURANCE it is neither collected nor tested.
  KardoHarness h;
  WriteCatalog(h, 3, Lamps());
  h.Run("3 PgDn QQQ F6 Enter F10 6 F1 3 LAMP F2 F2 F2 F2 F2 F6 Enter");
  EXPECT_EQ(h.state().catalog.level, 1);
  EXPECT_EQ(h.state().search.criteria[7].text, "QQQ");
  EXPECT_TRUE(h.state().search.criteria[7].active);
  EXPECT_EQ(LinesOf(h.dir.Read("KARDO.DOC")).size(), 15u) << "the header and the three lamps";
}

TEST(SequentialSearch, CriteriaOfTheDetailPagesTestTheDetailRecords) {
  std::vector<Item> items = NumberedItems(3);
  items[1].owner = "JOHN";
  items[2].owner = "MARY JOHNSON";
  items[2].purchased_from = "SEARS";
  for (std::int16_t level : {3, 5}) {
    SCOPED_TRACE(level);
    KardoHarness h;
    WriteCatalog(h, level, items);
    h.Run("3 PgDn JOHN PgUp F2 F2 F2 F2 F2 F6 Enter");
    const auto lines = LinesOf(h.dir.Read("KARDO.DOC"));
    const std::size_t header = level == 3 ? 21 : 27;
    ASSERT_EQ(lines.size(), header + 2);
    EXPECT_EQ(lines[header].substr(0, 6), "ITEM 2");
    EXPECT_EQ(lines[header + 1].substr(0, 6), "ITEM 3");
  }
  KardoHarness h;
  WriteCatalog(h, 5, items);
  h.Run("3 PgDn JOHN PgDn SEARS PgUp PgUp F2 F2 F2 F2 F2 F6 Enter");
  const auto lines = LinesOf(h.dir.Read("KARDO.DOC"));
  ASSERT_EQ(lines.size(), 28u);
  EXPECT_EQ(lines[27].substr(0, 6), "ITEM 3");
}

}  // namespace
