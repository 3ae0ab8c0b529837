/*
 * Tests the printed insurance report, first as lines built straight from a worksheet state, then
 * through the program with F6 or P and a capturing printer. The direct tests fix the text, widths
 * and columns of the 55 lines. The program tests check which results get printed, what the screen
 * shows meanwhile and what the worksheet keeps afterwards.
 */
#include "cavel/insurance_report.h"

#include <gtest/gtest.h>

#include "cavel_harness.h"

namespace cavel_testing {
namespace {

// Headings fill the same 78 columns: the college one is 24 + 30 + 24. Where the stars cannot be
// split evenly, the right side gets the extra one, as in 32 + 13 + 33.
const std::string kRule(78, '*');

TEST(InsuranceReport, PrintsTheWorksheetLineByLine) {
  cavel::WorksheetState w;
  w.income = 48000;
  w.mortgage_rent = 800;
  w.car_payments = 300;
  w.other_monthly = 200;
  w.lump_sum = 10000;
  w.social_security = 600;
  w.family_assets = 20000;
  w.other_assets = 5000;
  // Both totals are set by hand, and no child is counted, yet the college total is expected in
  // print: the report takes stored results and calculates nothing.
  w.total_college = 72169.86f;
  w.total_needed = 316530.62;
  const std::vector<std::string> lines = cavel::InsuranceReportLines(w);
  ASSERT_EQ(lines.size(), 55u);
  EXPECT_EQ(lines[0], std::string(27, ' ') + "LIFE INSURANCE PLANNING");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[3], kRule);
  // The income line stands on its own, the rule after it on the next line.
  EXPECT_EQ(lines[5], "    CURRENT BEFORE TAX YEARLY INCOME: $ 48000.00");
  EXPECT_EQ(lines[6], kRule);
  EXPECT_EQ(lines[7], std::string(24, '*') + " CHILDREN'S COLLEGE EDUCATION " + std::string(24, '*'));
  // No children counted: the labels alone.
  EXPECT_EQ(lines[9], "        CHILD:");
  EXPECT_EQ(lines[10], "          AGE:");
  // Two blanks end this line even without children; with children they follow the last answer.
  EXPECT_EQ(lines[11], "      COLLEGE:  ");
  EXPECT_EQ(lines[13], "    TOTAL COLLEGE COSTS: $ 72169.86");
  EXPECT_EQ(lines[15], std::string(32, '*') + " LIABILITIES " + std::string(33, '*'));
  EXPECT_EQ(lines[18], "           MORTGAGE/RENT: $   800.00   (MONTHLY)");
  EXPECT_EQ(lines[19], "            CAR PAYMENTS: $   300.00   (MONTHLY)");
  EXPECT_EQ(lines[20], "  OTHER MONTHLY PAYMENTS: $   200.00");
  EXPECT_EQ(lines[21], "      LUMP SUM LIABILITY: $ 10000.00");
  // Not set above, so this is the start-up value of a new WorksheetState.
  EXPECT_EQ(lines[22], "          FINAL EXPENSES: $ 15000.00");
  EXPECT_EQ(lines[24], std::string(30, '*') + " INCOME / ASSETS " + std::string(31, '*'));
  EXPECT_EQ(lines[28], "   SOCIAL SECURITY: $   600.00  (MONTHLY)");
  EXPECT_EQ(lines[29], "     FAMILY ASSETS: $ 20000.00");
  EXPECT_EQ(lines[30], "      OTHER ASSETS: $  5000.00");
  EXPECT_EQ(lines[31], kRule);
  EXPECT_EQ(lines[32], kRule);
  EXPECT_EQ(lines[34], "    TOTAL LIFE INSURANCE NEEDED: $ 316530.62");
  for (std::size_t i = 35; i < 55; ++i) EXPECT_EQ(lines[i], "") << "line " << i + 1;
  // Indices count from 0, while the failure message gives the line number from 1.
  for (std::size_t i : {1u, 2u, 4u, 8u, 12u, 16u, 17u, 25u, 26u, 27u, 33u}) EXPECT_EQ(lines[i], "") << "line " << i + 1;
  for (std::size_t i : {3u, 7u, 14u, 15u, 23u, 24u}) EXPECT_EQ(lines[i].size(), 78u) << "line " << i + 1;
}

TEST(InsuranceReport, ChildrenStandInTheSameColumnsOnTheirThreeLines) {
  // The child arrays are used from index 1, so that index and printed child number agree.
  cavel::WorksheetState w;
  w.child_count = 3;
  w.child_age[1] = 5;
  w.child_age[2] = 10;
  w.child_age[3] = 19;
  w.child_college[1] = "Y";
  w.child_college[2] = "Y";
  w.child_college[3] = "";  // an empty answer prints as "N"
  w.child_college[4] = "Y";  // above the count: not printed
  const std::vector<std::string> lines = cavel::InsuranceReportLines(w);
  const std::string& numbers = lines[9];
  const std::string& ages = lines[10];
  const std::string& answers = lines[11];
  for (int i = 1; i <= 3; ++i) {
    // Columns count from 1, hence the col - 1 below. Each child takes five columns after the 14 of
    // the label.
    const std::size_t col = static_cast<std::size_t>(14 + 5 * i);  // 19, 24, 29
    EXPECT_EQ(numbers[col - 1], '0' + i);
    EXPECT_EQ(answers[col - 1], i == 3 ? 'N' : 'Y');
  }
  EXPECT_EQ(numbers, "        CHILD:    1    2    3");
  // Ages are right-aligned, so the last digit of 10 stands in column 24, under the 2 of child 2.
  EXPECT_EQ(ages, "          AGE:    5   10   19");
  EXPECT_EQ(answers, "      COLLEGE:    Y    Y    N  ");
}

TEST(InsuranceReport, F6PrintsTheLastResultsAndDrawsTheWorksheetAgain) {
  CavelHarness run;
  run.Run("1 F6");
  ASSERT_EQ(run.printer.jobs, 1);
  ASSERT_EQ(run.printer.lines.size(), 55u);
  EXPECT_EQ(run.printer.lines[13], "    TOTAL COLLEGE COSTS: $     0.00");
  EXPECT_EQ(run.printer.lines[22], "          FINAL EXPENSES: $ 15000.00");
  // Calculating on the start-up values would give 15000, the final expenses; 0.00 shows that F6
  // prints the last results without working them out first. This amount is one column wider than
  // the college total, with six blanks before 0.00 instead of five.
  EXPECT_EQ(run.printer.lines[34], "    TOTAL LIFE INSURANCE NEEDED: $      0.00");
  EXPECT_TRUE(run.Shows("< INSURANCE PLANNING >"));

  // "P" acts as F6; the worksheet comes back on child 1 and the income field.
  run.Run("1 Down 2 Enter 4 Enter Y P");
  // The printer keeps the lines of both reports, 55 + 55, so the second one starts at index 55.
  ASSERT_EQ(run.printer.lines.size(), 110u);
  EXPECT_EQ(run.printer.lines[55 + 9], "        CHILD:    1    2");
  EXPECT_EQ(run.Text(7, 29, 2), " 1");
  EXPECT_EQ(run.FieldUnderCursor(), (cavel::FieldCursor{3, 35}));
  EXPECT_EQ(run.printer.lines[55 + 11], "      COLLEGE:    N    Y  ");
  // The redrawn worksheet shows child 1, so child 2 has to be selected again before the answer can
  // be read.
  run.Press("Down 2 Enter");
  EXPECT_EQ(run.Text(11, 29, 1), "Y") << "child 2's answer is kept";
}

TEST(InsuranceReport, ShowsWhatItIsDoingWhilePrinting) {
  CavelHarness run;
  run.printer.fault_at = 1;
  run.Run("1 F6");  // the failure message waits for a key over the printing notice
  EXPECT_EQ(run.Text(10, 20, 30), "PRINTING LIFE INSURANCE REPORT");
  EXPECT_EQ(run.Text(12, 20, 26), "BE SURE YOUR PRINTER IS ON");
}

}  // namespace
}  // namespace cavel_testing
