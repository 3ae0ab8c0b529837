// UTILITY holds the current catalog from its start; a catalog another
// program holds is shown as in use and left as it is.
#include <gtest/gtest.h>

#include <sstream>

#include "utility/verbs.h"
#include "utility_harness.h"

namespace utility_test {
namespace {

// The second file system on the same directory plays the other program. Its lock lasts as long as
// the object `held`, so it covers both runs below.
TEST(UtilityLock, ACatalogHeldByAnotherProgramIsLeftAlone) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  console::PosixFileSystem other(console::FileNaming{h.dir.str(), {}});
  auto held = other.OpenRecords("KARDO.DAT", 200);
  ASSERT_TRUE(held->TryLock());
  auto indexes = [&] { return h.dir.Read("KARDOX01.NDX") + h.dir.Read("KARDOX02.NDX") + h.dir.Read("KARDOX03.NDX"); };
  const std::string before = indexes();
  // At a working menu these keys would start functions 1 and 3. Here they must reach neither: the
  // index bytes stay equal and no KARDOX01.TMP appears.
  h.Run("1 3 Y");
  EXPECT_TRUE(h.Shows("The catalog KARDO.DAT is in use by another program.")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("Push ESC to exit."));
  EXPECT_EQ(indexes(), before);
  EXPECT_FALSE(h.dir.Exists("KARDOX01.TMP"));
  // Run starts a fresh program, which meets the same lock again, and Esc at the notice ends it.
  h.Run("Esc");
  EXPECT_TRUE(h.ended);
}

TEST(UtilityLock, UtilityHoldsTheCatalogWhileItRunsAndGivesItUpWhenHandingBack) {
  UtilityHarness h;
  h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  h.Run("");
  ASSERT_TRUE(h.Shows("Select a function:"));
  console::PosixFileSystem other(console::FileNaming{h.dir.str(), {}});
  EXPECT_FALSE(other.OpenRecords("KARDO.DAT", 200)->TryLock());
  // End also destroys the program object, and the lock goes with it. Stopping the thread alone
  // would leave `program` alive.
  h.End();
  EXPECT_TRUE(other.OpenRecords("KARDO.DAT", 200)->TryLock()) << "ending gives the lock up";
}

TEST(UtilityLock, TheVerbsRefuseACatalogInUse) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  auto held = files.OpenRecords("KARDO.DAT", 200);
  ASSERT_TRUE(held->TryLock());
  const std::string indexes = dir.Read("KARDOX01.NDX");
  console::FixedClock clock;
  std::istringstream in;
  std::ostringstream out, err;
  utility::VerbDevices d{files, clock, in, out, err};
  EXPECT_NE(utility::RebuildVerb(d, std::nullopt), 0);
  EXPECT_NE(err.str().find("catalog KARDO: in use by another program; nothing was changed"), std::string::npos)
      << err.str();
  EXPECT_EQ(dir.Read("KARDOX01.NDX"), indexes);
  // Dropping the record file frees the lock. The same call then succeeds, which shows that the
  // lock alone caused the refusal.
  held.reset();
  EXPECT_EQ(utility::RebuildVerb(d, std::nullopt), 0) << err.str();
}

}  // namespace
}  // namespace utility_test
