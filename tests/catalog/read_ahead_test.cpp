// Records read ahead in blocks: how many calls reach the device, what a
// block holds after a write and after a failure part way, and the real
// files' reads of many records past their end.
#include "catalog/read_ahead.h"

#include <gtest/gtest.h>

#include <map>

#include "console/device_error.h"
#include "support/temp_dir.h"

namespace {

constexpr std::size_t kLength = 200;

// Record n holds the byte 'A' + n % 26 throughout; reading record
// `failing` fails. The reads are counted.
class MemoryRecords : public console::RecordFile {
 public:
  explicit MemoryRecords(std::uint32_t failing = 0) : failing_(failing) {}
  std::size_t record_length() const override { return kLength; }
  std::string Read(std::uint32_t n) override {
    ++single_reads;
    if (n == failing_) throw console::DeviceError(console::error_code::kDiskMediaError);
    auto written = records_.find(n);
    return written != records_.end() ? written->second : std::string(kLength, static_cast<char>('A' + n % 26));
  }
  std::uint32_t ReadMany(std::uint32_t first, std::uint32_t count, char* out) override {
    ++block_reads;
    const int before = single_reads;
    const std::uint32_t got = RecordFile::ReadMany(first, count, out);
    single_reads = before;
    return got;
  }
  void Write(std::uint32_t n, std::string_view record) override { records_[n] = std::string(record); }
  std::uint32_t RecordCount() override { return 0; }
  void Truncate(std::uint32_t count) override { records_.erase(records_.upper_bound(count), records_.end()); }
  bool TryLock() override { return true; }  // memory no other program sees

  int single_reads = 0;
  int block_reads = 0;

 private:
  std::uint32_t failing_;
  std::map<std::uint32_t, std::string> records_;
};

std::string Record(char c) { return std::string(kLength, c); }
char ByteOf(std::uint32_t n) { return static_cast<char>('A' + n % 26); }

constexpr std::uint32_t kPerBlock = catalog::ReadAhead::kBlockBytes / kLength;

TEST(ReadAhead, RecordsInOrderComeAFewBlocksAtATimeOthersOneByOne) {
  MemoryRecords file;
  catalog::ReadAhead ahead(file);
  std::string record;
  for (std::uint32_t n = 1; n <= 3 * kPerBlock; ++n) {
    ahead.Read(n, record);
    ASSERT_EQ(record, Record(ByteOf(n))) << n;
  }
  EXPECT_EQ(file.block_reads, 3);
  EXPECT_EQ(file.single_reads, 0);

  // Browsing back and jumping about reads single records, outside the
  // block as inside it.
  MemoryRecords browsed;
  catalog::ReadAhead jumps(browsed);
  for (std::uint32_t n : {7u, 3u, 500u, 12u}) {
    jumps.Read(n, record);
    EXPECT_EQ(record, Record(ByteOf(n)));
  }
  EXPECT_EQ(browsed.block_reads, 0);
  EXPECT_EQ(browsed.single_reads, 4);
}

TEST(ReadAhead, AWrittenRecordIsPatchedIntoTheBlock) {
  MemoryRecords file;
  catalog::ReadAhead ahead(file);
  std::string record;
  ahead.Read(1, record);
  ahead.Read(2, record);  // in order: the block from 2 on
  ahead.Written(5, "SAVED");
  std::string expected = "SAVED" + std::string(kLength - 5, '\0');
  for (std::uint32_t n = 3; n <= 5; ++n) ahead.Read(n, record);
  EXPECT_EQ(record, expected);
  ahead.Read(6, record);
  EXPECT_EQ(record, Record(ByteOf(6)));
  // A block that no longer stands for the file is read again.
  ahead.Forget();
  ahead.Read(7, record);
  EXPECT_EQ(file.block_reads, 2);
}

TEST(ReadAhead, AFailurePartWayKeepsWhatCameAndComesAtItsRecord) {
  MemoryRecords file(/*failing=*/40);
  catalog::ReadAhead ahead(file);
  std::string record;
  for (std::uint32_t n = 1; n < 40; ++n) {
    ahead.Read(n, record);
    ASSERT_EQ(record, Record(ByteOf(n))) << n;
  }
  EXPECT_EQ(file.block_reads, 1);
  EXPECT_THROW(ahead.Read(40, record), console::DeviceError);
  ahead.Read(41, record);
  EXPECT_EQ(record, Record(ByteOf(41))) << "the pass goes on after the failed record";
}

TEST(PosixRecordFile, ReadManyPastTheEndReadsZeroBytes) {
  testing_support::TempDir dir;
  dir.Write("F.DAT", Record('x') + Record('y') + std::string(50, 'z'));
  console::FileNaming naming;
  naming.base_directory = dir.str();
  console::PosixFileSystem files(naming);
  auto file = files.OpenRecords("F.DAT", kLength);
  std::string out(4 * kLength, '?');
  EXPECT_EQ(file->ReadMany(1, 4, out.data()), 4u);
  EXPECT_EQ(out.substr(0, 2 * kLength), Record('x') + Record('y'));
  EXPECT_EQ(out.substr(2 * kLength, 50), std::string(50, 'z')) << "a partial last record as it is";
  EXPECT_EQ(out.substr(2 * kLength + 50), std::string(2 * kLength - 50, '\0'));
}

}  // namespace
