// Function 2: the index flag of settings record 2 switched at once and
// shown on the menu; switching on without the index files offers to build
// them first.
#include <gtest/gtest.h>

#include "utility_harness.h"

namespace {

using namespace utility_test;

// Settings record 2 with every byte but the flag kept: `bytes` with the
// flag (bytes 22 and 23 of the file) set to `flag`.
std::string WithFlag(std::string bytes, std::int16_t flag) {
  console::PutInt16(bytes, 22, flag);
  return bytes;
}

TEST(UtilitySwitch, SwitchesAtOnceKeepingEveryOtherByteOfTheSettings) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  std::string settings = h.dir.Read("KARDO.BMS");
  // Reserved bytes of record 2 hold something of their own.
  settings.replace(22 + 2, 16, "reserved bytes!!");
  settings.replace(22 + 20, 2, "zz");
  h.dir.Write("KARDO.BMS", settings);
  h.Run("2");
  EXPECT_EQ(h.Text(6, 28, 22), " <2> Indexing [ OFF ] ");
  EXPECT_EQ(h.Text(25, 33, 15), " INDEX [ OFF ] ");
  EXPECT_EQ(h.dir.Read("KARDO.BMS"), WithFlag(settings, 0));
  h.Run("2");
  EXPECT_EQ(h.Text(6, 28, 22), " <2> Indexing [ ON  ] ");
  EXPECT_EQ(h.dir.Read("KARDO.BMS"), WithFlag(settings, 1));
  EXPECT_EQ(h.CellAt(6, 30).bg, 7) << "item 2 stays highlighted";
}

TEST(UtilitySwitch, ANonStandardFlagCountsAsOffAndSwitchingWritesOne) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  h.dir.Write("KARDO.BMS", WithFlag(h.dir.Read("KARDO.BMS"), 5));
  h.Run("");
  EXPECT_EQ(h.Text(6, 28, 22), " <2> Indexing [ OFF ] ");
  h.Run("2");
  EXPECT_EQ(console::GetInt16(h.dir.Read("KARDO.BMS"), 22), 1);
}

TEST(UtilitySwitch, SwitchingOnWithAMissingIndexOffersToBuildThemFirst) {
  UtilityHarness h;
  CopyFixtureWithoutIndexes(h.dir, "catalog-small");
  h.dir.Write("KARDO.BMS", WithFlag(h.dir.Read("KARDO.BMS"), 0));
  h.Run("2");
  EXPECT_TRUE(h.Shows("Indexing needs the three index files, and these are missing:"));
  EXPECT_TRUE(h.Shows("  KARDOX02.NDX (MODEL#)"));
  EXPECT_TRUE(h.Shows("Build the index files now and then switch indexing ON? (Y/N)"));
  h.Run("2 N");
  EXPECT_TRUE(h.Shows("Indexing stays OFF."));
  EXPECT_EQ(console::GetInt16(h.dir.Read("KARDO.BMS"), 22), 0);
  EXPECT_FALSE(h.dir.Exists("KARDOX01.NDX"));
  h.Run("2 Y");
  EXPECT_TRUE(h.Shows("The three index files are built: 16, 16 and 16 keys."));
  EXPECT_TRUE(h.Shows("Indexing is ON."));
  EXPECT_EQ(console::GetInt16(h.dir.Read("KARDO.BMS"), 22), 1);
  h.Run("");
  EXPECT_EQ(h.Text(6, 28, 22), " <2> Indexing [ ON  ] ");
}

TEST(UtilitySwitch, ACatalogWithADigitCannotBeSwitchedOn) {
  UtilityHarness h;
  WriteCatalog(h.dir, "HOUSE2.DAT", {{"LAMP", "", ""}});
  h.Run("2");
  EXPECT_TRUE(h.Shows("The catalog HOUSE2 has a digit in its name."));
  EXPECT_TRUE(h.Shows("Indexing stays OFF."));
  EXPECT_EQ(console::GetInt16(h.dir.Read("KARDO.BMS"), 22), 0);
}

}  // namespace
