// A record that grows its file on a full disk is written whole or not at
// all: the disk refuses the record, the file keeps its length, no fragment
// of the record is left, and KARDO shows its disk-full screen. The limit on
// a file's size (RLIMIT_FSIZE) stands for the full disk: the system then
// takes only the first bytes of a write that crosses it, as a full disk does.
#include <signal.h>
#include <sys/resource.h>

#include "console/device_error.h"
#include "durability_support.h"

namespace durability {
namespace {

using testing_support::TempDir;

// Files may grow to `bytes` while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_handler_;
};

TEST(FullDisk, ARecordThatDoesNotFitLeavesNoFragment) {
  TempDir dir;
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  auto main = files.OpenRecords("KARDO.DAT", 200);
  main->Write(1, std::string(200, 'A'));
  {
    FileSizeLimit limit(200 + 88);
    try {
      main->Write(2, std::string(200, 'B'));
      ADD_FAILURE() << "the record was written past the limit";
    } catch (const console::DeviceError& error) {
      EXPECT_EQ(error.code(), console::error_code::kDiskFull);
    }
  }
  EXPECT_EQ(dir.Read("KARDO.DAT"), std::string(200, 'A'));
  main->Write(2, std::string(200, 'B'));  // with room again the record goes in whole
  EXPECT_EQ(dir.Read("KARDO.DAT"), std::string(200, 'A') + std::string(200, 'B'));
}

TEST(FullDisk, ASaveOnAFullDiskShowsItsScreenAndTheNextStartPutsTheCatalogBack) {
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  const std::string main = dir.Read("KARDO.DAT");
  const std::string header = dir.Read("KARDO.INV");
  std::string screen;
  {
    FileSizeLimit limit(main.size() + 88);
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    RunKardo(files, "1 TABLE F5", &screen);
  }
  EXPECT_NE(screen.find("Your disk is full."), std::string::npos) << screen;
  EXPECT_EQ(dir.Read("KARDO.DAT").size(), main.size()) << "a fragment of the record was left";
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  RunKardo(files, "", &screen);
  // The save that failed is undone: the link to it and the header's entry
  // saved last go back too.
  EXPECT_TRUE(dir.Read("KARDO.DAT") == main);
  EXPECT_EQ(dir.Read("KARDO.INV"), header);
  ExpectIndexesAgree(dir, "after the full disk");
}

std::string RowsOf(int count) {
  std::string csv = "DESCRIPTION,MODEL#,ID MARK\n";
  for (int i = 1; i <= count; ++i) csv += "AAA " + std::to_string(i) + ",M" + std::to_string(i) + ",I\n";
  return csv;
}

// The disk fills up when the keys go into the indexes, one by one (20
// rows) or into index files written anew (1200 rows): the import is
// undone whole, so exit status 2 keeps its promise that nothing changed.
TEST(FullDisk, AnImportWhoseIndexesFillTheDiskChangesNothingAndExitsTwo) {
  for (const int rows : {20, 1200}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    TempDir csv;
    csv.Write("in.csv", RowsOf(rows));
    TempDir dir;
    dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
    const auto before = testing_support::Snapshot(dir);
    // The disk fills up while the index files grow.
    testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
    files.FillDiskAt(".NDX", dir.Read("KARDOX01.NDX").size());
    std::string err;
    EXPECT_EQ(RunImportVerb(files, (csv / "in.csv").string(), &err), 2);
    EXPECT_TRUE(files.full()) << "the disk never filled";
    EXPECT_EQ(err, "utility: " + (csv / "in.csv").string() +
                       ": nothing imported: the indexes could not take the keys of the new entries (The disk is "
                       "full.)\n");
    EXPECT_TRUE(testing_support::Snapshot(dir) == before) << "a file changed";
  }
}

// When the disk breaks down after filling, not even the undo gets through:
// exit status 3 and a line that says so; the next program to open the
// catalog undoes the import.
TEST(FullDisk, AnImportThatCannotBeUndoneExitsThreeAndTheNextStartUndoesIt) {
  TempDir csv;
  csv.Write("in.csv", RowsOf(20));
  TempDir dir;
  dir.CopyFrom(BB_FIXTURES_DIR "/catalog-small");
  const auto before = testing_support::Snapshot(dir);
  {
    testing_support::FaultFileSystem files(console::FileNaming{dir.str(), {}});
    files.FillDiskAt(".NDX", dir.Read("KARDOX01.NDX").size(), true);
    std::string err;
    EXPECT_EQ(RunImportVerb(files, (csv / "in.csv").string(), &err), 3);
    EXPECT_EQ(err, "utility: " + (csv / "in.csv").string() +
                       ": the import failed and what it had written cannot be taken back now (The disk reported a "
                       "failure.); the next program to open the catalog KARDO takes it back\n");
  }
  EXPECT_FALSE(testing_support::Snapshot(dir) == before) << "the import changed nothing";
  console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
  RunKardo(files, "");
  EXPECT_TRUE(testing_support::Snapshot(dir) == before) << "the next start did not undo the import";
  ExpectIndexesAgree(dir, "after the next start");
}

}  // namespace
}  // namespace durability
