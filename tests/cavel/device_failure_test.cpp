/*
 * Drives the whole program into disk, printer and hand-over failures and checks the message shown,
 * then the screen the next key leads back to. Disk errors come from FailingFiles, which wraps the
 * real files of the fixture; printer and hand-over failures are set on the devices of a CavelRun.
 * A failure has to be set before Run. Run starts a new program on the same devices, so settings
 * and saved files carry over from one Run to the next.
 */
#include "cavel/device_failure.h"

#include <gtest/gtest.h>

#include "cavel_run.h"
#include "console/device_error.h"
#include "support/forwarding_files.h"

namespace cavel_testing {
namespace {

// Record files that fail as a full disk for their first `failing_writes`
// writes; opening fails with `open_failure` when it is set.
class FailingFiles : public testing_support::ForwardingFileSystem {
 public:
  explicit FailingFiles(console::FileSystem& inner) : ForwardingFileSystem(inner) {}
  int failing_writes = 0;
  // Stays in force until a test clears it, unlike the write count, which runs down to 0.
  int open_failure = 0;

  std::unique_ptr<console::RecordFile> OpenRecords(std::string_view name, std::size_t length) override {
    if (open_failure) throw console::DeviceError(open_failure);
    return std::make_unique<Failing>(inner().OpenRecords(name, length), failing_writes);
  }

 private:
  class Failing : public testing_support::ForwardingRecordFile {
   public:
    Failing(std::unique_ptr<console::RecordFile> inner, int& failing_writes)
        : ForwardingRecordFile(std::move(inner)), failing_writes_(failing_writes) {}
    // The count goes down before the throw, so a repeated save can get through. A failed write
    // never reaches the inner file, which keeps its old record.
    void Write(std::uint32_t n, std::string_view record) override {
      if (failing_writes_ > 0) {
        --failing_writes_;
        throw console::DeviceError(console::error_code::kDiskFull);
      }
      inner_->Write(n, record);
    }

   private:
    // A reference to the count in FailingFiles: a test can set it after the files are open, and
    // the open files share one count.
    int& failing_writes_;
  };
};

// The order of the members matters: each is built on the one before it. Destruction runs
// backwards, so the run stops its program while the files it uses still exist.
class CavelFailures : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  console::PosixFileSystem posix{console::FileNaming{dir.str(), {}}};
  FailingFiles files{posix};
  CavelRun run{&files};
};

TEST(DeviceFailureMessage, NamesTheFailureAndItsCode) {
  EXPECT_EQ(cavel::DeviceFailureMessage(61), "DISK IS FULL - ERROR CODE: 61  Push any key...");
  EXPECT_EQ(cavel::DeviceFailureMessage(25), "PRINTER IS NOT ANSWERING - ERROR CODE: 25  Push any key...");
  EXPECT_EQ(cavel::DeviceFailureMessage(99), "DISK OR PRINTER ERROR - ERROR CODE: 99  Push any key...");
}

TEST_F(CavelFailures, AFailedSaveKeepsTheEditsAndEditingGoesOn) {
  files.failing_writes = 1;
  run.Run("2 F1 SMITH Enter F1");
  EXPECT_TRUE(run.Shows("DISK IS FULL - ERROR CODE: 61  Push any key..."));
  run.Run("2 F1 SMITH Enter F1 x");
  EXPECT_EQ(run.Text(5, 5, 8), "SMITH   ");
  EXPECT_EQ(run.Text(25, 3, 11), " F1 - Save ");
  EXPECT_EQ(run.state().cell_cursor, (cavel::CellCursor{5, 17}));
  EXPECT_FALSE(run.Shows("ERROR CODE"));
  // The count outlives the program and was used up by the first failure. Set to 1 again, it fails
  // the first F1 of this run; x answers the message and the next F1 writes the record.
  files.failing_writes = 1;
  run.Run("2 F1 SMITH Enter F1 x F1");  // the second save goes through
  EXPECT_EQ(dir.Read("CAVEL.DAT").substr(0, 8), "SMITH   ");
}

TEST_F(CavelFailures, APrinterFailureReturnsToTheScreenOfOrigin) {
  run.printer.fault_at = 10;
  run.Run("1 48000 Enter F6");
  EXPECT_TRUE(run.Shows("PRINTER IS NOT ANSWERING - ERROR CODE: 25  Push any key..."));

  CavelRun report{&files};  // a printer of its own, failing afresh
  report.printer.fault_at = 10;
  report.Run("1 48000 Enter F6 x");
  EXPECT_TRUE(report.Shows("< INSURANCE PLANNING >"));
  EXPECT_EQ(report.Text(3, 35, 10), " 48,000.00");

  CavelRun list{&files};
  list.printer.fault_at = 3;
  list.Run("2 F6 x");
  EXPECT_TRUE(list.Shows("< POLICY RECORDS >"));
  EXPECT_EQ(list.Text(25, 3, 15), " F1 - Add/Edit ");
}

TEST_F(CavelFailures, OutOfPaperIsToldInPlaceAndPrintingGoesOn) {
  run.printer.out_of_paper_at = 4;
  run.Run("1 F6");
  EXPECT_TRUE(run.Shows("PRINTER IS OUT OF PAPER - ERROR CODE: 27  Push any key..."));

  CavelRun going_on{&files};
  going_on.printer.out_of_paper_at = 4;
  going_on.Run("1 F6 x");
  // The report has 55 lines; with one lost to the empty printer, 54 are captured.
  EXPECT_EQ(going_on.printer.lines.size(), 54u);  // the line that ran out is not printed again
  EXPECT_TRUE(going_on.Shows("< INSURANCE PLANNING >"));
}

TEST_F(CavelFailures, AMissingKardoReturnsToTheScreenOfOrigin) {
  run.hand_over.missing = {"KARDO"};
  run.Run("F10");
  EXPECT_TRUE(run.Shows("FILE OR PROGRAM NOT FOUND - ERROR CODE: 53  Push any key..."));
  // Still waiting for a key means that the program neither ended nor handed over.
  EXPECT_EQ(run.Run("F10 x"), RunEnd::kScriptUsedUp);
  EXPECT_TRUE(run.Shows("Select one: "));
  run.Run("1 F10 x");
  EXPECT_TRUE(run.Shows("< INSURANCE PLANNING >"));
  run.Run("2 F1 Down F10 x");
  EXPECT_EQ(run.Text(25, 3, 11), " F1 - Save ");
  EXPECT_EQ(run.state().cell_cursor, (cavel::CellCursor{6, 5}));
}

TEST_F(CavelFailures, FilesThatCannotBeOpenedSendTheUserBackToKardo) {
  files.open_failure = console::error_code::kPermissionDenied;
  EXPECT_EQ(run.Run("x"), RunEnd::kHandedOver);
  EXPECT_EQ(run.hand_over.started, std::vector<std::string>{"KARDO"});

  CavelRun nowhere{&files};
  nowhere.hand_over.missing = {"KARDO"};
  // The first x answers the failed opening, the second the missing KARDO. With no program left to
  // return to, CAVEL ends.
  EXPECT_EQ(nowhere.Run("x x"), RunEnd::kProgramEnded);
}

}  // namespace
}  // namespace cavel_testing
