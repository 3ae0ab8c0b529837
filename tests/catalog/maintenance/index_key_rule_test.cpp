// KARDO's save (through the catalog's index operations) and UTILITY's
// rebuild and check leave out the same empty keys, so an index that KARDO
// kept up to date checks as sound and equals the one UTILITY builds.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_indexes.h"
#include "catalog/record_fields.h"
#include "support/temp_dir.h"
#include "catalog/maintenance/index_check.h"
#include "catalog/maintenance/index_rebuild.h"

namespace {

namespace m = catalog::main_record;

using Walked = std::vector<std::pair<std::string, catalog::EntryNumber>>;

Walked WalkOf(catalog::EntryIndexes& indexes, int index) {
  Walked out;
  std::string key;
  catalog::EntryNumber entry;
  for (ndx::Result r = indexes.Step(index, key, entry, ndx::kStepFirst); r == ndx::kDone;
       r = indexes.Step(index, key, entry, ndx::kStepNext))
    out.emplace_back(key, entry);
  return out;
}

TEST(IndexKeyRule, KardosSaveAndUtilitysRebuildAgreeOnFieldsOfZeroBytes) {
  testing_support::TempDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  const catalog::CatalogNames names = catalog::DeriveCatalogNames("HOUSE.DAT");

  // Entry 2's ID MARK was never written (zero bytes), its MODEL# is blanks
  // ending in zero bytes; entry 3's DESCRIPTION is zero bytes in front of a
  // text, which is a key like any other.
  std::vector<std::string> records(3, std::string(m::kLength, ' '));
  catalog::PutText(records[0], m::kDescription.offset, m::kDescription.width, "LAMP");
  catalog::PutText(records[0], m::kModel.offset, m::kModel.width, "M1");
  catalog::PutText(records[0], m::kIdMark.offset, m::kIdMark.width, "ID1");
  catalog::PutText(records[1], m::kDescription.offset, m::kDescription.width, "DESK");
  records[1].replace(m::kModel.offset + 30, 10, std::string(10, '\0'));
  records[1].replace(m::kIdMark.offset, m::kIdMark.width, std::string(m::kIdMark.width, '\0'));
  records[2].replace(m::kDescription.offset, 2, std::string(2, '\0'));
  records[2].replace(m::kDescription.offset + 2, 4, "SOFA");
  {
    auto main = files.OpenRecords(names.data_file_name, m::kLength);
    for (std::uint32_t n = 1; n <= 3; ++n) main->Write(n, records[n - 1]);
  }

  // UTILITY's rebuild from the main file.
  ASSERT_EQ(catalog::RebuildIndexes(files, names, 3, {}).outcome, catalog::RebuildResult::Outcome::kBuilt);
  std::array<Walked, 3> rebuilt;
  {
    catalog::EntryIndexes indexes(files);
    ASSERT_EQ(indexes.Open(names.data_file_name).outcome, catalog::IndexOpening::kOpen);
    for (int i = 1; i <= 3; ++i) rebuilt[static_cast<std::size_t>(i - 1)] = WalkOf(indexes, i);
  }
  EXPECT_EQ(rebuilt[1].size(), 1u) << "no key for the MODEL# of blanks and zero bytes";
  EXPECT_EQ(rebuilt[2].size(), 1u) << "no key for the ID MARK of zero bytes";
  EXPECT_EQ(rebuilt[0].size(), 3u) << "the text behind zero bytes is a key";

  // The same entries saved one by one into empty indexes, as KARDO saves them.
  ASSERT_EQ(catalog::RebuildIndexes(files, names, 0, {}).outcome, catalog::RebuildResult::Outcome::kBuilt);
  catalog::EntryIndexes indexes(files);
  ASSERT_EQ(indexes.Open(names.data_file_name).outcome, catalog::IndexOpening::kOpen);
  for (std::uint32_t n = 1; n <= 3; ++n) ASSERT_EQ(indexes.AddKeys(records[n - 1], catalog::EntryNumber{n}), ndx::kDone);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(WalkOf(indexes, i), rebuilt[static_cast<std::size_t>(i - 1)]) << i;
  indexes.Close();

  // UTILITY's check finds nothing missing and nothing extra in them.
  catalog::IndexFindings findings;
  ASSERT_TRUE(catalog::CheckIndexes(files, names, 3, {}, findings));
  for (const catalog::IndexFinding& finding : findings)
    EXPECT_EQ(finding.state, catalog::IndexFinding::State::kMatches) << catalog::FindingSummary(finding);
}

}  // namespace
