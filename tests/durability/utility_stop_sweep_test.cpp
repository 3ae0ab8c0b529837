// UTILITY's rebuild of the indexes of catalog-2000, stopped at every change
// it makes: each index file is afterwards the old one or the new one, whole
// (the old ones are replaced only by renames of complete new files), and
// agrees with the catalog.
#include <iostream>

#include "durability_support.h"

namespace durability {
namespace {

using testing_support::FaultFileSystem;
using testing_support::TempDir;

const char* const kIndexNames[3] = {"KARDOX01.NDX", "KARDOX02.NDX", "KARDOX03.NDX"};

TEST(UtilityStopSweep, EveryStopLeavesEachIndexOldOrNewAndSound) {
  TempDir reference;
  reference.CopyFrom(BB_FIXTURES_DIR "/catalog-2000");
  std::string old_files[3];
  for (int i = 0; i < 3; ++i) old_files[i] = reference.Read(kIndexNames[i]);
  long changes = 0;
  {
    FaultFileSystem files(console::FileNaming{reference.str(), {}});
    std::string screen;
    RunUtility(files, "1", &screen);
    ASSERT_NE(screen.find("The three index files are built: 2000, 2000 and 2000 keys."), std::string::npos) << screen;
    changes = files.changes();
  }
  std::string new_files[3];
  for (int i = 0; i < 3; ++i) new_files[i] = reference.Read(kIndexNames[i]);
  ASSERT_GT(changes, 20);
  for (long k = 1; k <= changes; ++k) {
    const std::string where = "stopped at change " + std::to_string(k) + " of " + std::to_string(changes);
    SCOPED_TRACE(where);
    TempDir dir;
    ASSERT_TRUE(StopFixtureRunAt(dir, k, [](console::FileSystem& files) { RunUtility(files, "1"); }));
    for (int i = 0; i < 3; ++i) {
      const std::string now = dir.Read(kIndexNames[i]);
      EXPECT_TRUE(now == old_files[i] || now == new_files[i]) << kIndexNames[i] << " is neither the old nor the new file";
    }
    ExpectIndexesAgree(dir, where);
    if (HasFailure()) break;
  }
  std::cout << "kill points " << changes << ", differences " << (HasFailure() ? "some" : "none") << "\n";
}

}  // namespace
}  // namespace durability
