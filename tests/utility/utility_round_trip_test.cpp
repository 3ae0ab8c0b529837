// The round trip a household makes: KARDO's item 4 starts UTILITY, which
// builds the indexes, switches indexing on and renames a caption; back in
// KARDO the menu shows the index in use, the captions are loaded and a
// search goes through the new index.
#include <gtest/gtest.h>

#include "catalog/entry_keys.h"
#include "catalog/ndx/ndx_kit.h"
#include "support/kardo_harness.h"
#include "utility_harness.h"

namespace {

using namespace utility_test;

TEST(UtilityRoundTrip, KardoItemFourToUtilityAndBackWithIndexingOn) {
  testing_support::KardoHarness kardo;
  CopyFixtureWithoutIndexes(kardo.dir, "catalog-small");
  kardo.dir.Write("KARDO.BMS", SettingsBytes(7, 0, "KARDO.DAT", 0, 0));
  kardo.Run("");
  EXPECT_EQ(kardo.Text(25, 33, 15), " INDEX [ OFF ] ");

  kardo.Run("4");
  ASSERT_EQ(kardo.hand_over.started, std::vector<std::string>{"UTILITY"});
  EXPECT_EQ(console::GetInt16(kardo.dir.Read("KARDO.BMS"), 22 + 18), catalog::kUtilityHandOffMarker);

  console::PosixFileSystem files(console::FileNaming{kardo.dir.str(), {}});
  UtilityHarness utility(files);
  utility.Run("1 x 2 4 ROOM Enter F10 F10");
  ASSERT_EQ(utility.hand_over.started, std::vector<std::string>{"KARDO"});
  EXPECT_EQ(console::GetInt16(kardo.dir.Read("KARDO.BMS"), 22 + 18), 0) << "UTILITY cleared the marker";

  kardo.Run("");
  EXPECT_EQ(kardo.Text(25, 33, 15), " INDEX [ ON  ] ") << "indexing in use and the three files opened";
  EXPECT_EQ(console::GetInt16(kardo.dir.Read("KARDO.BMS"), 22), 1) << "the settings say the index is in use";
  // KARDO's new-entry screen shows the caption UTILITY renamed.
  kardo.Run("1");
  EXPECT_TRUE(kardo.Shows("ROOM")) << ScreenDump(kardo.screen());
  // Its entries are found through the index UTILITY built.
  ndx::Kit kit(files);
  for (const char* name : kIndexNames) {
    ndx::Handle h = 0;
    EXPECT_EQ(kit.Open(files.PathOf(name), catalog::kIndexKeyLength, h), ndx::kDone) << name;
  }
  ndx::Handle description = 0;
  ASSERT_EQ(kit.Open(files.PathOf("KARDOX01.NDX"), catalog::kIndexKeyLength, description), ndx::kDone);
  std::string key = "LAMP";
  std::uint32_t entry = 0;
  ASSERT_EQ(kit.Step(description, key, entry, ndx::kStepFind), ndx::kDone);
  EXPECT_EQ(entry, 3);

  // A search on the print/search screen now goes through the index: after
  // LAMP (entry 3) it walks to LAMP SHADE (entry 5), where a scan in entry
  // order would have shown LAN LAMP (entry 4).
  kardo.Run("3 LAMP F6 F1");
  EXPECT_FALSE(kardo.Shows("SEQUENTIAL SEARCH")) << ScreenDump(kardo.screen());
  EXPECT_EQ(kardo.Text(4, 14, 10), "LAMP SHADE") << ScreenDump(kardo.screen());
  EXPECT_EQ(kardo.Text(1, 68, 11), "         5 ") << ScreenDump(kardo.screen());

  if (!HavePerlReader()) GTEST_SKIP() << "index_dump (libdbd-xbase-perl) is not installed";
  // A new entry saved now shows the renamed caption and lands in the indexes.
  kardo.Run("1");
  EXPECT_TRUE(kardo.Shows("ROOM")) << ScreenDump(kardo.screen());
  kardo.Run("1 ZEBRA F5 Esc");
  const auto dumped = PerlDump((kardo.dir / "KARDOX01.NDX").string());
  ASSERT_TRUE(dumped.has_value());
  std::string zebra = "ZEBRA";
  zebra.resize(40, ' ');
  EXPECT_EQ(dumped->size(), 17u);
  EXPECT_NE(std::find(dumped->begin(), dumped->end(), std::make_pair(zebra, std::uint32_t{17})), dumped->end());
}

}  // namespace
