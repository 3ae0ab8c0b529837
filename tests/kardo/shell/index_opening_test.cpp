// Opening the indexes at every settings reload.
#include <gtest/gtest.h>

#include "support/kardo_harness.h"

namespace {

using testing_support::KardoHarness;

TEST(IndexOpening, AnIndexedCatalogShowsTheIndexOn) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  h.Run("");
  EXPECT_TRUE(h.state().catalog.index_in_use);
  EXPECT_EQ(h.Text(25, 33, 15), " INDEX [ ON  ] ");
  for (int i = 1; i <= 3; ++i) EXPECT_NE(h.program->kardo().open_catalog().indexes().handle(i), 0) << i;
}

TEST(IndexOpening, MissingIndexFilesSwitchIndexingOff) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  std::filesystem::remove(h.dir / "KARDOX02.NDX");
  h.Run("");
  EXPECT_FALSE(h.state().catalog.index_in_use);
  EXPECT_EQ(h.Text(25, 33, 15), " INDEX [ OFF ] ");
  EXPECT_FALSE(h.state().catalog.index_configured == h.state().catalog.index_in_use);
  // The first index stays open, the ones after the missing one closed.
  EXPECT_NE(h.program->kardo().open_catalog().indexes().handle(1), 0);
  EXPECT_EQ(h.program->kardo().open_catalog().indexes().handle(3), 0);
}

TEST(IndexOpening, AnUnusableIndexFileIsReported) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  h.dir.Write("KARDOX01.NDX", "not an index");
  h.Run("");
  EXPECT_TRUE(h.Shows("CAN'T USE and/or FIND THE INDEXES"));
  EXPECT_TRUE(h.Shows("THE INDEX FEATURE OR REBUILD YOUR INDEXES."));
  EXPECT_EQ(h.Row(25).substr(0, 28), "Push any key to continue... ");
  EXPECT_EQ(h.dir.Read("KARDOX01.NDX"), "not an index");  // never written
  KardoHarness after;
  after.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  after.dir.Write("KARDOX01.NDX", "not an index");
  after.Run("x");
  // The setting is left as it was: the menu shows ON although the indexes failed.
  EXPECT_EQ(after.Text(25, 33, 15), " INDEX [ ON  ] ");
}

}  // namespace
