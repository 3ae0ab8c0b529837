/*
 * Tests how CAVEL tells of a failing disk, printer or hand-over, and where the user stands once
 * the message is dismissed. A test arms a fault, presses keys through the harness, then reads the
 * screen, the printed lines or the saved file. Keys that end at the failing step leave the message
 * on show, and a further x dismisses it.
 */
#include "cavel/device_failure.h"

#include <gtest/gtest.h>

#include "cavel_harness.h"
#include "console/device_error.h"

namespace cavel_testing {
namespace {

// The members stand in order of construction: files needs the path of dir, and run is built on
// files.
class CavelFailures : public ::testing::Test {
 protected:
  testing_support::TempDir dir;
  testing_support::FaultFileSystem files{console::FileNaming{dir.str(), {}}};
  CavelHarness run{files};
};

// The code picks the text before the dash and is repeated after it; 99 shows the general text.
TEST(DeviceFailureMessage, NamesTheFailureAndItsCode) {
  EXPECT_EQ(cavel::DeviceFailureMessage(61), "DISK IS FULL - ERROR CODE: 61  Push any key...");
  EXPECT_EQ(cavel::DeviceFailureMessage(25), "PRINTER IS NOT ANSWERING - ERROR CODE: 25  Push any key...");
  EXPECT_EQ(cavel::DeviceFailureMessage(99), "DISK OR PRINTER ERROR - ERROR CODE: 99  Push any key...");
}

TEST_F(CavelFailures, AFailedSaveKeepsTheEditsAndEditingGoesOn) {
  files.FailWrites("", console::error_code::kDiskFull, 1);
  run.Run("2 F1 SMITH Enter F1");
  EXPECT_TRUE(run.Shows("DISK IS FULL - ERROR CODE: 61  Push any key..."));
  run.Run("2 F1 SMITH Enter F1 x");
  EXPECT_EQ(run.Text(5, 5, 8), "SMITH   ");
  EXPECT_EQ(run.Text(25, 3, 11), " F1 - Save ");
  // Enter had moved from column 5 to 17 before the save, and the failure leaves the cursor there.
  EXPECT_EQ(run.CurrentCell(), (cavel::CellCursor{5, 17}));
  EXPECT_FALSE(run.Shows("ERROR CODE"));
  // Armed again for one failure, so that the first F1 fails and the second has to write the kept
  // edits.
  files.FailWrites("", console::error_code::kDiskFull, 1);
  run.Run("2 F1 SMITH Enter F1 x F1");  // the second save goes through
  EXPECT_EQ(dir.Read("CAVEL.DAT").substr(0, 8), "SMITH   ");
}

TEST_F(CavelFailures, APrinterFailureReturnsToTheScreenOfOrigin) {
  run.printer.fault_at = 10;
  run.Run("1 48000 Enter F6");
  EXPECT_TRUE(run.Shows("PRINTER IS NOT ANSWERING - ERROR CODE: 25  Push any key..."));

  CavelHarness report{files};  // a printer of its own, failing afresh
  report.printer.fault_at = 10;
  report.Run("1 48000 Enter F6 x");
  EXPECT_TRUE(report.Shows("< INSURANCE PLANNING >"));
  EXPECT_EQ(report.Text(3, 35, 10), " 48,000.00");

  CavelHarness list{files};
  list.printer.fault_at = 3;
  list.Run("2 F6 x");
  EXPECT_TRUE(list.Shows("< POLICY RECORDS >"));
  // "Add/Edit" marks the list as browsed; while editing, F1 reads "Save".
  EXPECT_EQ(list.Text(25, 3, 15), " F1 - Add/Edit ");
}

TEST_F(CavelFailures, OutOfPaperIsToldInPlaceAndPrintingGoesOn) {
  run.printer.out_of_paper_at = 4;
  run.Run("1 F6");
  EXPECT_TRUE(run.Shows("PRINTER IS OUT OF PAPER - ERROR CODE: 27  Push any key..."));

  CavelHarness going_on{files};
  going_on.printer.out_of_paper_at = 4;
  going_on.Run("1 F6 x");
  // The report has 55 lines and loses the fourth, which leaves 54.
  EXPECT_EQ(going_on.printer.lines.size(), 54u);  // the line that ran out is not printed again
  EXPECT_TRUE(going_on.Shows("< INSURANCE PLANNING >"));
}

TEST_F(CavelFailures, AMissingKardoReturnsToTheScreenOfOrigin) {
  run.hand_over.missing = {"KARDO"};
  run.Run("F10");
  EXPECT_TRUE(run.Shows("FILE OR PROGRAM NOT FOUND - ERROR CODE: 53  Push any key..."));
  EXPECT_EQ(run.Run("F10 x"), RunState::kWaitingForKey);
  EXPECT_TRUE(run.Shows("Select one: "));
  run.Run("1 F10 x");
  EXPECT_TRUE(run.Shows("< INSURANCE PLANNING >"));
  run.Run("2 F1 Down F10 x");
  EXPECT_EQ(run.Text(25, 3, 11), " F1 - Save ");
  // Down moved the cell from row 5 to row 6, and the failed hand-over must not reset it.
  EXPECT_EQ(run.CurrentCell(), (cavel::CellCursor{6, 5}));
}

TEST_F(CavelFailures, FilesThatCannotBeOpenedSendTheUserBackToKardo) {
  files.FailOpening("", console::error_code::kPermissionDenied, testing_support::FaultFileSystem::kEvery);
  EXPECT_EQ(run.Run("x"), RunState::kHandedOver);
  EXPECT_EQ(run.hand_over.started, std::vector<std::string>{"KARDO"});

  // With KARDO missing as well there is no program to go back to, so the run has to end instead of
  // waiting for more keys.
  CavelHarness nowhere{files};
  nowhere.hand_over.missing = {"KARDO"};
  EXPECT_EQ(nowhere.Run("x x"), RunState::kEnded);
}

}  // namespace
}  // namespace cavel_testing
