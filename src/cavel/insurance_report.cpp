/*
 * Turns the worksheet state into a page of text lines and hands it to the printer. InsuranceReport
 * passes the state to InsuranceReportLines, which only reads it and appends lines from top to
 * bottom, with AddChildLines supplying the three that grow sideways with the number of children.
 * Both totals are printed as the state holds them, not worked out here, so they are only as
 * current as the last calculation stored there. The number of lines is the same for every input.
 */
#include "cavel/insurance_report.h"

#include "cavel/printing.h"
#include "cavel/screens.h"
#include "console/templates.h"

namespace cavel {
namespace {

std::string Stars(int count) { return std::string(static_cast<std::size_t>(count), '*'); }

void AddEmpty(std::vector<std::string>& lines, int count) { lines.insert(lines.end(), static_cast<std::size_t>(count), ""); }

// The child lines: a label ending in column 14, then one 5-column cell per
// child counted, so that child i stands in column 14 + 5i on all three.
void AddChildLines(std::vector<std::string>& lines, const WorksheetState& w) {
  // The rounded count is capped because it indexes child_age and child_college below, whose
  // entries are used from 1. A count of zero or less skips the loop and leaves the three labels
  // standing alone.
  int count = NearestWhole(w.child_count);
  if (count > kMaxChildren) count = kMaxChildren;
  std::string numbers = "      " + std::string("  CHILD:");
  std::string ages = "      " + std::string("    AGE:");
  std::string answers = "      " + std::string("COLLEGE:  ");
  for (int i = 1; i <= count; ++i) {
    const auto child = static_cast<std::size_t>(i);
    numbers += console::FormatTemplate("   ##", i);
    ages += console::FormatTemplate("   ##", w.child_age[child]);
    // This label is 16 wide, not 14, and the cell opens with two blanks, so the first child's
    // letter falls in column 19, under the last digit of its number and age. Any answer other than
    // exactly "Y" prints as "N".
    answers += console::FormatTemplate("  \\\\ ", w.child_college[child] == "Y" ? "Y" : "N");
  }
  lines.push_back(numbers);
  lines.push_back(ages);
  lines.push_back(answers);
}

}  // namespace

std::vector<std::string> InsuranceReportLines(const WorksheetState& w) {
  using console::FormatTemplate;
  std::vector<std::string> lines;
  lines.push_back(std::string(27, ' ') + "LIFE INSURANCE PLANNING");
  AddEmpty(lines, 2);
  lines.push_back(Stars(78));
  AddEmpty(lines, 1);
  lines.push_back("    " + FormatTemplate("CURRENT BEFORE TAX YEARLY INCOME: $######.##", w.income));
  lines.push_back(Stars(78));
  // The stars around a heading bring its line to the 78 columns of the plain rules: 24 + 30 + 24
  // here, 32 + 13 + 33 and 30 + 17 + 31 further down. A reworded heading needs new counts.
  lines.push_back(Stars(24) + " CHILDREN'S COLLEGE EDUCATION " + Stars(24));
  AddEmpty(lines, 1);
  AddChildLines(lines, w);
  AddEmpty(lines, 1);
  lines.push_back("    " + FormatTemplate("TOTAL COLLEGE COSTS: $######.##", w.total_college));
  lines.push_back(Stars(78));
  lines.push_back(Stars(32) + " LIABILITIES " + Stars(33));
  AddEmpty(lines, 2);
  lines.push_back(FormatTemplate("           MORTGAGE/RENT: $######.##   (MONTHLY)", w.mortgage_rent));
  lines.push_back(FormatTemplate("            CAR PAYMENTS: $######.##   (MONTHLY)", w.car_payments));
  lines.push_back(FormatTemplate("  OTHER MONTHLY PAYMENTS: $######.##", w.other_monthly));
  lines.push_back(FormatTemplate("      LUMP SUM LIABILITY: $######.##", w.lump_sum));
  lines.push_back(FormatTemplate("          FINAL EXPENSES: $######.##", w.final_expenses));
  lines.push_back(Stars(78));
  lines.push_back(Stars(30) + " INCOME / ASSETS " + Stars(31));
  AddEmpty(lines, 3);
  lines.push_back(FormatTemplate("   SOCIAL SECURITY: $######.##  (MONTHLY)", w.social_security));
  lines.push_back(FormatTemplate("     FAMILY ASSETS: $######.##", w.family_assets));
  lines.push_back(FormatTemplate("      OTHER ASSETS: $######.##", w.other_assets));
  lines.push_back(Stars(78));
  lines.push_back(Stars(78));
  AddEmpty(lines, 1);
  lines.push_back(FormatTemplate("    TOTAL LIFE INSURANCE NEEDED: $#######.##", w.total_needed));
  // 35 lines stand above, and these 20 blanks fill the page to 55. A line added or removed above
  // has to be balanced here.
  AddEmpty(lines, 20);
  return lines;
}

Step InsuranceReport(Cavel& cavel) {
  PrintWithNotice(cavel, "PRINTING LIFE INSURANCE REPORT", "BE SURE YOUR PRINTER IS ON",
                  InsuranceReportLines(cavel.state.worksheet));
  return Step::kWorksheet;
}

}  // namespace cavel
