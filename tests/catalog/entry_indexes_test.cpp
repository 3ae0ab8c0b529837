// The operations on a catalog's three indexes and what they report, with
// the index files going through a file device that can be made to fail.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "console/device_error.h"
#include "console/files.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_indexes.h"
#include "catalog/ndx/ndx_builder.h"
#include "catalog/record_fields.h"
#include "support/fault_files.h"
#include "support/temp_dir.h"

namespace {

using catalog::EntryIndexes;
using catalog::IndexKey;
using catalog::IndexOpening;

std::string MainRecord(const std::string& description, const std::string& model, const std::string& id_mark) {
  namespace m = catalog::main_record;
  std::string record(m::kLength, ' ');
  catalog::PutText(record, m::kDescription.offset, m::kDescription.width, description);
  catalog::PutText(record, m::kModel.offset, m::kModel.width, model);
  catalog::PutText(record, m::kIdMark.offset, m::kIdMark.width, id_mark);
  return record;
}

class EntryIndexesTest : public ::testing::Test {
 protected:
  void CreateIndexFiles() {
    for (const char* name : {"HOUSEX01.NDX", "HOUSEX02.NDX", "HOUSEX03.NDX"})
      ASSERT_EQ(ndx::CreateIndex((dir_ / name).string(), ndx::IndexDefinition{40, false, "X"}), ndx::kDone);
  }
  // The entry of the key that is exactly `text` in index `index`, 0 when none.
  std::uint32_t EntryOf(int index, const std::string& text) {
    std::string key = IndexKey(text);
    catalog::EntryNumber entry;
    if (indexes_.Step(index, key, entry, ndx::kStepFind) != ndx::kDone) return 0;
    return key == IndexKey(text) ? entry.value() : 0;
  }

  testing_support::TempDir dir_;
  testing_support::FaultFileSystem files_{console::FileNaming{dir_.str(), {}}};
  EntryIndexes indexes_{files_};
  const std::string data_file_name_ = "HOUSE.DAT     ";
};

TEST_F(EntryIndexesTest, OpeningReportsWhereAndWhyItStopped) {
  struct Case {
    const char* what;
    const char* data_file_name;
    const char* damaged_file;  // written with bytes that are no index
    const char* failing_file;  // opening it fails on the device
    IndexOpening outcome;
    ndx::Result code;
    int failed_index;
  };
  const Case cases[] = {
      {"all three there", "HOUSE.DAT     ", nullptr, nullptr, IndexOpening::kOpen, ndx::kDone, 0},
      {"a digit in the name", "HOUSE2.DAT    ", nullptr, nullptr, IndexOpening::kNameHasDigit, ndx::kDone, 0},
      {"the second file missing", "HOUSE.DAT     ", nullptr, nullptr, IndexOpening::kFileMissing, ndx::kFileMissing, 2},
      {"the first file no index", "HOUSE.DAT     ", "HOUSEX01.NDX", nullptr, IndexOpening::kUnusable, ndx::kNotAnIndex,
       1},
      {"the third file failing on the disk", "HOUSE.DAT     ", nullptr, "HOUSEX03.NDX", IndexOpening::kUnusable,
       ndx::kIoError, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CreateIndexFiles();
    if (c.outcome == IndexOpening::kFileMissing) std::filesystem::remove(dir_ / "HOUSEX02.NDX");
    if (c.damaged_file) dir_.Write(c.damaged_file, "not an index");
    files_.FailOpening(c.failing_file ? c.failing_file : "", console::error_code::kDiskMediaError,
                       c.failing_file ? testing_support::FaultFileSystem::kEvery : 0);
    const catalog::IndexOpeningResult opened = indexes_.Open(c.data_file_name);
    EXPECT_EQ(opened.outcome, c.outcome);
    EXPECT_EQ(opened.code, c.code);
    EXPECT_EQ(opened.failed_index, c.failed_index);
    // The indexes before the failing one are open, it and those after closed.
    for (int i = 1; i <= 3; ++i) {
      const bool open = c.outcome == IndexOpening::kOpen || (c.failed_index != 0 && i < c.failed_index);
      EXPECT_EQ(indexes_.handle(i) != 0, open) << "index " << i;
    }
    EXPECT_EQ(indexes_.AllOpen(), c.outcome == IndexOpening::kOpen);
    indexes_.Close();
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(indexes_.handle(i), 0);
  }
}

TEST_F(EntryIndexesTest, AddingLeavesOutEmptyKeysAndRemovingReportsEachIndex) {
  CreateIndexFiles();
  ASSERT_EQ(indexes_.Open(data_file_name_).outcome, IndexOpening::kOpen);
  std::string record = MainRecord("LAMP", "", "");
  // A never-written ID MARK: zero bytes, no key.
  record.replace(catalog::main_record::kIdMark.offset, 40, std::string(40, '\0'));
  ASSERT_EQ(indexes_.AddKeys(record, catalog::EntryNumber{7}), ndx::kDone);
  EXPECT_EQ(EntryOf(1, "LAMP"), 7u);
  std::string key;
  catalog::EntryNumber entry;
  EXPECT_EQ(indexes_.Step(2, key, entry, ndx::kStepFirst), ndx::kNoMoreKeys) << "no blank key in MODEL#";
  EXPECT_EQ(indexes_.Step(3, key, entry, ndx::kStepFirst), ndx::kNoMoreKeys) << "no zero-byte key in ID MARK";

  // Index 1 had the key, 2 and 3 never had theirs: 122 for each, and the
  // removal goes on to the end.
  const catalog::KeyRemoval removal = indexes_.RemoveKeys({"LAMP", "", ""}, catalog::EntryNumber{7});
  EXPECT_EQ(removal.tried, 3);
  EXPECT_EQ(removal.result_of(1), ndx::kDone);
  EXPECT_EQ(removal.result_of(2), ndx::kKeyNotFound);
  EXPECT_EQ(removal.result_of(3), ndx::kKeyNotFound);
  EXPECT_EQ(removal.failure(), ndx::kDone);
  EXPECT_EQ(EntryOf(1, "LAMP"), 0u);
}

TEST_F(EntryIndexesTest, AFailureStopsTheRemovalAndTheAdding) {
  CreateIndexFiles();
  std::filesystem::remove(dir_ / "HOUSEX02.NDX");
  ASSERT_EQ(indexes_.Open(data_file_name_).outcome, IndexOpening::kFileMissing);
  // Index 2 is not open: its delete fails with 104 and index 3 is not tried.
  const catalog::KeyRemoval removal = indexes_.RemoveKeys({"LAMP", "M1", "ID"}, catalog::EntryNumber{4});
  EXPECT_EQ(removal.tried, 2);
  EXPECT_EQ(removal.result_of(1), ndx::kKeyNotFound);
  EXPECT_EQ(removal.failure(), ndx::kNotOpen);
  // The first add that fails is the result; the key before it went in.
  EXPECT_EQ(indexes_.AddKeys(MainRecord("LAMP", "M1", "ID"), catalog::EntryNumber{4}), ndx::kNotOpen);
  EXPECT_EQ(EntryOf(1, "LAMP"), 4u);
  // An entry with no MODEL# reaches index 3, which is not open either.
  EXPECT_EQ(indexes_.AddKeys(MainRecord("DESK", "", "ID"), catalog::EntryNumber{5}), ndx::kNotOpen);
  EXPECT_EQ(indexes_.AddKeys(MainRecord("DESK", "", ""), catalog::EntryNumber{6}), ndx::kDone);
}

TEST_F(EntryIndexesTest, RestoringPutsBackTheOldKeysOnly) {
  CreateIndexFiles();
  ASSERT_EQ(indexes_.Open(data_file_name_).outcome, IndexOpening::kOpen);
  ASSERT_EQ(indexes_.AddKeys(MainRecord("CHAIR", "OLD", "ID"), catalog::EntryNumber{3}), ndx::kDone);
  // An unfinished save had already put in the new keys (twice, even).
  ASSERT_EQ(indexes_.AddKeys(MainRecord("TABLE", "NEW", "ID"), catalog::EntryNumber{3}), ndx::kDone);
  ASSERT_EQ(indexes_.AddKeys(MainRecord("TABLE", "NEW", "ID"), catalog::EntryNumber{3}), ndx::kDone);
  indexes_.RestoreKeys(catalog::EntryNumber{3}, catalog::KeysOfRecord(MainRecord("TABLE", "NEW", "ID")),
                       catalog::KeysOfRecord(MainRecord("CHAIR", "OLD", "ID")));
  EXPECT_EQ(EntryOf(1, "TABLE"), 0u);
  EXPECT_EQ(EntryOf(2, "NEW"), 0u);
  EXPECT_EQ(EntryOf(1, "CHAIR"), 3u);
  EXPECT_EQ(EntryOf(2, "OLD"), 3u);
  EXPECT_EQ(EntryOf(3, "ID"), 3u);
  std::string key;
  catalog::EntryNumber entry;
  ASSERT_EQ(indexes_.Step(3, key, entry, ndx::kStepFirst), ndx::kDone);
  EXPECT_EQ(indexes_.Step(3, key, entry, ndx::kStepNext), ndx::kNoMoreKeys) << "ID once, not three times";
}

TEST_F(EntryIndexesTest, RepositioningStandsBeforeTheFirstMatch) {
  CreateIndexFiles();
  ASSERT_EQ(indexes_.Open(data_file_name_).outcome, IndexOpening::kOpen);
  for (const auto& [text, entry] : {std::pair{"BED", 1u}, {"LAMP", 2u}, {"LAMP SHADE", 3u}, {"MIRROR", 4u}})
    ASSERT_EQ(indexes_.AddKeys(MainRecord(text, "", ""), catalog::EntryNumber{entry}), ndx::kDone);
  std::string key;
  catalog::EntryNumber entry;
  ASSERT_EQ(indexes_.Step(1, key, entry, ndx::kStepLast), ndx::kDone);
  EXPECT_EQ(indexes_.Reposition(1, "LAMP"), ndx::kDone);
  ASSERT_EQ(indexes_.Step(1, key, entry, ndx::kStepNext), ndx::kDone);
  EXPECT_EQ(entry, catalog::EntryNumber{2}) << "the walk starts again at the first LAMP";
}

}  // namespace
