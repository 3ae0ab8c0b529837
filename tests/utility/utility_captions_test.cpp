// Function 4: the captions of labels 1 to 11, shown with their values or
// defaults, refused when they hold control characters or more than their
// width, stored where KARDO loads them.
#include <gtest/gtest.h>

#include <stdexcept>

#include "catalog/maintenance/captions.h"
#include "utility_harness.h"

namespace {

using namespace utility_test;

// Record numbers count from 1, so n = 3 gives bytes 28 to 41. The copy is brought to 15 records of
// 14 bytes, which keeps substr inside it, but a record absent from the file then looks the same as
// one full of zeros.
std::string HeaderRecord(const TempDir& dir, int n) {
  std::string bytes = dir.Read("KARDO.INV");
  bytes.resize(15 * 14, '\0');  // records never written read as zero bytes
  return bytes.substr((n - 1) * 14, 14);
}

// Loads through a file system and HeaderFile of its own, so the labels come from what reached the
// disk and not from anything the running program holds.
catalog::Labels KardoLabels(const TempDir& dir) {
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  return catalog::HeaderFile(files, "KARDO.INV").LoadLabels();
}

TEST(UtilityCaptions, ValidationFollowsTheWidthsOfTheLabels) {
  struct Case {
    int label;
    std::string text;
    bool accepted;
  };
  // Widths are tried at their edge: BOUGHT ON DAY fills the 13 characters of label 6, and one
  // character more is refused. Empty text and bytes above 127 pass; label numbers outside 1 to 11
  // do not.
  const Case cases[] = {
      {1, "ROOM", true},           {1, "ROOMS", false},      {6, "BOUGHT ON DAY", true},
      {6, "BOUGHT ON DAYS", false}, {4, "COLOR", true},       {4, "COLOUR", false},
      {11, "SHELF NO", true},      {11, "SHELF NO.", false}, {2, "", true},
      {2, "A\tB", false},          {2, std::string("A\x1b"), false}, {2, "A\x7f", false},
      {3, "CAF\x82", true},        {0, "X", false},          {12, "X", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!catalog::CaptionProblem(c.label, c.text).has_value(), c.accepted) << c.label << " '" << c.text << "'";
  }
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {});
  console::PosixFileSystem files(console::FileNaming{h.dir.str(), {}});
  catalog::HeaderFile header(files, "KARDO.INV");
  EXPECT_THROW(catalog::StoreCaption(header, 5, "FIVE!"), std::invalid_argument);
  // Caption 5 would lie in record 10, as captions 2, 3 and 6 lie in records 7, 8 and 11.
  EXPECT_EQ(HeaderRecord(h.dir, 10), std::string(14, '\0')) << "a refused caption writes nothing";
}

TEST(UtilityCaptions, ShowsEveryLabelWithItsCurrentValueOrDefault) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {});
  console::PosixFileSystem files(console::FileNaming{h.dir.str(), {}});
  catalog::HeaderFile header(files, "KARDO.INV");
  catalog::StoreCaption(header, 3, "ROOM");
  h.Run("4");
  EXPECT_TRUE(h.Shows("FIELD CAPTIONS"));
  EXPECT_EQ(h.Text(6, 3, 2), " 1");
  EXPECT_EQ(h.Text(6, 8, 6), "\x11NOTE\x10");
  // Caption n stands on row 5 + n. ROOM takes four of the eight places of caption 3, and the
  // unused ones show as \xB1.
  EXPECT_EQ(h.Text(8, 8, 10), "\x11ROOM\xB1\xB1\xB1\xB1\x10");
  EXPECT_EQ(h.Text(11, 8, 15), "\x11PURCHASE DATE\x10");
  EXPECT_EQ(h.Text(16, 3, 2), "11");
  EXPECT_EQ(h.Text(16, 8, 10), "\x11LOCATION\x10");
  EXPECT_EQ(h.Text(11, 26, 2), "13");
  EXPECT_EQ(h.Text(11, 34, 13), "PURCHASE DATE");
  EXPECT_EQ(h.Text(6, 26, 2), " 4");
  EXPECT_EQ(h.Text(6, 50, 10), "all levels");
  EXPECT_EQ(h.Text(16, 50, 8), "COMPLETE");
  EXPECT_EQ(h.CellAt(6, 9).bg, 7) << "caption 1 is the one being edited";
}

TEST(UtilityCaptions, TypedCaptionsAreStoredWhereKardoLoadsThem) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {{"LAMP", "", ""}});
  // Reserved parts of records 2 and 3 carry bytes of their own.
  std::string inv = h.dir.Read("KARDO.INV");
  // The offsets replaced below must exist: replace throws when its position lies past the end of
  // the string.
  inv.resize(15 * 14, '\0');
  inv.replace(14, 10, "AAAAAAAAAA");       // record 2: A and B
  inv.replace(28, 2, "BB");                // record 3: A
  inv.replace(28 + 10, 4, "CCCC");         // record 3: C
  h.dir.Write("KARDO.INV", inv);
  // Caption 1: ROOM; typing replaces OWNER(s) on 2; Enter on 3 passes it
  // over; Down twice to 6, edited with Backspace; 11 reached by Enter.
  h.Run("4 ROOM Enter WHO Enter Enter Down Down Bksp Bksp Bksp Bksp Bksp Enter Enter Enter Enter Enter SHELF Enter");
  const catalog::Labels labels = KardoLabels(h.dir);
  EXPECT_EQ(labels[1], "ROOM");
  // Labels load padded with blanks to their width: 8 characters for caption 2, 13 for caption 6.
  EXPECT_EQ(labels[2], "WHO     ");
  EXPECT_EQ(labels[3], "LOCATION");
  EXPECT_EQ(labels[6], "PURCHASE     ");
  EXPECT_EQ(labels[11], "SHELF   ");
  EXPECT_EQ(HeaderRecord(h.dir, 2), "AAAAAAAAAAROOM");
  // Caption 11 owns only bytes 2 to 9 of record 3, so storing it must keep the two bytes before
  // and the four after.
  EXPECT_EQ(HeaderRecord(h.dir, 3), "BBSHELF   CCCC");
  EXPECT_EQ(HeaderRecord(h.dir, 7), "WHO           ");
  EXPECT_EQ(HeaderRecord(h.dir, 8), std::string(14, '\0')) << "caption 3 was passed over, not stored";
  EXPECT_EQ(HeaderRecord(h.dir, 11), "PURCHASE      ");
  EXPECT_EQ(h.dir.Read("KARDO.INV").substr(0, 14), inv.substr(0, 14)) << "level and count untouched";
  EXPECT_TRUE(h.Shows("Caption 11 is now \"SHELF\"."));
}

TEST(UtilityCaptions, ControlCharactersAndCharactersBeyondTheWidthAreRefusedWithABeep) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {});
  h.terminal.Type("4 AB");
  h.terminal.TypeChar(9);  // Tab
  h.terminal.TypeChar(1);
  // The beeps are one each for Tab, character 1 and E; a refused key leaves the text typed so far,
  // hence ABCD.
  h.Run("CDE Enter");  // E is one beyond the width of 4
  EXPECT_EQ(h.terminal.beeps(), 3);
  EXPECT_EQ(KardoLabels(h.dir)[1], "ABCD");
}

TEST(UtilityCaptions, AnEmptiedCaptionGoesBackToItsDefault) {
  UtilityHarness h;
  WriteCatalog(h.dir, "KARDO.DAT", {});
  // Enter moves on to caption 2, so Up is needed to come back to caption 1 before erasing it.
  h.Run("4 ROOM Enter Up Bksp Bksp Bksp Bksp Enter");
  // Read directly because HeaderRecord would supply zeros itself if the file were too short; here
  // the four zero bytes must really be stored.
  EXPECT_EQ(h.dir.Read("KARDO.INV").substr(14 + 10, 4), std::string(4, '\0'));
  EXPECT_EQ(KardoLabels(h.dir)[1], "NOTE");
  EXPECT_TRUE(h.Shows("Caption 1 is now \"NOTE\"."));
  h.Run("4 Esc");
  EXPECT_TRUE(h.Shows("Select a function:"));
}

}  // namespace
