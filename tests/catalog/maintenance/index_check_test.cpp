// The check of an index file against the catalog's keys: each file read
// once, and the differences counted and named in key order, however the
// two lists are ordered.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalog/catalog_names.h"
#include "catalog/maintenance/index_check.h"
#include "catalog/ndx/ndx_builder.h"
#include "support/fault_files.h"
#include "support/temp_dir.h"

namespace {

using catalog::IndexFinding;
using catalog::KeyEntry;
using catalog::KeyList;

// Compares index files with the keys a catalog should have: a copied fixture of 2000 entries shows
// what the reading costs, and small files built from a table show how differences are reported.
// This helper pads its text with blanks to the 40 bytes of an index key, so a row's expected keys
// can equal those read back from a file. Each row goes through the builder into a directory of its
// own, and CheckIndexFile then gets the path and the expected keys.
KeyEntry Entry(std::string text, std::uint32_t record) {
  text.resize(40, ' ');
  KeyEntry entry;
  std::copy(text.begin(), text.end(), entry.key.begin());
  entry.record = record;
  return entry;
}

TEST(IndexCheck, EachIndexFileIsReadOnceInLargeReads) {
  testing_support::TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-2000");
  testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
  const catalog::CatalogNames names = catalog::DeriveCatalogNames("KARDO.DAT");
  catalog::IndexFindings findings;
  ASSERT_TRUE(catalog::CheckIndexes(files, names, 2000, {}, findings));
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(findings[i].ok()) << catalog::FindingSummary(findings[i]);
    EXPECT_EQ(findings[i].keys_in_file, 2000u);
    const std::string path = files.PathOf(catalog::IndexTargetsOf(names.data_file_name)[i].file_name);
    // Opening reads the header and the root; the walk reads the whole file.
    EXPECT_LE(files.ReadsOf(path).bytes, std::filesystem::file_size(path) + 2 * 512);
    // Leaves hold at most ten keys, so 2000 keys need at least 200 of them; a walk that read block
    // by block would go far over three calls.
    EXPECT_LE(files.ReadsOf(path).calls, 3u);
  }
}

struct DifferenceCase {
  const char* name;
  KeyList in_index;  // in key order, as the file holds them
  KeyList expected;  // in entry order, as the catalog gives them
  std::uint64_t missing;
  std::uint64_t extra;
  std::vector<std::string> examples;
};

TEST(IndexCheck, DifferencesAreCountedAndTheFirstNamedInKeyOrder) {
  // In the second row the expected keys sort to APPLE 1, BANANA 2, CHERRY 3, ELDER 5, GRAPE 4.
  // Entries 2, 5 and 4 are missing; both copies of BANANA 7, DATE 9 and FIG 4 are extra. Of these
  // seven differences three are named, and under the equal key entry 2 comes before entry 7.
  const DifferenceCase cases[] = {
      {"the same keys", {Entry("APPLE", 1), Entry("PEAR", 2)}, {Entry("PEAR", 2), Entry("APPLE", 1)}, 0, 0, {}},
      {"a missing key before extra ones, and a key twice",
       {Entry("APPLE", 1), Entry("BANANA", 7), Entry("BANANA", 7), Entry("CHERRY", 3), Entry("DATE", 9),
        Entry("FIG", 4)},
       {Entry("APPLE", 1), Entry("BANANA", 2), Entry("CHERRY", 3), Entry("GRAPE", 4), Entry("ELDER", 5)},
       3,
       4,
       {"missing: entry 2 \"BANANA\"", "extra: entry 7 \"BANANA\"", "extra: entry 7 \"BANANA\""}},
      {"an entry under another key, and a record beyond the catalog's",
       {Entry("BOWL", 1), Entry("LAMP", 2), Entry("ZEBRA", 50)},
       {Entry("CUP", 1), Entry("LAMP", 2)},
       1,
       2,
       {"extra: entry 1 \"BOWL\"", "missing: entry 1 \"CUP\"", "extra: entry 50 \"ZEBRA\""}},
      {"an empty index", {}, {Entry("LAMP", 2), Entry("KETTLE", 1)}, 2, 0,
       {"missing: entry 1 \"KETTLE\"", "missing: entry 2 \"LAMP\""}},
  };
  for (const DifferenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const std::string path = (dir / "KARDOX01.NDX").string();
    ndx::BulkBuilder builder;
    ASSERT_EQ(builder.Start(path, ndx::IndexDefinition{40, false, "DESCRIPTION"}, c.in_index.size()), ndx::kDone);
    // Add takes the keys in the row's order, so in_index must already be sorted for out_of_order
    // to stay 0.
    for (const KeyEntry& e : c.in_index) ASSERT_EQ(builder.Add(e.text(), e.record), ndx::kDone);
    ASSERT_EQ(builder.Finish(), ndx::kDone);

    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    const IndexFinding f = catalog::CheckIndexFile(files, path, c.expected);
    // The expected state is derived from the examples, so a row with a difference must name at
    // least one.
    EXPECT_EQ(f.state, c.examples.empty() ? IndexFinding::State::kMatches : IndexFinding::State::kProblems);
    EXPECT_EQ(f.keys_in_file, c.in_index.size());
    EXPECT_EQ(f.missing, c.missing);
    EXPECT_EQ(f.extra, c.extra);
    EXPECT_EQ(f.out_of_order, 0u);
    EXPECT_EQ(f.examples, c.examples);
  }
}

}  // namespace
