// Editing the policy list holds an advisory lock on CAVEL.DAT; a policy
// file another program edits cannot be edited and stays as it is.
#include <gtest/gtest.h>

#include "cavel_harness.h"

namespace cavel_testing {
namespace {

TEST(PolicyLock, APolicyFileEditedElsewhereIsNotEdited) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", std::string(15 * 59, ' '));
  console::PosixFileSystem other(console::FileNaming{run.dir.str(), {}});
  auto held = other.OpenRecords("CAVEL.DAT", 59);
  ASSERT_TRUE(held->TryLock());
  run.Run("2 F1");
  EXPECT_TRUE(run.Shows("CAVEL.DAT is in use by another program.  Push any key...")) << run.Row(23);
  run.Run("2 F1 x SMITH Enter F1");
  EXPECT_TRUE(run.Shows("< POLICY RECORDS >"));
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), std::string(15 * 59, ' '));
}

TEST(PolicyLock, EditingHoldsTheLock) {
  CavelHarness run;
  run.Run("2 F1");
  console::PosixFileSystem other(console::FileNaming{run.dir.str(), {}});
  EXPECT_FALSE(other.OpenRecords("CAVEL.DAT", 59)->TryLock());
}

}  // namespace
}  // namespace cavel_testing
