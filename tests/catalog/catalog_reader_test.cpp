// The one way into a catalog for reading: the files a level has, opened
// without creating any, a pass over its entries in blocks read ahead, the
// next free entry as every caller finds it, and the two readings of a
// stored level.
#include "catalog/catalog_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/device_error.h"
#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "support/forwarding_files.h"
#include "support/temp_dir.h"

namespace {

namespace m = catalog::main_record;
namespace s2 = catalog::second_record;
namespace s3 = catalog::third_record;

// These names must match the files WriteEntries creates: HOUSE.DAT, HOUSE.DA2 and HOUSE.DA3.
const catalog::CatalogNames kNames = catalog::DeriveCatalogNames("HOUSE.DAT");

// The status overwrites two of the fill bytes, so status_at + 2 must not exceed length. The
// remaining bytes show which entry a record belongs to.
std::string Filled(std::size_t length, char c, std::int16_t status, std::size_t status_at) {
  std::string record(length, c);
  console::PutInt16(record, status_at, status);
  return record;
}

// Entry n's records are filled with 'a' + n % 26 (main), 'A' + n % 26
// (second) and '0' + n % 10 (third), the main record with status
// `status(n)`; written as whole files, as another program leaves them.
template <typename Status>
void WriteEntries(const testing_support::TempDir& dir, std::uint32_t count, Status status) {
  std::string main, second, third;
  // Entries count from 1 and are appended without gaps, so entry n starts at byte (n - 1) * length
  // of its file.
  for (std::uint32_t n = 1; n <= count; ++n) {
    main += Filled(m::kLength, static_cast<char>('a' + n % 26), status(n), m::kStatus);
    second += Filled(s2::kLength, static_cast<char>('A' + n % 26), 2, s2::kStatus);
    third += Filled(s3::kLength, static_cast<char>('0' + n % 10), 2, s3::kStatus);
  }
  dir.Write("HOUSE.DAT", main);
  dir.Write("HOUSE.DA2", second);
  dir.Write("HOUSE.DA3", third);
}

// A default-made directory iterator marks the end of the walk, so the distance to it is the number
// of names in the directory.
std::size_t FilesIn(const testing_support::TempDir& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir.path()), {}));
}

TEST(CatalogReader, OpensOnlyTheFilesThereAndTheLevelHasAndCreatesNone) {
  testing_support::TempDir dir;
  console::PosixFileSystem files({dir.str(), {}});
  {
    catalog::CatalogReader nothing(files, kNames, catalog::Level::kComplete);
    EXPECT_FALSE(nothing.has_main());
    EXPECT_EQ(nothing.MainRecordCount(), 0u);
    // Text is put in the buffer beforehand to show that a read replaces it completely, even when
    // there is no file to read from.
    std::string record = "left over";
    nothing.ReadMain(catalog::EntryNumber{1}, record);
    EXPECT_EQ(record, std::string(m::kLength, '\0'));
    nothing.ReadThird(catalog::EntryNumber{7}, record);
    EXPECT_EQ(record, std::string(s3::kLength, '\0'));
  }
  EXPECT_EQ(FilesIn(dir), 0u) << "reading a catalog that is not there created a file";

  WriteEntries(dir, 3, [](std::uint32_t) { return catalog::kStatusSaved; });
  // Leaves two different reasons for a file not being open: the second belongs to the level but is
  // gone, the third is present but outside the level. Both must read as zero bytes.
  std::filesystem::remove(dir / "HOUSE.DA2");
  const std::size_t before = FilesIn(dir);
  catalog::CatalogReader detail(files, kNames, catalog::Level::kDetail);
  EXPECT_TRUE(detail.has_main());
  EXPECT_FALSE(detail.has_second()) << "the second file was removed";
  EXPECT_FALSE(detail.has_third()) << "a DETAIL catalog does not read its third file";
  std::string record;
  detail.ReadSecond(catalog::EntryNumber{2}, record);
  EXPECT_EQ(record, std::string(s2::kLength, '\0'));
  detail.ReadThird(catalog::EntryNumber{2}, record);
  EXPECT_EQ(record, std::string(s3::kLength, '\0')) << "the third file is there but not at this level";
  // A missing record reads as zero bytes, but a number that names no entry is an error.
  EXPECT_THROW(detail.ReadMain(catalog::kNoEntry, record), console::DeviceError);
  EXPECT_EQ(FilesIn(dir), before);
}

// Counts the calls that reach the main file.
class CountingFiles : public testing_support::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Wraps every record file opened here, so reads of all three files of a catalog add to the same
  // two counters.
  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    return std::make_unique<Counted>(ForwardingFileSystem::OpenRecords(name, length), *this);
  }
  int single_reads = 0;
  int block_reads = 0;

 private:
  // Holds a reference to the file system that made it, so that object must outlive its record
  // files. In the test below it does, being declared before the reader.
  class Counted : public testing_support::ForwardingRecordFile {
   public:
    Counted(std::unique_ptr<console::RecordFile> real, CountingFiles& owner)
        : ForwardingRecordFile(std::move(real)), owner_(owner) {}
    std::string Read(std::uint32_t n) override {
      ++owner_.single_reads;
      return inner_->Read(n);
    }
    // Counts one call however many records it asks for, which lets the test tell how large the
    // blocks are.
    std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
      ++owner_.block_reads;
      return inner_->ReadMany(first, count, out);
    }

   private:
    CountingFiles& owner_;
  };
};

TEST(EntryPass, GivesEveryEntrysRecordsInOrderInBlocksZeroBytesPastTheEnds) {
  testing_support::TempDir dir;
  console::PosixFileSystem real({dir.str(), {}});
  constexpr std::uint32_t kCount = 6000;  // a few blocks of each file
  WriteEntries(dir, kCount, [](std::uint32_t) { return catalog::kStatusSaved; });
  // The third file ends early: its entries past the end read as zero bytes.
  std::filesystem::resize_file(dir / "HOUSE.DA3", (kCount - 10) * s3::kLength);
  // The records were written straight to the directory, so the counters start at zero and see only
  // what the reader and its passes do.
  CountingFiles files(real);
  catalog::CatalogReader reader(files, kNames, catalog::Level::kComplete);
  // Both ends are included, and the last lies five past the main file: entries 6,001 to 6,005 must
  // still be given, as zero bytes.
  catalog::EntryPass pass(reader, catalog::EntryNumber{1}, catalog::EntryNumber{kCount + 5});
  std::uint32_t expected = 0;
  while (pass.Next()) {
    const std::uint32_t n = ++expected;
    ASSERT_EQ(pass.entry(), catalog::EntryNumber{n});
    // The files end at different entries: 5,991 to 6,000 have main and second records but a
    // zero-filled third.
    const bool in_main = n <= kCount;
    const bool in_third = n <= kCount - 10;
    ASSERT_EQ(pass.main(), in_main ? Filled(m::kLength, static_cast<char>('a' + n % 26), 2, m::kStatus)
                                   : std::string(m::kLength, '\0')) << n;
    ASSERT_EQ(pass.record(catalog::EntryRecord::kSecond),
              in_main ? Filled(s2::kLength, static_cast<char>('A' + n % 26), 2, s2::kStatus)
                      : std::string(s2::kLength, '\0')) << n;
    ASSERT_EQ(pass.third(), in_third ? Filled(s3::kLength, static_cast<char>('0' + n % 10), 2, s3::kStatus)
                                     : std::string(s3::kLength, '\0')) << n;
  }
  EXPECT_EQ(expected, kCount + 5);
  // Five full blocks cover 5,120 entries and a sixth the other 885. The third file still has
  // records in that sixth block, so each file takes six calls. The counters are checked before the
  // next pass adds to them.
  EXPECT_EQ(files.single_reads, 0) << "a pass reads no record by itself";
  // 6,005 entries in blocks of 1,024, for each of the three files.
  EXPECT_EQ(files.block_reads, 3 * 6);

  // A pass from the middle, and one with nothing to pass.
  catalog::EntryPass middle(reader, catalog::EntryNumber{4001}, catalog::EntryNumber{4003});
  std::vector<catalog::EntryNumber> seen;
  while (middle.Next()) {
    seen.push_back(middle.entry());
    // For 4,001 the remainder is 23, which gives X; the next two entries give Y and Z. A block
    // read from the wrong start would show another letter.
    const char byte = static_cast<char>('A' + middle.entry().value() % 26);  // the first read by itself, then a block
    EXPECT_EQ(middle.second(), Filled(s2::kLength, byte, 2, s2::kStatus)) << middle.entry();
  }
  EXPECT_EQ(seen, (std::vector<catalog::EntryNumber>{catalog::EntryNumber{4001}, catalog::EntryNumber{4002}, catalog::EntryNumber{4003}}));
  // With kNoEntry as its last entry the pass is empty, so the first Next already ends it.
  catalog::EntryPass none(reader, catalog::EntryNumber{1}, catalog::kNoEntry);
  EXPECT_FALSE(none.Next());
}

// The next-free rule as KARDO's new-entry screen, its search screen's new
// entry, the phone and the import all find it, on an open catalog and on a
// reader alike.
TEST(FirstFreeEntry, PassesTheRecordsInUseAfterTheCountAndNothingElse) {
  // Three saved entries come first and the search starts at 4. In {1, 12, 0, 2} entries 4 and 5
  // are in use and 6 is not, so the answer is 6 and entry 7 is not reached. In {2, 9, 2} all are
  // in use, so the answer is 7, just past the end.
  struct Case {
    std::vector<std::int16_t> after_count;  // statuses of entries 4, 5, ...
    std::uint32_t free;
    const char* why;
  } cases[] = {
      {{}, 4, "past the main file's end"},
      {{0}, 4, "never saved"},
      {{2, 9, 2}, 7, "saved and deleted entries saved past the count"},
      {{1, 12, 0, 2}, 6, "1 and 12 are in use; the first gap ends the run"},
      {{13}, 4, "13 is not in use"},
      {{-1}, 4, "a negative status is not in use"},
      {{2, 2, 13, 2}, 6, "a record not in use stops the scan before an entry after it"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    console::PosixFileSystem files({dir.str(), {}});
    const std::uint32_t count = 3 + static_cast<std::uint32_t>(c.after_count.size());
    // Entry 4 takes the first listed status, hence n - 4; the test n <= 3 keeps that index from
    // going below zero.
    WriteEntries(dir, count, [&](std::uint32_t n) {
      return n <= 3 ? catalog::kStatusSaved : c.after_count[n - 4];
    });
    int passed = 0;
    catalog::Catalog open(files, kNames);
    open.OpenEntryFiles(catalog::Level::kInsurance);
    // The callback runs once for each record in use that is passed over, so its count must equal
    // the distance from 4 to the answer.
    EXPECT_EQ(catalog::FirstFreeEntry(open, catalog::EntryNumber{4}, [&] { ++passed; }), catalog::EntryNumber{c.free}) << c.why;
    EXPECT_EQ(passed, static_cast<int>(c.free - 4)) << c.why;
    catalog::CatalogReader reader(files, kNames, catalog::Level::kInsurance);
    EXPECT_EQ(catalog::FirstFreeEntry(reader, catalog::EntryNumber{4}), catalog::EntryNumber{c.free}) << c.why;
    EXPECT_EQ(catalog::FirstFreeEntry(reader, catalog::EntryNumber{c.free}), catalog::EntryNumber{c.free}) << "a free entry is its own answer: " << c.why;
  }
}

// The two readings part at the even numbers: 2 opens the INSURANCE files but is named DETAIL, and
// 4 opens the DETAIL files but is named COMPLETE. Below the range both give INSURANCE; above it
// the files are those of COMPLETE while the name is NOT SET.
TEST(Level, TheStoredNumberReadForTheFilesAndForTheName) {
  using catalog::Level;
  struct Case {
    int stored;
    Level files;
    const char* name;
    Level as_named;
  } cases[] = {
      {-3, Level::kInsurance, "INSURANCE", Level::kInsurance},
      {0, Level::kInsurance, "INSURANCE", Level::kInsurance},  // a new catalog's empty header
      {1, Level::kInsurance, "INSURANCE", Level::kInsurance},
      {2, Level::kInsurance, "DETAIL", Level::kDetail},
      {3, Level::kDetail, "DETAIL", Level::kDetail},
      {4, Level::kDetail, "COMPLETE", Level::kComplete},
      {5, Level::kComplete, "COMPLETE", Level::kComplete},
      {6, Level::kComplete, "NOT SET", Level::kComplete},
      {300, Level::kComplete, "NOT SET", Level::kComplete},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(catalog::LevelOfFiles(c.stored), c.files) << c.stored;
    EXPECT_EQ(catalog::LevelName(c.stored), c.name) << c.stored;
    // NamedLevel is empty exactly where the name is NOT SET; LevelAsNamed gives COMPLETE there
    // instead.
    EXPECT_EQ(catalog::NamedLevel(c.stored).has_value(), std::string(c.name) != "NOT SET") << c.stored;
    EXPECT_EQ(catalog::LevelAsNamed(c.stored), c.as_named) << c.stored;
  }
  // The number stored for a level must read back the same both ways. For DETAIL only 3 does so in
  // the table, since 2 opens fewer files and 4 carries the next name.
  for (Level level : {Level::kInsurance, Level::kDetail, Level::kComplete}) {
    EXPECT_EQ(catalog::LevelOfFiles(catalog::StoredLevel(level)), level);
    EXPECT_EQ(catalog::LevelName(level), catalog::LevelName(catalog::StoredLevel(level)));
  }
  // The files (and so the fields) of each level.
  using catalog::EntryRecord;
  // Each step up adds one record: the second comes with DETAIL, the third with COMPLETE.
  EXPECT_TRUE(catalog::LevelHasRecord(Level::kInsurance, EntryRecord::kMain));
  EXPECT_FALSE(catalog::LevelHasRecord(Level::kInsurance, EntryRecord::kSecond));
  EXPECT_TRUE(catalog::LevelHasRecord(Level::kDetail, EntryRecord::kSecond));
  EXPECT_FALSE(catalog::LevelHasRecord(Level::kDetail, EntryRecord::kThird));
  EXPECT_TRUE(catalog::LevelHasRecord(Level::kComplete, EntryRecord::kThird));
}

}  // namespace
