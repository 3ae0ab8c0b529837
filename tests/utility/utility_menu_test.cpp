// UTILITY's start and menu: the hand-off marker, the user's colours, the
// look shared with the other programs, choosing by arrows or digits, and
// leaving back to KARDO or to the system.
#include <gtest/gtest.h>

#include "utility_harness.h"

namespace {

using namespace utility_test;

// The catalog is written with the hand-off marker set, so F10 has to start KARDO again. The
// settings are read before and after the run, because clearing the marker must leave the rest of
// KARDO.BMS alone.
TEST(UtilityStart, TheMarkerFromKardoIsClearedAndLeavingHandsBackToKardo) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}}, 1, catalog::kUtilityHandOffMarker);
  std::string before = h.dir.Read("KARDO.BMS");
  h.Run("F10");
  ASSERT_EQ(h.hand_over.started, std::vector<std::string>{"KARDO"});
  std::string after = h.dir.Read("KARDO.BMS");
  // Only the marker (record 2, bytes 18 and 19) changed.
  EXPECT_EQ(console::GetInt16(after, 22 + 18), 0);
  // Offset 22 + 18 = 40 is where the two marker bytes start. Zeroing them in the old copy lets the
  // next comparison cover every other byte and the file's length.
  before.replace(22 + 18, 2, std::string(2, '\0'));
  EXPECT_EQ(after, before);
}

// Each leaving key gets its own harness and directory. The empty run shows the menu, then a second
// run leaves it; with no marker set, no program may be started and the settings must stay byte for
// byte the same.
TEST(UtilityStart, WithoutTheMarkerItWorksOnTheCurrentCatalogAndLeavesToTheSystem) {
  for (const std::string leave : {"Esc", "F10"}) {
    UtilityHarness h;
    WriteCatalog(h.dir, "HOUSE.DAT", {{"LAMP", "", ""}, {"BED", "", ""}});
    const std::string settings = h.dir.Read("KARDO.BMS");
    h.Run("");
    EXPECT_TRUE(h.Shows("Catalog [ HOUSE      ]   INSURANCE, 2 entries"));
    EXPECT_EQ(h.Text(25, 66, 15), " ESC/F10 - DOS ");
    h.Run(leave);
    EXPECT_TRUE(h.ended) << leave;
    EXPECT_TRUE(h.hand_over.started.empty());
    EXPECT_TRUE(h.terminal.restored());
    EXPECT_EQ(h.dir.Read("KARDO.BMS"), settings) << "nothing to clear, nothing written";
  }
}

// Functions 3, 4 and 5 are entered and left without saving anything. None of them may create a
// missing file just to read it.
TEST(UtilityStart, AnEmptyDirectoryGetsNoFilesByLooking) {
  UtilityHarness h;
  h.Run("3 x 4 Esc 5 Esc");
  EXPECT_TRUE(std::filesystem::is_empty(h.dir.path()));
}

TEST(UtilityMenu, LooksLikeTheOtherProgramsInTheUsersColours) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {}, 1, catalog::kUtilityHandOffMarker);
  // This must follow WriteCatalog, which writes a KARDO.BMS of its own; the colours 15 on 1 would
  // be lost the other way round.
  h.dir.Write("KARDO.BMS", SettingsBytes(15, 1, "KARDO.DAT", 1, catalog::kUtilityHandOffMarker));
  h.Run("");
  // The title fills the row: 29 + 21 + 30 = 80 columns.
  EXPECT_EQ(h.Row(1), std::string(29, '\xB2') + " INVENTORY UTILITIES " + std::string(30, '\xB2'));
  EXPECT_EQ(h.Text(4, 28, 29), " <1> Build / Rebuild Indexes ");
  EXPECT_EQ(h.Text(6, 28, 22), " <2> Indexing [ ON  ] ");
  EXPECT_EQ(h.Text(8, 28, 19), " <3> Check Indexes ");
  EXPECT_EQ(h.Text(10, 28, 20), " <4> Field Captions ");
  EXPECT_EQ(h.Text(12, 28, 20), " <5> Planner Colors ");
  EXPECT_EQ(h.Text(20, 28, 11), " <9> Phone ");
  EXPECT_EQ(h.Text(21, 30, 19), "Select a function: ") << "below the last item";
  EXPECT_EQ(h.Text(25, 33, 15), " INDEX [ ON  ] ");
  // The legend ends at the right edge, 60 + 21 - 1 = 80; the shorter DOS legend starts at column
  // 66 for the same reason.
  EXPECT_EQ(h.Text(25, 60, 21), " ESC/F10 - MAIN MENU ");
  EXPECT_EQ(h.Text(23, 28, 37), "Index files missing: <1> builds them.") << "the flag is on, the files are not there";
  // Normal colours 15 on 1; item 1 and the legend in reverse colours.
  EXPECT_EQ(h.CellAt(8, 30).fg, 15);
  EXPECT_EQ(h.CellAt(8, 30).bg, 1);
  EXPECT_EQ(h.CellAt(4, 30).fg, 1);
  EXPECT_EQ(h.CellAt(4, 30).bg, 15);
  EXPECT_EQ(h.CellAt(25, 35).fg, 1);
  EXPECT_EQ(h.CellAt(25, 35).bg, 15);
  // The prompt starts at column 30 and is 19 characters long, so the cursor rests on its last
  // blank, column 30 + 19 - 1 = 48.
  EXPECT_EQ(h.screen().row(), 21);
  EXPECT_EQ(h.screen().col(), 48);
  EXPECT_EQ(h.terminal.waits(), 1) << "an idle menu blocks for its key";
}

TEST(UtilityMenu, StoredColoursAreCheckedAsKardoChecksThem) {
  struct Case {
    std::int16_t fore, back, shown_fore, shown_back;
  };
  // A foreground that is out of range or equal to the background becomes 7, and a background out
  // of range becomes 0: 3 on 3 shows as 7 on 3, and 2 on 31 as 2 on 0. A foreground of 0 is valid
  // and stays, as 0 on 7 shows.
  for (const Case& c : {Case{3, 3, 7, 3}, Case{2, 31, 2, 0}, Case{31, 1, 7, 1}, Case{-4, 2, 7, 2}, Case{0, 7, 0, 7}}) {
    UtilityHarness h;
    h.dir.Write("KARDO.BMS", SettingsBytes(c.fore, c.back, "KARDO.DAT", 0, 0));
    h.Run("");
    EXPECT_EQ(h.CellAt(8, 30).fg, c.shown_fore) << c.fore << " on " << c.back;
    EXPECT_EQ(h.CellAt(8, 30).bg, c.shown_back) << c.fore << " on " << c.back;
  }
}

// Item n stands on row 2n + 2, so item 1 is on row 4, item 3 on row 8 and item 9 on row 20. The
// highlight is recognised by its reversed background, 7 instead of 0.
TEST(UtilityMenu, ArrowsMoveTheHighlightRoundAndEnterOrADigitRunsAFunction) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}});
  // Each run starts UTILITY afresh with the keys given.
  h.Run("Up");
  EXPECT_EQ(h.CellAt(20, 30).bg, 7) << "Up on item 1 highlights item 9, the last";
  EXPECT_EQ(h.CellAt(4, 30).bg, 0);
  h.Run("Up Down Down Down");  // 9 -> 1 -> 2 -> 3
  EXPECT_EQ(h.CellAt(8, 30).bg, 7);
  EXPECT_EQ(h.CellAt(20, 30).bg, 0);
  h.Run("Up Down Down Down Enter");
  EXPECT_TRUE(h.Shows("CHECK INDEXES"));
  h.Run("4");
  EXPECT_TRUE(h.Shows("FIELD CAPTIONS"));
  h.Run("4 Esc");
  EXPECT_EQ(h.CellAt(10, 30).bg, 7) << "the menu comes back with the function last chosen";
  EXPECT_EQ(h.terminal.beeps(), 0);
  h.Run("8");
  EXPECT_TRUE(h.Shows("ATTACHMENTS"));
  h.Run("9");
  EXPECT_TRUE(h.Shows("PHONE"));
  // Neither 0 nor A belongs to an item; each one beeps once and leaves the menu waiting.
  h.Run("0 A");
  EXPECT_EQ(h.terminal.beeps(), 2) << "keys without a function are refused";
  EXPECT_TRUE(h.Shows("Select a function:"));
}

}  // namespace

namespace {

using namespace utility_test;

TEST(UtilityMenu, ACatalogThatCannotBeOpenedIsToldAndTheMenuStaysUsable) {
  TempDir dir;
  WriteCatalog(dir, "KARDO.DAT", {{"LAMP", "", ""}});
  testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
  // Twice: for the catalog's lock at the start, then for the menu's line.
  files.FailOpening("KARDO.DAT", console::error_code::kPermissionDenied, 2);
  // Built on the given files, the harness makes UTILITY meet the failures set up above.
  UtilityHarness u(files);
  u.Run("");
  EXPECT_TRUE(u.Shows("Catalog [ KARDO      ]   cannot be opened (code 70)")) << ScreenDump(u.screen());
  EXPECT_TRUE(u.Shows("Select a function:"));
}

TEST(UtilityMenu, AFailingFunctionShowsTheCodeAndComesBackToTheMenu) {
  TempDir dir;
  WriteCatalog(dir, "KARDO.DAT", {{"LAMP", "", ""}});
  testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
  UtilityHarness u(files);
  // The count of 2 leaves a failure for the second run too, since both runs below try to save the
  // colours.
  files.FailOpening("INV-MEM.DAT", console::error_code::kDiskNotReady, 2);
  u.Run("5 Enter");
  EXPECT_TRUE(u.Shows("The disk is not ready.  Error code 71."));
  EXPECT_TRUE(u.Shows("Push any key..."));
  u.Run("5 Enter x");
  EXPECT_TRUE(u.Shows("Select a function:"));
  // The failed save must not leave an empty or partial file behind.
  EXPECT_FALSE(dir.Exists("INV-MEM.DAT"));
}

}  // namespace
