// Searches and the sorted listing through the indexes of a catalog whose
// index files another implementation wrote (fixtures/catalog-small: 16
// entries, indexing on; 3 LAMP, 4 LAN LAMP, 5 LAMP SHADE, 11 DESK LAMP,
// 16 lamp; entry 12, RUG, is deleted).
#include <gtest/gtest.h>

#include <filesystem>

#include "kardo/catalog_vocabulary.h"
#include "catalog/ndx/ndx_kit.h"
#include "search_test_support.h"

namespace {

using namespace search_testing;
using Lines = std::vector<std::string>;

const std::string kToLineDisk = "F2 F2 F2 F2 F2";

bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

void UseSmallCatalog(KardoHarness& h) { h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small"); }

// The descriptions in the one-line lines of a report file, from line `from`.
Lines DescriptionsIn(const KardoHarness& h, std::size_t from) {
  Lines descriptions;
  const Lines lines = LinesOf(h.dir.Read("KARDO.DOC"));
  for (std::size_t i = from; i < lines.size(); ++i) {
    std::string d = lines[i].substr(0, 37);
    d.erase(d.find_last_not_of(' ') + 1);
    descriptions.push_back(d);
  }
  return descriptions;
}

// The entry of the first key of `index_file` that begins with `text`, or 0.
double FirstEntryFor(const KardoHarness& h, const std::string& index_file, const std::string& text) {
  ndx::Kit kit;
  ndx::Handle handle = 0;
  if (kit.Open((h.dir / index_file).string(), 40, handle) != ndx::kDone) return -1;
  std::string key = text;
  std::uint32_t entry = 0;
  return kit.Step(handle, key, entry, ndx::kStepFind) == ndx::kDone ? entry : 0;
}

TEST(IndexedSearch, TheWalkGoesOnWhileTheDescriptionHoldsTheText) {
  // LAMP, LAMP SHADE, then LAN LAMP, which sorts after them; MIRROR ends
  // the walk. DESK LAMP sorts before LAMP, lamp differs in case.
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 LAMP " + kToLineDisk + " F6 Enter");
  EXPECT_EQ(DescriptionsIn(h, 12), (Lines{"LAMP", "LAMP SHADE", "LAN LAMP"}));
  EXPECT_EQ(h.Text(20, 48, 26), "NO OTHER MATCHES IN INDEX.");
  EXPECT_EQ(h.Text(21, 48, 26), "Push ESC, F1, or any other");
  EXPECT_EQ(h.Text(22, 48, 29), "key for non-indexed search...");
  EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
}

TEST(IndexedSearch, AfterTheWalkEscapeSummarisesAndAnyOtherKeySearchesAllEntries) {
  KardoHarness summary;
  UseSmallCatalog(summary);
  summary.Run("3 LAMP " + kToLineDisk + " F6 Enter Esc");
  EXPECT_EQ(summary.Text(18, 48, 22), "NO OTHER MATCHES FOUND");
  EXPECT_EQ(summary.Text(19, 48, 25), "TOTAL VALUE: $     300.63");

  // The sequential search puts out the indexed matches a second time.
  KardoHarness all;
  UseSmallCatalog(all);
  all.Run("3 LAMP " + kToLineDisk + " F6 Enter x");
  EXPECT_EQ(DescriptionsIn(all, 12),
            (Lines{"LAMP", "LAMP SHADE", "LAN LAMP", "LAMP", "LAN LAMP", "LAMP SHADE", "DESK LAMP"}));
  EXPECT_EQ(all.Text(19, 48, 25), "TOTAL VALUE: $     876.96");
  EXPECT_EQ(all.Text(3, 63, 17), "SEQUENTIAL SEARCH");
}

TEST(IndexedSearch, EachIndexAnswersForItsOwnField) {
  struct Case {
    const char* keys;
    Lines found;
  };
  const Case cases[] = {
      {"lamp", {"lamp"}},
      {"Enter L-1", {"LAMP", "lamp"}},                  // MODEL#: the keys L-1 of 3 and 16
      {"LAMP Enter L", {"LAMP", "LAN LAMP", "LAMP SHADE"}},  // by MODEL#; 16 lamp fails DESCRIPTION
      {"Enter Enter RED", {"TABLE", "LAN LAMP"}},       // ID MARK: RED, RED DOT
      {"RUG", {}},                                      // entry 12 is deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    UseSmallCatalog(h);
    h.Run(std::string("3 ") + c.keys + " " + kToLineDisk + " F6 Enter Esc");
    EXPECT_EQ(DescriptionsIn(h, 12), c.found);
    EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND"));
  }
}

TEST(IndexedSearch, ATextNotInTheIndexOffersThreeWaysOn) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 ZZZ F6");
  EXPECT_EQ(h.Text(20, 48, 22), "CAN'T FIND IN INDEX   ");
  EXPECT_EQ(h.CellAt(20, 48).bg, 7) << "in reverse colours";
  EXPECT_EQ(h.Text(21, 48, 26), "Push ESC, F1, or any other");
  EXPECT_EQ(h.Text(22, 48, 29), "key for non-indexed search...");

  KardoHarness summary;
  UseSmallCatalog(summary);
  summary.Run("3 ZZZ F6 Esc");
  EXPECT_EQ(summary.Text(19, 48, 25), "TOTAL VALUE: $       0.00");

  KardoHarness sequential;
  UseSmallCatalog(sequential);
  sequential.Run("3 SHADE F6 x");
  EXPECT_EQ(sequential.Text(4, 14, 10), "LAMP SHADE") << "no key begins with SHADE, but the scan finds it";
  EXPECT_FALSE(sequential.state().catalog.index_in_use);
  EXPECT_EQ(sequential.Text(20, 48, 32), std::string(32, ' '));
}

TEST(IndexedSearch, F1AtTheWaysOnMakesANewEntryOfTheCriteria) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 ZZZ F6 F1");
  EXPECT_EQ(h.Text(1, 18, 26), " INFORMATION ENTRY SCREEN ");
  EXPECT_TRUE(h.OnNewEntryScreen());
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY:         17");
  EXPECT_EQ(h.Text(4, 14, 4), "ZZZ\xB1");
  EXPECT_EQ(h.CellAt(4, 14).bg, 7) << "the criteria stand in reverse colours";

  h.Press("Enter M-9 F5");
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(16 * 200, 3), "M-9");
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(16 * 200 + 147, 3), "ZZZ");
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", "ZZZ"), 17);
}

TEST(IndexedSearch, PreviousMatchStepsBackThroughTheIndex) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 LAMP F6 F1");
  EXPECT_EQ(h.Text(4, 14, 10), "LAMP SHADE");
  h.Press("F2");
  EXPECT_EQ(h.Text(4, 14, 5), "LAMP ");
  // Before LAMP stands FRIDGE, which does not hold the text.
  h.Press("F2");
  EXPECT_EQ(h.Text(20, 48, 26), "NO OTHER MATCHES IN INDEX.");
}

TEST(IndexedSearch, AfterASaveTheWalkStartsAgainAtTheFirstMatch) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 LAMP F6 F1 Enter Enter X F5");
  EXPECT_EQ(h.Text(4, 14, 10), "LAMP SHADE");
  EXPECT_EQ(h.Text(8, 10, 6), "XELLOW");
  h.Press("F1");
  EXPECT_EQ(h.Text(4, 14, 5), "LAMP ") << "entry 3 again";
  EXPECT_EQ(FirstEntryFor(h, "KARDOX03.NDX", "XELLOW"), 5);
  EXPECT_EQ(FirstEntryFor(h, "KARDOX03.NDX", "YELLOW"), 0);
}

TEST(IndexedSearch, AnIndexThatCannotBeUsedFallsBackToTheScan) {
  // Index 3 damaged: it is not opened, and a lookup in it fails with 104.
  KardoHarness h;
  UseSmallCatalog(h);
  h.dir.Write("KARDOX03.NDX", std::string(512, 'x'));
  const std::string catalog = h.dir.Read("KARDO.DAT");
  h.Run("Enter 3 Enter Enter GREEN F6");
  EXPECT_EQ(h.Text(20, 1, 53), "7660 - ERROR DETECTED IN SEARCHING INDEX - CODE:  104");
  EXPECT_EQ(h.Text(22, 1, 39), "Push any key for non-indexed search... ");
  h.Press("Space");
  EXPECT_EQ(h.Text(4, 14, 4), "LAMP");
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);
}

TEST(IndexedSearch, AnIndexFileMissingKeepsIndexingOffForTheRunWithoutAnError) {
  // The settings file has indexing on; one of the three files is missing.
  for (const char* missing : {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"}) {
    SCOPED_TRACE(missing);
    KardoHarness h;
    UseSmallCatalog(h);
    std::filesystem::remove(h.dir / missing);
    const std::string settings = h.dir.Read("KARDO.BMS");
    h.Run("3");
    EXPECT_EQ(h.Text(22, 1, 13), "[ INDEX OFF ]");
    EXPECT_FALSE(h.state().catalog.index_in_use);

    KardoHarness searched;
    UseSmallCatalog(searched);
    std::filesystem::remove(searched.dir / missing);
    searched.Run("3 LAMP " + kToLineDisk + " F6 Enter");
    EXPECT_FALSE(searched.Shows("7660")) << "no index is searched";
    EXPECT_EQ(DescriptionsIn(searched, 12), (Lines{"LAMP", "LAN LAMP", "LAMP SHADE", "DESK LAMP"})) << "in entry order: the scan";
    EXPECT_TRUE(searched.Shows("NO OTHER MATCHES FOUND"));
    EXPECT_EQ(searched.dir.Read("KARDO.BMS").substr(22, 2), settings.substr(22, 2)) << "the flag stays on";
  }
}

TEST(SortedListing, ListsEveryKeyInOrderDeletedEntriesIncluded) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 " + kToLineDisk + " F4 Enter F1");
  const Lines lines = LinesOf(h.dir.Read("KARDO.DOC"));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"ALPHABETICAL LISTING OF ALL ENTRIES", "", ""}));
  EXPECT_EQ(DescriptionsIn(h, 3),
            (Lines{"BED", "CHAIR", "CLOCK", "DESK LAMP", "FRIDGE", "LAMP", "LAMP SHADE", "LAN LAMP", "MIRROR", "OVEN",
                   "RADIO", "RUG", "SOFA", "TABLE", "TV", "lamp"}));
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $   3,407.40");
  EXPECT_EQ(h.Text(22, 48, 25), "SORTING BY DESCRIPTION...");
}

TEST(SortedListing, TheTotalCountsOnlyTheListedEntries) {
  // A range listing left after its first entry keeps that entry's value in
  // the running total on the way back to the print/search screen.
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 F3 1 Enter 2 Enter ~Esc " + kToLineDisk + " F4 Enter F1");
  EXPECT_EQ(DescriptionsIn(h, 3).size(), 16u);
  EXPECT_EQ(h.Text(19, 48, 25), "TOTAL VALUE: $   3,407.40");
}

TEST(SortedListing, ACriterionOfTheChosenFieldChoosesWhereTheWalkBegins) {
  struct Case {
    const char* keys;
    Lines listed;
  };
  const Case cases[] = {
      {"L F1", {"LAMP", "LAMP SHADE", "LAN LAMP", "MIRROR", "OVEN", "RADIO", "RUG", "SOFA", "TABLE", "TV", "lamp"}},
      {"TV F1", {"TV", "lamp"}},
      // DESCRIPTION's criterion plays no part in the MODEL# order.
      {"TV F2", {"BED", "CHAIR", "CLOCK", "DESK LAMP", "FRIDGE", "LAMP", "lamp", "LAN LAMP", "LAMP SHADE", "MIRROR",
                 "OVEN", "RADIO", "RUG", "SOFA", "TABLE", "TV"}},
      // ID MARK from SILVER: STEEL, WHITE, YELLOW, red.
      {"Enter Enter S F3", {"TV", "OVEN", "BED", "LAMP SHADE", "lamp"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    KardoHarness h;
    UseSmallCatalog(h);
    std::string keys = c.keys;
    const std::string order = keys.substr(keys.size() - 2);
    keys.resize(keys.size() - 2);
    h.Run("3 " + keys + kToLineDisk + " F4 Enter " + order);
    EXPECT_EQ(DescriptionsIn(h, 3), c.listed);
  }
}

TEST(SortedListing, OnTheMonitorEachEntryWaitsAndTheOrderIsShown) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 F4");
  EXPECT_EQ(h.Text(19, 48, 17), "LIST ALL ENTRIES:");
  EXPECT_EQ(h.Text(21, 48, 32), "F1 - Alphabetically by Descrip. ");
  EXPECT_EQ(h.Text(22, 48, 25), "F2 - In order by model #.");
  EXPECT_EQ(h.Text(23, 48, 25), "F3 - In order by ID marks");
  h.Press("x F1");
  EXPECT_EQ(h.Text(4, 14, 4), "BED ");
  EXPECT_TRUE(h.OnFoundEntry());
  h.Press("F1 F1");
  EXPECT_EQ(h.Text(4, 14, 5), "CLOCK");
  h.Press("F9");
  EXPECT_TRUE(h.OnSearchScreen());
}

TEST(SortedListing, AStartTextNotInTheIndexGoesBackToTheSearchScreen) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 Enter ZZ F4 F2");
  EXPECT_EQ(h.Text(22, 1, 37), "NOT FOUND IN INDEX.  Push any key... ");
  EXPECT_FALSE(h.state().catalog.index_in_use);
  h.Press("Space");
  EXPECT_EQ(h.Text(14, 48, 21), "ENTER THE INFORMATION");
}

TEST(SortedListing, WithoutTheIndexesTheListingIsRefused) {
  // No settings file: indexing is off.
  KardoHarness off;
  WriteCatalog(off, 1, NumberedItems(3));
  off.Run("3 F4");
  EXPECT_EQ(off.Text(5, 10, 39), "INDEXING IS REQUIRED FOR THIS FUNCTION.");
  EXPECT_EQ(off.Text(7, 10, 45), "THE INDEX IS OFF OR THERE IS NO INDEX FOR THE");
  EXPECT_EQ(off.Text(9, 10, 22), "SELECTED CATALOG FILE.");
  EXPECT_EQ(off.Text(12, 10, 25), "Push any key for menu... ");
  off.Press("Space");
  EXPECT_TRUE(ShowsMenu(off));

  // Index 3 unusable: its handle is not open.
  KardoHarness missing;
  UseSmallCatalog(missing);
  missing.dir.Write("KARDOX03.NDX", std::string(512, 'x'));
  missing.Run("Enter 3 F4 Enter F3");
  EXPECT_EQ(missing.Text(20, 48, 26), "THERE IS NO INDEX FILE FOR");
  EXPECT_EQ(missing.Text(21, 48, 23), "THE SELECTED DATA FILE.");
  EXPECT_EQ(missing.Text(22, 48, 25), "Push any key for menu... ");
}

TEST(SortedListing, AnEntryWithABlankFieldHasNoKeyInThatIndex) {
  // A new entry with a model number but no description.
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("1 Enter QQ-1 F5 Esc 3 " + kToLineDisk + " F4 Enter F1 Enter " + kToLineDisk + " F4 Enter F2");
  const Lines models = LinesOf(h.dir.Read("KARDO.DOC"));
  ASSERT_EQ(models.size(), 3u + 17);
  EXPECT_EQ(models[14].substr(37), " - " + Padded("QQ-1", 37));
  EXPECT_EQ(FirstEntryFor(h, "KARDOX02.NDX", "QQ-1"), 17);
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", std::string(40, ' ')), 0);
}

TEST(SortedListing, AnEntrySavedDuringTheListingGetsItsKeysAfterwards) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 F4 F1 ZEBRA F5");
  EXPECT_EQ(h.Text(4, 14, 5), "ZEBRA") << "shown again after the save";
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", "BED"), 6) << "the walk's index is left alone";
  h.Press("F1");
  EXPECT_EQ(h.Text(4, 14, 5), "CHAIR") << "the walk goes on after the old key";
  h.Press("F9");
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", "ZEBRA"), 6);
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", "BED"), 0);
  EXPECT_EQ(FirstEntryFor(h, "KARDOX02.NDX", "B-KING"), 6) << "unchanged keys are kept";
}

}  // namespace

namespace {

// A search with the index switched off for itself alone (F8) still keeps
// the keys of an entry saved from its result view, so a later indexed
// search finds the entry under its new text and no longer under the old.
TEST(IndexUpkeep, AnEntrySavedDuringANonIndexedSearchKeepsItsKeys) {
  KardoHarness h;
  UseSmallCatalog(h);
  h.Run("3 LAMP F8 ZEBRA F5");
  EXPECT_EQ(FirstEntryFor(h, "KARDOX01.NDX", "ZEBRA"), 3);
  EXPECT_NE(FirstEntryFor(h, "KARDOX01.NDX", "LAMP "), 3);
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(2 * 200 + 147, 6), "ZEBRA ");
}

}  // namespace
