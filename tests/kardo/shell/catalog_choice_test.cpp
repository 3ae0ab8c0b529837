// The file-name screen and the level screen.
#include <gtest/gtest.h>

#include "console/numbers.h"
#include "console/templates.h"
#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

// Bytes 4 to 17 of KARDO.BMS hold the catalog's file name, padded with blanks to 14. The file must
// already have at least 4 bytes, or substr throws; a name never stored reads as 14 NULs.
std::string StoredName(const KardoHarness& h) { return h.dir.Read("KARDO.BMS").substr(4, 14); }

TEST(FileNameScreen, ANewNameIsStoredAndOpened) {
  KardoHarness h;
  h.Run("5 house Enter");
  EXPECT_EQ(StoredName(h), "HOUSE.DAT     ");  // typed in lower case, the same catalog
  // The menu shows the stem without ".DAT", in a field of 10 characters: "HOUSE" and five blanks.
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ HOUSE      ] ");
  EXPECT_TRUE(h.dir.Exists("HOUSE.DAT"));
  EXPECT_TRUE(h.dir.Exists("HOUSE.INV"));
}

TEST(FileNameScreen, ThePromptAndTheVerification) {
  KardoHarness h;
  h.Run("5 HOME2 Enter");
  EXPECT_EQ(h.Row(1).substr(0, 23), "Current Filename: KARDO");
  EXPECT_EQ(h.Row(3).substr(0, 39), "Enter drive and file name to use: HOME2");
  // The length and the name are echoed before the rules are applied, so this line appears even for
  // a name that is then refused.
  EXPECT_EQ(h.Row(5).substr(0, 44), "SAVING NEW NAME... LENGTH  5  VERIFY HOME2  ");
  EXPECT_EQ(h.Row(7).substr(0, 41), "INVALID FILENAME. ENTER ANOTHER FILENAME.");
  // The prompt is asked again further down, the screen kept.
  EXPECT_EQ(h.Row(9).substr(0, 23), "Current Filename: KARDO");
  EXPECT_EQ(h.Row(11).substr(0, 34), "Enter drive and file name to use: ");
}

TEST(FileNameScreen, NamesBreakingTheRulesAreRefused) {
  // One name per rule: HOUSE.DAT brings its own extension, HOME2 and HOME0 contain a digit (zero
  // counts too), and FURNITURE has neither, so its nine letters are what refuses it. B:FURNITURE1
  // breaks the rules behind a drive letter.
  for (const char* name : {"B:FURNITURE1", "HOUSE.DAT", "HOME2", "HOME0", "FURNITURE"}) {
    KardoHarness h;
    h.Run(std::string("5 ") + name + " Enter");
    EXPECT_TRUE(h.Shows("INVALID FILENAME. ENTER ANOTHER FILENAME.")) << name;
    EXPECT_EQ(StoredName(h), std::string(14, '\0')) << name;
  }
}

TEST(FileNameScreen, EnterAloneChoosesKardoAndEscLeavesUnchanged) {
  KardoHarness h;
  // HOUSE is stored first, so that KARDO.DAT afterwards can only come from the empty answer and
  // not from the starting state.
  h.Run("5 HOUSE Enter 5 Enter");
  EXPECT_EQ(StoredName(h), "KARDO.DAT     ");
  KardoHarness esc;
  // F10 leaves the prompt without storing anything. The menu still says KARDO, because an unset
  // name is shown as the default.
  esc.Run("5 F10");
  EXPECT_EQ(StoredName(esc), std::string(14, '\0'));
  EXPECT_EQ(esc.Text(12, 28, 30), " <5> File Name [ KARDO      ] ");
}

TEST(FileNameScreen, ADriveWithoutADirectoryIsNotReady) {
  KardoHarness h;
  h.Run("5 B:HOUSE Enter");
  // The name is stored before the drive is tried, so it stays in KARDO.BMS although the opening
  // failed.
  EXPECT_EQ(StoredName(h), "B:HOUSE.DAT   ");
  EXPECT_EQ(h.Row(1).substr(0, 20), "DATA DISK NOT READY.");
  EXPECT_EQ(h.Row(4).substr(0, 42), "Push F1 to enter a new drive and filename.");
  EXPECT_EQ(h.Row(6).substr(0, 17), "Push ESC to exit.");
}

TEST(FileNameScreen, ADriveWithADirectoryHoldsTheCatalog) {
  testing_support::TempDir drive;
  console::FileNaming naming;
  // The drive table is handed to the harness at construction, so B: has to be mapped before that.
  naming.drives['B'] = drive.str();
  KardoHarness h(4, naming);
  h.Run("5 b:house Enter");
  EXPECT_EQ(h.Text(12, 28, 30), " <5> File Name [ B:HOUSE    ] ");
  EXPECT_TRUE(drive.Exists("HOUSE.DAT"));
  EXPECT_TRUE(drive.Exists("HOUSE.INV"));
  EXPECT_FALSE(h.dir.Exists("HOUSE.DAT"));
}

TEST(FileNameScreen, ANameTheFileSystemRefusesLeadsBackToTheScreen) {
  KardoHarness h;
  // A/B passes the name rules and fails later, when the file is opened; that is why the error
  // screen appears and not INVALID FILENAME.
  h.Run("5 A/B Enter");
  EXPECT_EQ(h.Row(1).substr(0, 26), "AN ERROR HAS BEEN DETECTED");
  EXPECT_EQ(h.Row(3).substr(0, 17), "ERROR CODE:  64  ");
  EXPECT_EQ(h.Row(8).substr(0, 48), "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST.");
  EXPECT_EQ(h.Row(10).substr(0, 35), "Push any key to change filename... ");
  // Nothing was created outside the directory, nothing under the bad name.
  EXPECT_FALSE(h.dir.Exists("A"));

  KardoHarness back;
  back.Run("5 A/B Enter x");
  EXPECT_EQ(back.Row(1).substr(0, 18), "Current Filename: ");
  KardoHarness esc;
  esc.Run("5 A/B Enter Esc");
  EXPECT_TRUE(esc.ended);
  EXPECT_TRUE(esc.terminal.restored());
  // Esc on this screen ends the program with no closing line, unlike the exits that print
  // "Finished".
  EXPECT_EQ(esc.terminal.closing_line(), "");
}

TEST(FileNameScreen, AStemWithADigitStopsTheIndexOpening) {
  KardoHarness h;
  std::string bms(44, '\0');
  // The name is planted in the file because the file-name screen would refuse its digit.
  bms.replace(4, 14, "HOUSE2.DAT    ");
  h.dir.Write("KARDO.BMS", bms);
  h.Run("");
  EXPECT_EQ(h.Row(5).substr(0, 38), "You are using filename: HOUSE2.DAT    ");
  EXPECT_EQ(h.Row(7).substr(0, 38), "Numbers may not be used in a filename.");
  EXPECT_EQ(h.Row(9).substr(0, 25), "Push any key for menu... ");
  // The digit is noticed before the catalog's files are created.
  EXPECT_FALSE(h.dir.Exists("HOUSE2.DAT"));
  KardoHarness next;
  next.dir.Write("KARDO.BMS", bms);
  next.Run("x");
  EXPECT_EQ(next.Row(1).substr(0, 24), "Current Filename: HOUSE2");
}

TEST(LevelScreen, ShowsTheCurrentLevelAndTheChoices) {
  struct Case {
    std::int16_t level;
    const char* text;
  };
  // Level 0, a header with no level set, counts as INSURANCE; 7 stands for a value outside the
  // known levels.
  for (const Case& c : {Case{0, "INSURANCE"}, Case{3, " DETAIL  "}, Case{5, " COMPLETE "},
                        Case{7, " THERE IS AN ERROR - SELECT A VERSION."}}) {
    KardoHarness h;
    std::string inv(14, '\0');
    console::PutInt16(inv, 0, c.level);
    h.dir.Write("KARDO.INV", inv);
    h.Run("6");
    EXPECT_EQ(h.Row(1).substr(0, 18), "\x11 SELECT VERSION \x10");
    // 19 is the length of "Current version is:", so the comparison ends exactly where the expected
    // text does.
    EXPECT_EQ(h.Row(5).substr(0, 19 + std::string(c.text).size()), std::string("Current version is:") + c.text);
    EXPECT_EQ(h.Row(7).substr(0, 14), "F1 - Insurance");
    EXPECT_EQ(h.Row(9).substr(0, 11), "F3 - Detail");
    EXPECT_EQ(h.Row(11).substr(0, 13), "F5 - Complete");
    EXPECT_EQ(h.Row(15).substr(0, 12), "Select One: ");
  }
}

TEST(LevelScreen, ALevelKeyStoresTheLevelAndCreatesTheDetailFiles) {
  struct Case {
    const char* key;
    std::int16_t level;
    bool da2, da3;
    const char* name;
  };
  // The files add up with the level: 1 needs neither, 3 needs KARDO.DA2, 5 needs KARDO.DA2 and
  // KARDO.DA3.
  for (const Case& c : {Case{"F1", 1, false, false, "INSURANCE"}, Case{"F3", 3, true, false, "DETAIL"},
                        Case{"F5", 5, true, true, "COMPLETE"}}) {
    KardoHarness h;
    h.Run(std::string("6 ") + c.key);
    std::string inv = h.dir.Read("KARDO.INV");
    ASSERT_EQ(inv.size(), 14u) << c.key;
    EXPECT_EQ(console::GetInt16(inv, 0), c.level);
    EXPECT_EQ(inv.substr(2), std::string(12, '\0'));
    EXPECT_EQ(h.dir.Exists("KARDO.DA2"), c.da2) << c.key;
    EXPECT_EQ(h.dir.Exists("KARDO.DA3"), c.da3) << c.key;
    // The two backslashes and the ten blanks between them make a field of 12, so DETAIL is
    // followed by six blanks of padding.
    EXPECT_EQ(h.Text(14, 28, 28), console::FormatTemplate(" <6> Level [ \\          \\ ] ", c.name));
  }
}

TEST(LevelScreen, AnyOtherKeyLeavesTheLevelAlone) {
  for (const char* key : {"Enter", "Esc", "F2", "x", "Down"}) {
    KardoHarness h;
    h.Run(std::string("6 ") + key);
    // No header is written, not even one with the default level; the menu shows INSURANCE for the
    // missing value.
    EXPECT_EQ(h.dir.Read("KARDO.INV"), "") << key;
    EXPECT_EQ(h.Text(14, 28, 28), " <6> Level [ INSURANCE    ] ") << key;
  }
}

}  // namespace
