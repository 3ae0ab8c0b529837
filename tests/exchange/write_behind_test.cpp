// The file system that holds an import's record writes: a read of many
// records at once (the catalog's read-ahead) sees the writes held over
// what the file holds, and zero bytes past both, as a read of each would.
#include <gtest/gtest.h>

#include <string>

#include "console/files.h"
#include "exchange/write_behind_files.h"
#include "support/temp_dir.h"

namespace {

using testing_support::TempDir;

constexpr std::size_t kLength = 8;

std::string Record(char c) { return std::string(kLength, c); }

// Records first .. first + count - 1 as one read of many gives them.
std::string ReadMany(console::RecordFile& file, std::uint32_t first, std::uint32_t count) {
  std::string out(count * kLength, '#');
  EXPECT_EQ(file.ReadMany(first, count, out.data()), count);
  return out;
}

std::string ReadEach(console::RecordFile& file, std::uint32_t first, std::uint32_t count) {
  std::string out;
  for (std::uint32_t n = first; n < first + count; ++n) out += file.Read(n);
  return out;
}

TEST(WriteBehindFiles, AReadOfManyRecordsSeesTheHeldWritesOverTheFileAndZerosPastIt) {
  TempDir dir;
  console::PosixFileSystem real(console::FileNaming{dir.str(), {}});
  {
    auto on_disk = real.OpenRecords("KARDO.DAT", kLength);
    for (std::uint32_t n = 1; n <= 3; ++n) on_disk->Write(n, Record(static_cast<char>('0' + n)));
  }
  exchange::WriteBehindFiles held(real);
  auto file = held.OpenRecords("KARDO.DAT", kLength);
  file->Write(2, Record('b'));
  file->Write(5, "short");  // held whole: the rest zero bytes

  const std::string expected =
      Record('1') + Record('b') + Record('3') + std::string(kLength, '\0') + "short" + std::string(3, '\0') +
      std::string(kLength, '\0');
  EXPECT_EQ(ReadMany(*file, 1, 6), expected);
  EXPECT_EQ(ReadEach(*file, 1, 6), expected);
  EXPECT_EQ(ReadMany(*file, 3, 3), expected.substr(2 * kLength, 3 * kLength)) << "a read starting inside";
  EXPECT_EQ(ReadMany(*real.OpenRecords("KARDO.DAT", kLength), 1, 3), Record('1') + Record('2') + Record('3'))
      << "nothing is on disk before the commit";

  held.Commit("KARDO.INV");
  EXPECT_EQ(ReadMany(*real.OpenRecords("KARDO.DAT", kLength), 1, 6), expected);
}

}  // namespace
