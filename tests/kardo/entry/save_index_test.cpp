// Saves on an indexed catalog: a new entry's keys are added, an edited
// entry's old keys are replaced by its new ones.
#include <gtest/gtest.h>

#include "entry_test_support.h"
#include "kardo/shell/index_operations.h"

namespace {

using namespace entry_testing;

// The entry number of the key that is exactly `text` in index `index`, or
// 0 when there is none.
double EntryOfKey(KardoHarness& h, int index, const std::string& text) {
  auto& indexes = h.program->kardo().open_catalog().indexes();
  std::string key = kardo::IndexKey(text);
  std::uint32_t entry = 0;
  const auto handle = indexes.handle(index);
  if (indexes.kit().Step(handle, key, entry, ndx::kStepFind) != ndx::kDone) return 0;
  return key == kardo::IndexKey(text) ? entry : 0;
}

TEST(SaveIndex, SavedEntriesKeepTheThreeIndexesUpToDate) {
  KardoHarness h;
  h.dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  h.Run("1 ZEBRA Enter Z-1 F5 Esc 2 3 Enter DESK F5");
  ASSERT_TRUE(h.state().catalog.index_in_use);
  EXPECT_EQ(EntryOfKey(h, 1, "ZEBRA"), 17);
  EXPECT_EQ(EntryOfKey(h, 2, "Z-1"), 17);
  EXPECT_EQ(EntryOfKey(h, 1, "DESK"), 3);
  EXPECT_EQ(EntryOfKey(h, 1, "LAMP"), 0) << "the old key of the edited entry is gone";
  EXPECT_EQ(MainRecord(h, 3).substr(147, 5), "DESK ");
}

}  // namespace
