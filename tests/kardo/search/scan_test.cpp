// What the speed of the scans must not change: the keys looked at once
// per entry in every output mode, the entry number on the screen whenever
// the scan stops, an entry saved during a search seen when the search
// reads it again, and a failure of the disk part way through a block of
// records read ahead.
#include <gtest/gtest.h>

#include "console/device_error.h"
#include "search_test_support.h"

namespace {

using namespace search_testing;

bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

struct Mode {
  int output_mode;
  const char* name;
};
constexpr Mode kModes[] = {{1, "MONITOR"}, {2, "CONTINUOUS"}, {3, "SINGLE"},
                           {4, "DISK"},    {5, "LINE - CP"},  {6, "LINE - DSK"}};

// A search for a DESCRIPTION no entry has, so that every mode scans all
// the entries without stopping at one; `keys` follow once it runs.
std::string NothingFoundIn(const Mode& mode, const std::string& keys) {
  std::string script = "3 #NONE#";
  for (int i = 1; i < mode.output_mode; ++i) script += " F2";
  script += " F6";
  // The start reads one pending key itself; in the disk modes the file's
  // name is asked for after it, and the keys typed ahead come after that.
  if (mode.output_mode == 4 || mode.output_mode == 6) return script + " Enter " + keys;  // KARDO.DOC
  return script + " ~x " + keys;
}

// "#########," with entry n.
std::string Grouped(int n) {
  const std::string digits = std::to_string(n);
  return std::string(10 - digits.size(), ' ') + digits;
}

TEST(ScanKeys, F8PausesAtTheEntryItArrivesAtInEveryOutputMode) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(6));
    // One key typed ahead is seen by the look at each entry: the pause
    // comes at entry 3, and its number stands on the screen.
    h.Run(NothingFoundIn(mode, "~x ~x ~F8"));
    EXPECT_EQ(h.Text(25, 25, 16), "Push any key... ");
    EXPECT_EQ(h.Text(1, 68, 10), Grouped(3));
    EXPECT_EQ(h.state().search.search_position.value(), 3);
  }
}

TEST(ScanKeys, F9AbandonsWithoutASummaryInEveryOutputMode) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(6));
    // Paused at entry 2, resumed by Enter (the same entry is looked at
    // again and takes the x), abandoned at entry 3.
    h.Run(NothingFoundIn(mode, "~x ~F8 Enter ~x ~F9"));
    EXPECT_TRUE(h.OnSearchScreen()) << "back on the print/search screen";
    EXPECT_FALSE(h.Shows("NO OTHER MATCHES FOUND"));
    for (const std::string& line : h.printer.lines) EXPECT_EQ(line.find("TOTAL VALUE"), std::string::npos);
    if (mode.output_mode == 4 || mode.output_mode == 6) {
      const std::string report = h.dir.Read("KARDO.DOC");
      EXPECT_NE(report.find("LISTING OF ITEMS THAT MATCH THE FOLLOWING:"), std::string::npos) << "the header is in the file";
      EXPECT_EQ(report.find("TOTAL VALUE"), std::string::npos);
    }
  }
}

TEST(ScanKeys, EscapeRestartsAtOnceInEveryOutputMode) {
  for (const Mode& mode : kModes) {
    SCOPED_TRACE(mode.name);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(6));
    h.Run(NothingFoundIn(mode, "~x ~Esc"));
    EXPECT_TRUE(ShowsMenu(h));
    EXPECT_EQ(h.state().search.search_position.value(), 2) << "the scan went no further than the entry Escape arrived at";
  }
}

// Found entries are written in every mode that writes or prints; the
// number of the last one stands at (1, 60) when the scan pauses after it.
TEST(ScanKeys, F8AfterMatchesShowsTheNumberOfTheEntryTheScanIsAt) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(6));
  h.Run("3 ITEM F2 F2 F2 F2 F2 F6 Enter ~x ~x ~x ~F8");  // the file's name asked after the start's look
  EXPECT_EQ(h.Text(25, 25, 16), "Push any key... ");
  EXPECT_EQ(h.Text(1, 60, 18), " ENTRY: " + Grouped(4));
  // The lines of entries 1 to 3 are in the file while the scan waits.
  const std::vector<std::string> lines = LinesOf(h.dir.Read("KARDO.DOC"));
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[14].substr(0, 6), "ITEM 3");
}

// Many entries, so that the scan reads several blocks ahead: it pauses at
// the entry the key arrives at, in a later block, with its number shown.
TEST(ScanKeys, AKeyIsTakenAtItsEntryAcrossBlocksReadAhead) {
  constexpr int kEntries = 12000;  // more than two blocks of main records
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(kEntries));
  std::string ahead;
  for (int n = 1; n < 11000; ++n) ahead += "~x ";
  h.Run("3 #NONE# F6 ~x " + ahead + "~F8");
  EXPECT_EQ(h.Text(25, 25, 16), "Push any key... ");
  EXPECT_EQ(h.Text(1, 68, 10), " " + std::string("   11,000"));

  KardoHarness finished;
  WriteCatalog(finished, 1, NumberedItems(kEntries));
  finished.Run("3 #NONE# F6");
  EXPECT_TRUE(finished.Shows("NO OTHER MATCHES FOUND"));
  EXPECT_EQ(finished.state().search.search_position.value(), kEntries + 1);
}

// The search reads the catalog a block ahead; F5 in the view of entry 2
// saves a new MODEL#, and the range listing that follows, whose records
// come from the same block, lists the saved text, not the one read ahead.
TEST(ScanReadAhead, AnEntrySavedDuringASearchIsSeenWhenItIsReadAgain) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(8));
  h.Run("3 ITEM F6 F1 Enter NEW F5 F9 F2 F2 F2 F2 F2 F3 1 Enter 8 Enter Enter");
  EXPECT_EQ(h.dir.Read("KARDO.DAT").substr(200 + catalog::main_record::kModel.offset, 3), "NEW");
  EXPECT_TRUE(h.Shows("END OF LISTING"));
  const std::vector<std::string> lines = LinesOf(h.dir.Read("KARDO.DOC"));
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0].substr(37), " - " + Padded("M1", 37));
  EXPECT_EQ(lines[1].substr(37), " - " + Padded("NEW", 37));
  EXPECT_EQ(lines[2].substr(37), " - " + Padded("M3", 37));
}

TEST(ScanReadAhead, AFailureInTheMiddleOfABlockComesAtItsEntry) {
  for (const Mode& mode : {kModes[0], kModes[5]}) {
    SCOPED_TRACE(mode.name);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(40));
    h.files.FailReading("KARDO.DAT", 25, console::error_code::kDiskMediaError);
    const bool disk = mode.output_mode == 6;
    h.Run(disk ? "3 ITEM F2 F2 F2 F2 F2 F6 Enter" : "3 #NONE# F6");
    EXPECT_TRUE(h.Shows("ERROR CODE:  72 "));
    EXPECT_EQ(h.state().search.search_position.value(), 25) << "entries 1 to 24 came from the block read before it";
    if (disk) {
      const std::vector<std::string> lines = LinesOf(h.dir.Read("KARDO.DOC"));
      ASSERT_EQ(lines.size(), 12u + 24u) << "the header and entries 1 to 24, written before the handler shows";
      EXPECT_EQ(lines.back().substr(0, 7), "ITEM 24");
    }
  }
}

}  // namespace
