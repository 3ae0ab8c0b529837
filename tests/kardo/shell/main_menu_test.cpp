// The main menu: first run, stored colours, moving the highlight, the
// toggles, the hand-overs and the end of the program.
#include <gtest/gtest.h>

#include "console/numbers.h"
#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

// Builds one 22-byte settings record: `a` at offset 0, `b` at 2, the name at 4 to 17, the marker
// at 18, and the last two bytes left zero. The name is padded with blanks or cut to 14 bytes, so
// the replacement below never changes the record's length.
std::string SettingsRecordBytes(std::int16_t a, std::int16_t b, const std::string& name, std::int16_t marker = 0) {
  std::string r(22, '\0');
  console::PutInt16(r, 0, a);
  console::PutInt16(r, 2, b);
  std::string field = name;
  field.resize(14, ' ');
  r.replace(4, 14, field);
  console::PutInt16(r, 18, marker);
  return r;
}

TEST(MainMenu, FirstRunOnAnEmptyDirectoryShowsTheDefaults) {
  KardoHarness h;
  h.Run("");
  // The fill, title and fill take 30 + 18 + 30 = 78 columns; the two blanks complete the 80 that
  // Row returns.
  EXPECT_EQ(h.Row(1), std::string(30, '\xB2') + "  BELONGINGSBOOK  " + std::string(30, '\xB2') + std::string(2, ' '));
  EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ");
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
  EXPECT_EQ(h.Text(14, 28, 28), " <6> Level [ INSURANCE    ] ");
  EXPECT_EQ(h.Text(16, 28, 24), " <7> Insurance Planning ");
  EXPECT_EQ(h.Text(25, 1, 19), " F1 - TOGGLE COLOR ");
  EXPECT_EQ(h.Text(25, 33, 15), " INDEX [ OFF ] ");
  EXPECT_EQ(h.Text(25, 69, 11), " F10 - DOS ");
  EXPECT_EQ(h.Text(19, 30, 19), "Select a function: ");
  // Item 1 highlighted in reverse colours, the others in normal colours.
  EXPECT_EQ(h.CellAt(4, 29).fg, 0);
  EXPECT_EQ(h.CellAt(4, 29).bg, 7);
  EXPECT_EQ(h.CellAt(6, 29).fg, 7);
  EXPECT_EQ(h.CellAt(6, 29).bg, 0);
  EXPECT_EQ(h.screen().visible_page(), 1);
  EXPECT_EQ(h.screen().row(), 19);
  // The 19-character prompt starts in column 30, so column 48 is its trailing blank, where the
  // cursor rests.
  EXPECT_EQ(h.screen().col(), 48);
  // The reload stored record 2 with its marker cleared; record 1 untouched.
  EXPECT_EQ(h.dir.Read("KARDO.BMS"), std::string(44, '\0'));
  EXPECT_TRUE(h.dir.Exists("KARDO.DAT"));
  EXPECT_TRUE(h.dir.Exists("KARDO.INV"));
  EXPECT_FALSE(h.dir.Exists("KARDO.DA2"));
  // An idle menu blocks for its key instead of polling.
  EXPECT_EQ(h.terminal.waits(), 1);
}

TEST(MainMenu, StoredColoursAreCheckedWhenLoaded) {
  struct Case {
    std::int16_t fore, back, shown_fore, shown_back, arrow;
  };
  // Equal colours of 3 give foreground 7 and keep the background. A background of 31 becomes 0,
  // while 30 is kept. The arrow follows the shown foreground except for 15 on 1, where it is 14.
  for (const Case& c : {Case{3, 3, 7, 3, 7}, Case{2, 31, 2, 0, 2}, Case{31, 1, 7, 1, 7}, Case{15, 1, 15, 1, 14},
                        Case{30, 30, 7, 30, 7}, Case{-4, 2, 7, 2, 7}}) {
    KardoHarness h;
    h.dir.Write("KARDO.BMS", SettingsRecordBytes(c.fore, c.back, "KARDO.DAT"));
    h.Run("");
    EXPECT_EQ(h.program->kardo().colours.fore, c.shown_fore) << c.fore << " on " << c.back;
    EXPECT_EQ(h.program->kardo().colours.back, c.shown_back) << c.fore << " on " << c.back;
    EXPECT_EQ(h.program->kardo().colours.arrow, c.arrow) << c.fore << " on " << c.back;
    // The defaults are not written back.
    EXPECT_EQ(h.dir.Read("KARDO.BMS").substr(0, 22), SettingsRecordBytes(c.fore, c.back, "KARDO.DAT"));
  }
}

TEST(MainMenu, UnusableStoredNamesFallBackToTheDefaultCatalog) {
  // The empty name is stored as 14 blanks. The last name is exactly 14 bytes long, so it fills the
  // field without a dot or any padding.
  for (std::string name : {std::string(""), std::string(" HOUSE.DAT"), std::string("!HOUSE.DAT"),
                           std::string("HOUSE\xC8.DAT"), std::string("HOUSEWITHNODOT")}) {
    KardoHarness h;
    h.dir.Write("KARDO.BMS", SettingsRecordBytes(7, 0, name));
    h.Run("");
    EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ") << name;
    EXPECT_TRUE(h.dir.Exists("KARDO.DAT")) << name;
  }
}

TEST(MainMenu, AShortSettingsFileReadsAsZeroBytes) {
  KardoHarness h;
  // The explicit length keeps the embedded zero byte, which would otherwise end the string after
  // one character. The file stops in the middle of the second number: 01 plus a missing byte read
  // as zero gives 1.
  h.dir.Write("KARDO.BMS", std::string("\x0f\x00\x01", 3));
  h.Run("");
  EXPECT_EQ(h.program->kardo().colours.fore, 15);  // 15 on 1; the rest reads as zero bytes
  EXPECT_EQ(h.program->kardo().colours.back, 1);
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
}

TEST(MainMenu, UpAndDownMoveTheHighlightAround) {
  struct Case {
    const char* keys;
    int item;
  };
  // The highlight wraps at both ends: "Up Down Down" goes from 1 to 7, back to 1, then to 2.
  for (const Case& c : {Case{"Up", 7}, Case{"Up Down", 1}, Case{"Down Down", 3}, Case{"Up Down Down", 2},
                        Case{"Home PgDn", 1}}) {
    KardoHarness h;
    h.Run(c.keys);
    EXPECT_EQ(h.state().display.menu_item, c.item) << c.keys;
    // Item n stands in row 2n + 2, so items 1 to 7 are in rows 4 to 16. Checking all seven also
    // proves that the previous item lost its highlight.
    for (int item = 1; item <= 7; ++item)
      EXPECT_EQ(h.CellAt(2 * item + 2, 29).bg, item == c.item ? 7 : 0) << c.keys << " item " << item;
  }
}

TEST(MainMenu, AnUnknownKeyShowsTheLoadingNoticeAndClearsIt) {
  KardoHarness h;
  h.Run("9");
  EXPECT_EQ(h.state().display.menu_item, 1);
  EXPECT_EQ(h.Text(19, 48, 30), std::string(30, ' '));
  // One blocking read took the 9, and the second is the menu waiting again.
  EXPECT_EQ(h.terminal.waits(), 2);
}

TEST(MainMenu, ColourToggleSwitchesBetweenTheTwoSchemes) {
  struct Case {
    std::int16_t fore, back;
    const char* keys;
    std::int16_t stored_fore, stored_back;
  };
  // In these cases a foreground of 7 leads to 15 on 1 whatever the background, and another
  // foreground leads to 7 on 0. So 2 on 0 needs two presses to reach 15 on 1, by way of 7 on 0.
  for (const Case& c : {Case{7, 0, "F1", 15, 1}, Case{7, 0, "F1 F1", 7, 0}, Case{7, 4, "F1", 15, 1},
                        Case{2, 0, "F1", 7, 0}, Case{2, 0, "F1 F1", 15, 1}}) {
    KardoHarness h;
    h.dir.Write("KARDO.BMS", SettingsRecordBytes(c.fore, c.back, "KARDO.DAT"));
    h.Run(c.keys);
    std::string bms = h.dir.Read("KARDO.BMS");
    EXPECT_EQ(bms.substr(0, 22), SettingsRecordBytes(c.stored_fore, c.stored_back, "KARDO.DAT")) << c.keys;
    // Item 2 is not highlighted, so its cell shows the scheme unreversed.
    EXPECT_EQ(h.CellAt(6, 29).fg, c.stored_fore);
    EXPECT_EQ(h.CellAt(6, 29).bg, c.stored_back);
  }
}

TEST(MainMenu, F6TogglesSinglePageAndMarksTheTitleRow) {
  KardoHarness h;
  h.Run("F6");
  EXPECT_TRUE(h.state().display.single_page);
  // Columns 2 and 78 lie in the left and right fill of the title row, whose usual character is 178
  // (0xB2).
  EXPECT_EQ(h.CellAt(1, 2).ch, 176);
  EXPECT_EQ(h.CellAt(1, 78).ch, 176);
  KardoHarness twice;
  twice.Run("F6 F6");
  EXPECT_FALSE(twice.state().display.single_page);
  EXPECT_EQ(twice.CellAt(1, 2).ch, 178);
}

TEST(MainMenu, ASinglePageDisplaySwitchesToSinglePageSilently) {
  // The terminal has a single page here, and no F6 is pressed.
  KardoHarness h(1);
  h.Run("");
  EXPECT_TRUE(h.state().display.single_page);
  EXPECT_FALSE(h.Shows("AN ERROR HAS BEEN DETECTED"));
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
  EXPECT_EQ(h.CellAt(1, 2).ch, 176);
}

TEST(MainMenu, F10AndEscEndTheProgramWithItsClosingLine) {
  for (const char* key : {"F10", "Esc"}) {
    KardoHarness h;
    h.Run(key);
    EXPECT_TRUE(h.ended) << key;
    EXPECT_EQ(h.Text(1, 1, 38), "B E L O N G I N G S B O O K   Finished") << key;
    // The menu is shown on page 1, so the program must switch back to page 0 before it ends.
    EXPECT_EQ(h.screen().visible_page(), 0);
    EXPECT_TRUE(h.terminal.restored());
    EXPECT_EQ(h.terminal.closing_line(), "B E L O N G I N G S B O O K   Finished");
  }
}

TEST(MainMenu, ItemSevenHandsOverToThePlanner) {
  KardoHarness h;
  h.Run("7");
  // An assertion that leaves the test, because the next line indexes the first element.
  ASSERT_EQ(h.hand_over.started.size(), 1u);
  EXPECT_EQ(h.hand_over.started[0], "CAVEL");
  // The hand-over leaves the program's run by an exception, so the screen still shows the last
  // notice.
  EXPECT_EQ(h.Text(19, 48, 18), " FUNCTION LOADING ");
}

TEST(MainMenu, ItemFourSetsTheHandOffMarkerAndStartsTheUtilities) {
  KardoHarness h;
  h.Run("Down Down Down Enter");
  ASSERT_EQ(h.hand_over.started.size(), 1u);
  EXPECT_EQ(h.hand_over.started[0], "UTILITY");
  EXPECT_EQ(h.Text(19, 48, 30), " LOADING INVENTORY UTILITIES  ");
  std::string bms = h.dir.Read("KARDO.BMS");
  // Record 2 starts at byte 22. Its name is passed as 14 zero bytes because an empty string would
  // be padded with blanks and not match the untouched field.
  EXPECT_EQ(bms.substr(22, 22), SettingsRecordBytes(0, 0, std::string(14, '\0'), catalog::kUtilityHandOffMarker));
  // The next start clears the marker again.
  KardoHarness again;
  // The new harness has its own directory, so the file is carried over by hand before the program
  // starts.
  again.dir.Write("KARDO.BMS", bms);
  again.Run("");
  EXPECT_EQ(again.dir.Read("KARDO.BMS").substr(22, 22), std::string(22, '\0'));
}

TEST(MainMenu, ItemThreeOpensThePrintSearchScreen) {
  for (const char* keys : {"3", "Down Down Enter"}) {
    KardoHarness h;
    h.Run(keys);
    EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ") << keys;
    // This also checks the legend in row 25, which the title alone does not prove.
    EXPECT_TRUE(h.OnSearchScreen()) << keys;
  }
}

}  // namespace
