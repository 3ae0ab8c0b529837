// The lines of the search reports: criteria headers, the full printer and
// report-file formats, the one-line format, the page-break rule, the total
// line and the zone step they are built with.
#include "kardo/search/report_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/concat.h"

namespace {

using catalog::Labels;
using kardo::ReportLines;
using kardo::RowTextArray;
using kardo::SearchCriteriaArray;

std::string Pad(const std::string& text, std::size_t width) {
  std::string padded = text.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

ReportLines Concat(std::initializer_list<ReportLines> parts) {
  ReportLines all;
  for (const ReportLines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Labels DefaultLabels() {
  Labels labels;
  for (int k = 1; k <= catalog::kLabelCount; ++k) {
    labels[static_cast<std::size_t>(k)] = catalog::LabelSlotOf(k).default_text;
  }
  return labels;
}

SearchCriteriaArray Criteria(const std::vector<std::pair<int, std::string>>& typed) {
  SearchCriteriaArray criteria;
  for (const auto& [k, text] : typed) {
    criteria[static_cast<std::size_t>(k)].text = text;
    criteria[static_cast<std::size_t>(k)].active = !text.empty() && text[0] != ' ';
  }
  return criteria;
}

// A lamp as ShowEntry leaves it in RowText: every text at its field width.
// NOTE holds a byte of the upper half of code page 437 (the pound sign).
RowTextArray LampRowText() {
  RowTextArray t;
  t[4] = Pad("BRASS FLOOR LAMP", 40);
  t[6] = Pad("FL-200", 40);
  t[8] = Pad("ENGRAVED J.S. ON BASE", 40);
  t[10] = Pad("SN-0042-77", 20);
  t[12] = Pad("GIFT FROM AUNT MAE", 25);
  t[14] = Pad("125.50", 8);
  t[1] = Pad("JOHN & MARY", 40);
  t[3] = Pad("LIVING ROOM", 40);
  t[5] = Pad("3-WAY SWITCH", 40);
  t[7] = Pad("LIGHTING", 10);
  t[9] = Pad("03-15-89", 8);
  t[11] = "04-02-1990  18:22:05";
  t[13] = Pad("RECEIPT IN DESK DRAWER", 60);
  t[15] = Pad("SHADE REPLACED 1990", 60);
  t[17] = Pad("", 60);
  t[19] = Pad("HOME LIGHTING CENTER", 35);
  t[21] = Pad("1200 MAIN ST.", 35);
  t[23] = Pad("SPRINGFIELD, IL", 30);
  t[25] = Pad("89.95", 6);
  t[27] = Pad("PAID \x9C", 14);
  t[29] = Pad("LR", 4);
  return t;
}

const std::string kSeparator(79, '-');

// ---------------------------------------------------------------- headers

SearchCriteriaArray SampleCriteria() {
  return Criteria({{1, "LAMP"},
                   {2, " X"},
                   {4, "SN"},
                   {5, "GIFT"},
                   {6, "1,500"},
                   {7, "JOHN"},
                   {8, "DEN"},
                   {11, "03-"},
                   {14, "RECEIPT"},
                   {16, "SEARS"},
                   {19, "89"},
                   {21, "LR"}});
}

const ReportLines kPrinterHeaderBasic = {
    "LISTING OF ITEMS THAT MATCH THE FOLLOWING:",
    "",
    "     DESCRIPTION: LAMP",
    "          MODEL#:  X",
    "         ID MARK: ",
    "   SERIAL NUMBER: SN",
    "            NOTE: GIFT",
    "           VALUE: 1,500",
};
const ReportLines kHeaderSecondFile = {
    "        OWNER(s): JOHN", "        LOCATION: DEN",     "           OTHER: ",
    "            TYPE: ",     "   PURCHASE DATE: 03-",     "    LAST UPDATED: ",
    "        NOTE  -1: ",     "        NOTE  -2: RECEIPT", "        NOTE  -3: ",
};
const ReportLines kPrinterHeaderThirdFile = {
    "  PURCHASED FROM: SEARS", "         ADDRESS: ", "      CITY/STATE: ",
    " ORIGINAL COST $: 89",    "            NOTE: ", "        LOCATION: LR",
};
const ReportLines kHeaderEnd = {"", "", "", ""};

TEST(ReportHeader, PrinterHeaderAtEachLevel) {
  struct Case {
    int level;
    ReportLines lines;
    int page_line_count;
  };
  const ReportLines insurance = Concat({kPrinterHeaderBasic, kHeaderEnd});
  const ReportLines detail = Concat({kPrinterHeaderBasic, kHeaderSecondFile, kHeaderEnd});
  const ReportLines complete = Concat({kPrinterHeaderBasic, kHeaderSecondFile, kPrinterHeaderThirdFile, kHeaderEnd});
  // Levels 0, 2 and 4 print as the level below them that has files.
  for (const Case& c : {Case{0, insurance, 12}, Case{1, insurance, 12}, Case{2, insurance, 12}, Case{3, detail, 21},
                        Case{4, detail, 21}, Case{5, complete, 27}}) {
    SCOPED_TRACE(c.level);
    const kardo::PrinterHeader header = kardo::PrinterHeaderLines(c.level, DefaultLabels(), SampleCriteria());
    EXPECT_EQ(header.lines, c.lines);
    EXPECT_EQ(header.page_line_count, c.page_line_count);
  }
}

TEST(ReportHeader, FileHeaderAtEachLevel) {
  ReportLines basic = kPrinterHeaderBasic;
  basic[1] = " ";
  ReportLines third = kPrinterHeaderThirdFile;
  third[3] = "            COST: 89";
  struct Case {
    int level;
    ReportLines lines;
  };
  for (const Case& c : {Case{1, Concat({basic, kHeaderEnd})}, Case{3, Concat({basic, kHeaderSecondFile, kHeaderEnd})},
                        Case{5, Concat({basic, kHeaderSecondFile, third, kHeaderEnd})}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(kardo::FileHeaderLines(c.level, DefaultLabels(), SampleCriteria()), c.lines);
  }
}

// Criterion k stands on header line k + 2; with the usual captions every
// one of them starts in column 19, in both variants.
TEST(ReportHeader, EveryCriterionStartsInColumn19WithTheDefaultLabels) {
  SearchCriteriaArray criteria;
  for (std::size_t k = 1; k <= 21; ++k) criteria[k].text = console::Concat({"C", std::to_string(k)});
  const ReportLines printed = kardo::PrinterHeaderLines(5, DefaultLabels(), criteria).lines;
  const ReportLines written = kardo::FileHeaderLines(5, DefaultLabels(), criteria);
  for (const ReportLines* lines : {&printed, &written}) {
    ASSERT_EQ(lines->size(), 27u);
    for (std::size_t k = 1; k <= 21; ++k) {
      SCOPED_TRACE(k);
      const std::string& line = (*lines)[k + 1];
      ASSERT_EQ(line.size(), 18 + criteria[k].text.size()) << line;
      EXPECT_EQ(line.substr(18), criteria[k].text);
      EXPECT_EQ(line.substr(16, 2), ": ");
    }
  }
}

// The printer puts the captions of labels 1, 4 and 11 through templates of
// 4, 5 and 8 characters; the report file writes them as they are stored.
TEST(ReportHeader, TemplatedCaptionsAreCutOrPaddedOnlyOnThePrinter) {
  Labels labels = DefaultLabels();
  labels[1] = "KEY";
  labels[4] = "EXTRA INFO";
  labels[11] = "SHELF";
  const SearchCriteriaArray criteria = Criteria({{5, "A"}, {9, "B"}, {21, "C"}});
  const ReportLines printed = kardo::PrinterHeaderLines(5, labels, criteria).lines;
  const ReportLines written = kardo::FileHeaderLines(5, labels, criteria);
  EXPECT_EQ(printed[6], "            KEY : A");
  EXPECT_EQ(written[6], "            KEY: A");
  EXPECT_EQ(printed[10], "           EXTRA: B");
  EXPECT_EQ(written[10], "           EXTRA INFO: B");
  EXPECT_EQ(printed[22], "        SHELF   : C");
  EXPECT_EQ(written[22], "        SHELF: C");
}

// ---------------------------------------------------------------- printer entries

// Line 5 with the entry number 42 and the zone step to column 57.
std::string PrinterSerialLine(const std::string& value_part) {
  return Pad("   SERIAL #: " + Pad("SN-0042-77", 20) + "  ENTRY #:  42 ", 56) + value_part;
}

const ReportLines kPrinterEntryBasic = {
    Pad("BRASS FLOOR LAMP", 40) + " " + Pad("FL-200", 37), "",
    "    ID MARK: " + Pad("ENGRAVED J.S. ON BASE", 40),    "       NOTE: " + Pad("GIFT FROM AUNT MAE", 25),
    PrinterSerialLine("          VALUE: $125.50  "),
};
const ReportLines kPrinterEntrySecondFile = {
    "       TYPE: LIGHTING    PURCHASE DATE: 03-15-89   UPDATED:04-02-1990  18:22:05",
    "   OWNER(s): " + Pad("JOHN & MARY", 40),
    "   LOCATION: " + Pad("LIVING ROOM", 40),
    "      OTHER: " + Pad("3-WAY SWITCH", 40),
    "   NOTE  -1: " + Pad("RECEIPT IN DESK DRAWER", 60),
    "   NOTE  -2: " + Pad("SHADE REPLACED 1990", 60),
    "   NOTE  -3: " + Pad("", 60),
};
const ReportLines kPrinterEntryThirdFile = {
    "PURCH. FROM: " + Pad("HOME LIGHTING CENTER", 35),
    "             " + Pad("1200 MAIN ST.", 35),
    "             " + Pad("SPRINGFIELD, IL", 30),
    "   LOCATION: LR  ",
    "       COST: 89.95 ",
    "       NOTE: " + Pad("PAID \x9C", 14),
};

TEST(PrinterEntry, FullFormatAtEachLevel) {
  struct Case {
    int level;
    ReportLines lines;
  };
  const ReportLines insurance = Concat({kPrinterEntryBasic, {kSeparator}});
  const ReportLines detail = Concat({kPrinterEntryBasic, kPrinterEntrySecondFile, {kSeparator}});
  const ReportLines complete =
      Concat({kPrinterEntryBasic, kPrinterEntrySecondFile, kPrinterEntryThirdFile, {kSeparator}});
  for (const Case& c : {Case{0, insurance}, Case{1, insurance}, Case{2, insurance}, Case{3, detail}, Case{4, detail},
                        Case{5, complete}}) {
    SCOPED_TRACE(c.level);
    const ReportLines lines = kardo::PrinterEntryLines(c.level, DefaultLabels(), LampRowText(), 42);
    EXPECT_EQ(lines, c.lines);
    // What the page counts is what the format prints.
    EXPECT_EQ(static_cast<std::size_t>(kardo::PrinterEntryLineCount(c.level)), lines.size());
  }
  EXPECT_EQ(kardo::PrinterEntryLineCount(1), 6);
  EXPECT_EQ(kardo::PrinterEntryLineCount(3), 13);
  EXPECT_EQ(kardo::PrinterEntryLineCount(5), 19);
}

TEST(PrinterEntry, LineFiveWithAValueRunsToColumn82AndIsKeptWhole) {
  const ReportLines lines = kardo::PrinterEntryLines(1, DefaultLabels(), LampRowText(), 42);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4].size(), 82u);
  EXPECT_EQ(lines[4].find("          VALUE: $"), 56u);  // the VALUE part starts in column 57
}

// The VALUE part is printed only when the VALUE text reads as a number
// above 0; without it line 5 ends with the zone step's blanks.
TEST(PrinterEntry, ValuePartOnlyForAValueAboveZero) {
  struct Case {
    std::string value;
    bool printed;
  };
  for (const Case& c :
       {Case{"125.50", true}, Case{"  125.50", true}, Case{"1,500", true}, Case{".5", true}, Case{"", false},
        Case{"0", false}, Case{"0.00", false}, Case{"-5", false}, Case{"ABOUT 50", false}, Case{"$50", false}}) {
    SCOPED_TRACE(c.value);
    RowTextArray t = LampRowText();
    t[14] = Pad(c.value, 8);
    const std::string line = kardo::PrinterEntryLines(1, DefaultLabels(), t, 42)[4];
    EXPECT_EQ(line, PrinterSerialLine(c.printed ? "          VALUE: $" + t[14] : ""));
  }
}

// The zone step after the entry number goes to the next print zone after
// the print position: column 57 for numbers of up to 9 digits, 71 beyond.
TEST(PrinterEntry, ZoneStepFollowsTheLengthOfTheEntryNumber) {
  struct Case {
    double entry;
    std::string number;
    std::size_t value_column;
  };
  for (const Case& c : {Case{1, " 1 ", 57}, Case{1000000, " 1000000 ", 57}, Case{123456789, " 123456789 ", 57},
                        Case{1234567890123, " 1234567890123 ", 71}}) {
    SCOPED_TRACE(c.number);
    const std::string line = kardo::PrinterEntryLines(1, DefaultLabels(), LampRowText(), c.entry)[4];
    const std::string before = "   SERIAL #: " + Pad("SN-0042-77", 20) + "  ENTRY #: " + c.number;
    EXPECT_EQ(line, Pad(before, c.value_column - 1) + "          VALUE: $125.50  ");
  }
}

// A serial text longer than its field pushes the print position past the
// last zone: the zone step ends the line and the VALUE part starts the
// next one.
TEST(PrinterEntry, OverlongSerialTextMakesTheZoneStepALineEnd) {
  RowTextArray t = LampRowText();
  t[10] = std::string(45, 'S');
  const ReportLines lines = kardo::PrinterEntryLines(1, DefaultLabels(), t, 42);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[4], "   SERIAL #: " + std::string(45, 'S') + "  ENTRY #:  42 ");
  EXPECT_EQ(lines[5], "          VALUE: $125.50  ");
  EXPECT_EQ(lines[6], kSeparator);
}

// ---------------------------------------------------------------- page breaks

// Counts a printed report entry by entry as the report output does and
// returns after which entries a page was ejected.
std::vector<int> PageBreaksAfter(int level, int entries, std::vector<int>* counts = nullptr) {
  int page_line_count = kardo::PrinterHeaderLines(level, DefaultLabels(), SearchCriteriaArray{}).page_line_count;
  std::vector<int> breaks;
  for (int n = 1; n <= entries; ++n) {
    page_line_count += kardo::PrinterEntryLineCount(level);
    if (counts != nullptr) counts->push_back(page_line_count);
    if (kardo::PrinterPageFull(level, page_line_count)) {
      breaks.push_back(n);
      page_line_count = 0;
    }
  }
  return breaks;
}

TEST(PrinterPage, TenMatchesAtInsuranceLevelFillTheFirstPageWithEight) {
  std::vector<int> counts;
  EXPECT_EQ(PageBreaksAfter(1, 10, &counts), std::vector<int>{8});
  EXPECT_EQ(counts[6], 54);  // after the 7th entry: no break
  EXPECT_EQ(counts[7], 60);  // after the 8th: the page is ejected
  EXPECT_EQ(counts[9], 12);  // entries 9 and 10 on the second page
}

TEST(PrinterPage, BreaksAfterTheEntryThatFillsThePage) {
  struct Case {
    int level;
    int entries;
    std::vector<int> breaks;
  };
  // DETAIL: a 21-line header and 13 lines an entry (34, 47, 60), then
  // 4 entries a page (52). COMPLETE: 27 and 19 (46, 65), then 3 (57).
  for (const Case& c : {Case{1, 30, {8, 18, 28}}, Case{3, 12, {3, 7, 11}}, Case{5, 9, {2, 5, 8}}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(PageBreaksAfter(c.level, c.entries), c.breaks);
  }
}

TEST(PrinterPage, ThresholdsByLevel) {
  struct Case {
    int level;
    int count;
    bool full;
  };
  for (const Case& c : {Case{1, 55, false}, Case{1, 56, true}, Case{2, 55, false}, Case{2, 56, true},
                        Case{3, 50, false}, Case{3, 51, true}, Case{4, 50, false}, Case{4, 51, true},
                        Case{5, 48, false}, Case{5, 49, true}, Case{0, 56, true}}) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " count " << c.count);
    EXPECT_EQ(kardo::PrinterPageFull(c.level, c.count), c.full);
  }
  EXPECT_FALSE(kardo::OneLinePageFull(55));
  EXPECT_TRUE(kardo::OneLinePageFull(56));
}

// ---------------------------------------------------------------- report-file entries

std::string FileSerialLine(const std::string& number, std::size_t value_column, const std::string& value) {
  return Pad("   SERIAL #: " + Pad("SN-0042-77", 20) + "    ENTRY NUMBER: " + number, value_column - 1) +
         "    VALUE: $" + value;
}

const ReportLines kFileEntryBasic = {
    Pad("BRASS FLOOR LAMP", 38) + " - " + Pad("FL-200", 37),
    " ",
    "    ID MARK: " + Pad("ENGRAVED J.S. ON BASE", 40) + std::string(16, ' '),
    "       NOTE: " + Pad("GIFT FROM AUNT MAE", 25),
    FileSerialLine(" 42 ", 57, "125.50  "),
};
const ReportLines kFileEntrySecondFile = {
    "       TYPE: LIGHTING   PURCHASE DATE: 03-15-89  UPDATED: 04-02-1990  18:22:05",
    "   OWNER(s): " + Pad("JOHN & MARY", 40),
    "   LOCATION: " + Pad("LIVING ROOM", 40),
    "      OTHER: " + Pad("3-WAY SWITCH", 40),
    "   NOTE  -1: " + Pad("RECEIPT IN DESK DRAWER", 60) + "          NOTE  -2: " + Pad("SHADE REPLACED 1990", 60),
    "   NOTE  -3: " + Pad("", 60),
};
// The third file's lines differ from the printer's only in the first caption.
ReportLines FileEntryThirdFile() {
  ReportLines lines = kPrinterEntryThirdFile;
  lines[0] = "  PUR. FROM: " + Pad("HOME LIGHTING CENTER", 35);
  return lines;
}

TEST(FileEntry, FullFormatAtEachLevel) {
  struct Case {
    int level;
    ReportLines lines;
  };
  const ReportLines insurance = Concat({kFileEntryBasic, {kSeparator}});
  const ReportLines detail = Concat({kFileEntryBasic, kFileEntrySecondFile, {kSeparator}});
  const ReportLines complete = Concat({kFileEntryBasic, kFileEntrySecondFile, FileEntryThirdFile(), {kSeparator}});
  for (const Case& c : {Case{1, insurance}, Case{2, insurance}, Case{3, detail}, Case{4, detail}, Case{5, complete}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(kardo::FileEntryLines(c.level, DefaultLabels(), LampRowText(), 42), c.lines);
  }
}

// The report file writes the VALUE part whatever the VALUE holds; its zone
// step goes to column 57 for entries below 100 and to 71 from 100 on (the
// number then ends in column 56, and the next zone after column 57 is 71).
TEST(FileEntry, ValuePartAlwaysWrittenAfterTheZoneStep) {
  struct Case {
    double entry;
    std::string number;
    std::string value;
    std::size_t value_column;
  };
  for (const Case& c : {Case{9, " 9 ", "125.50", 57}, Case{99, " 99 ", "", 57}, Case{100, " 100 ", "0", 71},
                        Case{5000, " 5000 ", "ABOUT 50", 71}}) {
    SCOPED_TRACE(c.number);
    RowTextArray t = LampRowText();
    t[14] = Pad(c.value, 8);
    EXPECT_EQ(kardo::FileEntryLines(1, DefaultLabels(), t, c.entry)[4],
              FileSerialLine(c.number, c.value_column, Pad(c.value, 8)));
  }
}

// ---------------------------------------------------------------- one line, total

TEST(OneLine, First37OfDescriptionAndModel) {
  RowTextArray t = LampRowText();
  t[4] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd";
  t[6] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZwxyz";
  ASSERT_EQ(t[4].size(), 40u);
  ASSERT_EQ(t[6].size(), 40u);
  EXPECT_EQ(kardo::OneLineEntry(t), "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789a - 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZw");
  EXPECT_EQ(kardo::OneLineEntry(LampRowText()), Pad("BRASS FLOOR LAMP", 37) + " - " + Pad("FL-200", 37));
}

TEST(TotalLine, TheRunningTotalInItsTemplate) {
  struct Case {
    double total;
    std::string line;
  };
  for (const Case& c : {Case{1234.5, "TOTAL VALUE: $   1,234.50"}, Case{0, "TOTAL VALUE: $       0.00"},
                        Case{125.5, "TOTAL VALUE: $     125.50"}, Case{999999.994, "TOTAL VALUE: $ 999,999.99"}}) {
    EXPECT_EQ(kardo::TotalLine(c.total), c.line);
  }
}

// ---------------------------------------------------------------- zone step

TEST(ZoneStep, ToTheNextPrintZoneOrALineEnd) {
  struct Case {
    std::size_t length;      // characters on the line before the step
    std::size_t new_length;  // after it; 0 when the step ends the line
  };
  for (const Case& c : {Case{0, 14}, Case{1, 14}, Case{13, 14}, Case{14, 28}, Case{42, 56}, Case{55, 56}, Case{56, 70},
                        Case{69, 70}, Case{70, 0}, Case{79, 0}, Case{85, 0}}) {
    SCOPED_TRACE(c.length);
    ReportLines lines = {"FIRST", std::string(c.length, 'x')};
    kardo::ZoneStep(lines);
    if (c.new_length == 0) {
      ASSERT_EQ(lines.size(), 3u);
      EXPECT_EQ(lines[1], std::string(c.length, 'x'));
      EXPECT_EQ(lines[2], "");
    } else {
      ASSERT_EQ(lines.size(), 2u);
      EXPECT_EQ(lines[1], std::string(c.length, 'x') + std::string(c.new_length - c.length, ' '));
    }
    EXPECT_EQ(lines[0], "FIRST");
  }
}

TEST(ZoneStep, NextZoneColumn) {
  struct Case {
    int column, next;
  };
  for (const Case& c : {Case{0, 1}, Case{1, 15}, Case{2, 15}, Case{15, 29}, Case{28, 29}, Case{43, 57}, Case{56, 57},
                        Case{57, 71}, Case{70, 71}, Case{71, 0}, Case{80, 0}}) {
    EXPECT_EQ(kardo::NextZoneColumn(c.column), c.next) << c.column;
  }
}

TEST(ZoneStep, RunningNumbersHaveTheirBlanks) {
  ReportLines lines = {"ENTRY #:"};
  kardo::AppendRunningNumber(lines, 53);
  kardo::AppendRunningNumber(lines, -7);
  EXPECT_EQ(lines, ReportLines{"ENTRY #: 53 -7 "});
}

}  // namespace
