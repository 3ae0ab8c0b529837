// The contents spreadsheet read back with openpyxl (python3-openpyxl): one
// row per entry with the insurer's columns, amounts as numbers in a
// currency format, the header frozen and filtered, a totals row whose
// formula's value is the search's TOTAL VALUE, the amounts that do not
// read whole marked, the claim details on a sheet of their own; and a disk
// that fills while it is written.
#include <gtest/gtest.h>

#include <fstream>

#include "claim_test_support.h"
#include "claim/claim_data.h"
#include "claim/spreadsheet.h"

namespace {

using namespace report_test;
using namespace claim_test;
using claim::DetailField;

// Fixed because the ages in years are counted up to this day; another date would change the
// expected figures below.
constexpr console::DateTime kDate{2026, 12, 21, 9, 30, 0};

// Prints what the test compares, one line each: every cell of the first
// sheet as row|column|value|number format, the frozen cell, the filter's
// range, the comments, then the second sheet's cells, then the first
// sheet's values as last calculated.
constexpr const char* kReader = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print("SHEETS|" + "|".join(book.sheetnames))
print("FROZEN|" + str(sheet.freeze_panes))
print("FILTER|" + str(sheet.auto_filter.ref))
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is not None:
            print("CELL|%s|%r|%s" % (cell.coordinate, cell.value, cell.number_format))
        if cell.comment is not None:
            print("COMMENT|%s|%s" % (cell.coordinate, cell.comment.text))
for row in book.worksheets[1].iter_rows():
    print("DETAILS|" + "|".join("" if c.value is None else str(c.value) for c in row))
values = openpyxl.load_workbook(sys.argv[1], data_only=True).worksheets[0]
for row in values.iter_rows():
    for cell in row:
        if cell.data_type == "n" and cell.value is not None:
            print("VALUE|%s|%r" % (cell.coordinate, cell.value))
)";

// The script's output, line by line. Has compares whole lines, so a cell matches only when its
// place, value, type and number format are all right.
struct Workbook {
  std::vector<std::string> lines;
  bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
};

Workbook ReadBack(const std::string& python, const std::string& xlsx, const std::string& scratch) {
  const std::string script = scratch + "/read_xlsx.py";
  // The stream is a temporary, closed and flushed at the end of this statement; Python would
  // otherwise be started on a script not yet fully written.
  std::ofstream(script) << kReader;
  Workbook book;
  std::istringstream out(Output(python + " " + Quoted(script) + " " + Quoted(xlsx)));
  for (std::string line; std::getline(out, line);) book.lines.push_back(line);
  return book;
}

std::string WriteWorkbook(KardoHarness& h, const claim::ClaimDetails& details = {},
                          const claim::ReportPart& part = {}) {
  const auto data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"), part);
  console::PosixOutputFiles outputs;
  const std::string path = (h.dir / "CLAIM.XLSX").string();
  // The writer returns the number of entries it wrote, and each workbook made through this helper
  // is checked for that as well.
  EXPECT_EQ(claim::WriteClaimSpreadsheet(data, details, kDate, outputs, path), data.entries.size());
  return path;
}

TEST(ClaimSpreadsheet, OneRowPerEntryWithNumbersTotalsAndTheDetails) {
  const std::string python = PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  KardoHarness h;
  std::vector<Item> items = Twelve();
  Attach(h, 2, "front.jpg", Photo(40, 30));
  // Just the eight signature bytes of a PNG. It still counts as a photo, so entry 2 has two photos
  // in column N while its PDF receipt is not counted.
  Attach(h, 2, "back.png", std::string("\x89PNG\r\n\x1A\n", 8));
  Attach(h, 2, "receipt.pdf", Receipt("R", 1));
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), items);
  claim::ClaimDetails details;
  details[DetailField::kHolder] = "Ann Smith";
  details[DetailField::kPolicy] = "HO-3 998877";
  const Workbook book = ReadBack(python, WriteWorkbook(h, details), h.dir.str());

  EXPECT_TRUE(book.Has("SHEETS|Contents|Claim details"));
  EXPECT_TRUE(book.Has("FROZEN|A2"));
  // The heading row and eleven entries (twelve less the deleted one) end at row 12; the totals in
  // row 13 stay outside the filter, so filtering does not hide them.
  EXPECT_TRUE(book.Has("FILTER|A1:P12")) << "the header and the eleven entries";
  for (const char* heading :
       {"A1|'Entry'", "B1|'Room'", "C1|'Item'", "D1|'Brand / model'", "E1|'Serial number'", "F1|'ID mark'",
        "G1|'Owner'", "H1|'Type'", "I1|'Purchase date'", "J1|'Age (years)'", "K1|'Where bought'",
        "L1|'Original cost'", "M1|'Replacement value'", "N1|'Photos'", "O1|'Notes'", "P1|'Remark'"}) {
    // The script prints values with %r, so text comes in quotes and numbers without; that is how
    // these checks tell a typed text from an amount.
    EXPECT_TRUE(book.Has(std::string("CELL|") + heading + "|General")) << heading;
  }
  // Rows room by room as the PDF lists them, by description inside a room:
  // BEDROOM, KITCHEN, Living Room, then the entry without a room.
  const std::vector<std::string> entries = {"3", "6", "11", "7", "10", "8", "5", "9", "1", "2", "12"};
  // Index i stands in row i + 2, below the heading. Column A keeps the entry's number in the
  // catalog, so the deleted 4 is missing and nothing is renumbered: entry 2, at index 9, is in row
  // 11.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_TRUE(book.Has("CELL|A" + std::to_string(i + 2) + "|" + entries[i] + "|General")) << entries[i];
  }
  // Entry 2, the television, in row 11.
  for (const char* cell : {"B11|'LIVING ROOM'|General", "C11|'TELEVISION'|General", "D11|'MODEL 2'|General",
                           "E11|'SN-4471-AB-992'|General", "G11|'ANN'|General", "I11|'03-15-19'|General",
                           "J11|7|General", "K11|'BEST BUY'|General", "L11|100|$#,##0.00", "M11|1|$#,##0.00",
                           "N11|2|General"}) {
    EXPECT_TRUE(book.Has(std::string("CELL|") + cell)) << cell;
  }
  // Long or joined texts are checked by their beginning or a part; |= keeps a hit once a line has
  // matched, whichever line that is.
  bool notes = false, remark = false, comment = false;
  for (const std::string& line : book.lines) {
    notes |= line.rfind("CELL|O11|'NOTE: wall mount; ", 0) == 0 && line.find("receipt in box 1") != std::string::npos;
    remark |= line == "CELL|P11|'\u2020 VALUE typed as \u201C1,500\u201D, read as $1.00'|General";
    comment |= line.rfind("COMMENT|M11|\u2020 VALUE typed as \u201C1,500\u201D", 0) == 0;
  }
  EXPECT_TRUE(notes);
  EXPECT_TRUE(remark);
  EXPECT_TRUE(comment);
  // Row 3 is entry 6, whose cost was typed "$99". It reads as 0, and the cell must hold that
  // number, not the text.
  EXPECT_TRUE(book.Has("CELL|L3|'$99'|General") == false) << "an amount is a number, never the text typed";
  EXPECT_TRUE(book.Has("CELL|L3|0|$#,##0.00"));

  // The totals row: formulas, their values as calculated the search's
  // TOTAL VALUE.
  EXPECT_TRUE(book.Has("CELL|C13|'Total'|General"));
  // The sum covers rows 2 to 12, the entries alone, and leaves out the heading and the totals row
  // itself.
  EXPECT_TRUE(book.Has("CELL|L13|'=SUM(L2:L12)'|$#,##0.00"));
  EXPECT_TRUE(book.Has("CELL|M13|'=SUM(M2:M12)'|$#,##0.00"));
  EXPECT_TRUE(book.Has("CELL|N13|'=SUM(N2:N12)'|General"));
  std::string total = SearchTotal(h);  // "$5,701.00"
  // std::stod stops at a comma, so the commas go first, and substr(1) drops the dollar sign:
  // "$1,200.00" becomes 1200.
  total.erase(std::remove(total.begin(), total.end(), ','), total.end());
  const double expected = std::stod(total.substr(1));
  // Starts at -1 so that a workbook without a stored value for M13 fails instead of passing for a
  // zero. The prefix "VALUE|M13|" is 10 characters long, hence substr(10).
  double cached = -1;
  for (const std::string& line : book.lines) {
    if (line.rfind("VALUE|M13|", 0) == 0) cached = std::stod(line.substr(10));
  }
  EXPECT_DOUBLE_EQ(cached, expected);
  // Only entry 2 has attachments, so its two photos are the whole sum.
  EXPECT_TRUE(book.Has("VALUE|N13|2"));

  EXPECT_TRUE(book.Has("DETAILS|Policyholder|Ann Smith"));
  EXPECT_TRUE(book.Has("DETAILS|Policy number|HO-3 998877"));
  // A detail that was not filled in keeps its row, with an empty value beside the label.
  EXPECT_TRUE(book.Has("DETAILS|Phone|"));
  EXPECT_TRUE(book.Has("DETAILS|Part reported|every saved entry"));
  EXPECT_TRUE(book.Has("DETAILS|Entries|11"));
}

TEST(ClaimSpreadsheet, APartHasOnlyItsRowsAndAnEmptyPartStillItsTotals) {
  const std::string python = PythonWithOpenpyxl();
  if (python.empty()) GTEST_SKIP() << "python3-openpyxl is not installed";
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  // The room is matched without regard to case: "kitchen" finds KITCHEN and Kitchen, entries 7, 8,
  // 10 and 11. They fill rows 2 to 5 and the totals move up to row 6.
  Workbook book = ReadBack(python, WriteWorkbook(h, {}, claim::PartOf("kitchen", std::nullopt)), h.dir.str());
  EXPECT_TRUE(book.Has("FILTER|A1:P5"));
  EXPECT_TRUE(book.Has("CELL|M6|'=SUM(M2:M5)'|$#,##0.00"));
  EXPECT_TRUE(book.Has("DETAILS|Part reported|the entries whose ROOM is \u201Ckitchen\u201D"));
  book = ReadBack(python, WriteWorkbook(h, {}, claim::PartOf("GARAGE", std::nullopt)), h.dir.str());
  // With no entries the totals follow the heading directly in row 2, and the amount is a plain 0,
  // since a sum over the rows above would have no rows to cover.
  EXPECT_TRUE(book.Has("CELL|C2|'Total'|General"));
  EXPECT_TRUE(book.Has("CELL|M2|0|$#,##0.00"));
}

TEST(ClaimSpreadsheet, AgeInYearsFromThePurchaseDateWhereItReadsAsADate) {
  // An empty optional means no age, which is not the same as 0. "12-22-25" is a day short of a
  // year and gives 0; "12-21-25" gives 1. A two-digit year that would lie ahead belongs to the
  // century before, so "12-25-27" is 1927 and gives 98, whereas "2027" in full gives none.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"03-15-19", 7},    {"12-22-25", 0},  {"12-21-25", 1},  {"01-02-90", 36}, {"1/2/1990", 36},
      {"1998", 28},       {"03-2019", 7},   {"2019-03", 7},   {"2019-03-15", 7}, {" 06-01-87 ", 39},
      {"13-01-90", {}},   {"SUMMER", {}},   {"", {}},         {"12-25-27", 98}, {"2027", {}},   {"1-2-3-4", {}},
      {"03/15/19", 7},    {"03.15.19", 7},  {"199", {}},
  };
  for (const auto& [typed, age] : cases) {
    EXPECT_EQ(claim::AgeInYears(typed, kDate), age) << typed;
  }
}

// Needs no Python, as no workbook is read back; it runs wherever the other tests here are skipped.
TEST(ClaimSpreadsheet, ADiskThatFillsLeavesNothingUnderTheName) {
  KardoHarness h;
  WriteCatalogWithCaptions(h, catalog::StoredLevel(catalog::Level::kComplete), Twelve());
  const auto data = claim::ReadClaimData(h.files, catalog::DeriveCatalogNames("KARDO.DAT"));
  h.dir.Write("OLD.XLSX", "last year's");
  // Listed with the old workbook already in place, so the same list afterwards means that nothing
  // was added or removed.
  const std::vector<std::string> before = FilesIn(h.dir.path());
  FullDiskOutputs full(2000);
  EXPECT_THROW(claim::WriteClaimSpreadsheet(data, {}, kDate, full, (h.dir / "OLD.XLSX").string()),
               console::DeviceError);
  EXPECT_EQ(h.dir.Read("OLD.XLSX"), "last year's");
  EXPECT_EQ(FilesIn(h.dir.path()), before) << "no temporary file is left";
}

}  // namespace
