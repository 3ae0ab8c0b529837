/*
 * Builds the text lines of search reports without printing or writing any of them. A header or
 * entry starts as an empty list, and the append helpers add the basic block, then the second and
 * third file's blocks when the catalog level has those files. The destination picks the captions
 * and spacings that differ between printer and report file. Page counts come from constants rather
 * than from the finished lists, so adding or removing a printed line means changing the matching
 * constant too. The last line of a list doubles as the print position: running numbers and zone
 * steps continue it instead of starting a new line.
 */
#include "kardo/search/report_format.h"

#include "console/numbers.h"
#include "console/templates.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog.h"

namespace kardo {
namespace {

// Grid rows of the entry screen's fields, which number its row texts.
namespace row {
// Even rows 4 to 14 feed the basic entry lines, odd rows 1 to 17 the second file's lines, and odd
// rows 19 to 29 the third file's.
constexpr int kDescription = 4;
constexpr int kModel = 6;
constexpr int kIdMark = 8;
constexpr int kSerial = 10;
constexpr int kLabel1Field = 12;
constexpr int kValue = 14;
constexpr int kLabel2Field = 1;
constexpr int kLabel3Field = 3;
constexpr int kLabel4Field = 5;
constexpr int kLabel5Field = 7;
constexpr int kLabel6Field = 9;
constexpr int kUpdated = 11;
constexpr int kLabel8Field = 13;
constexpr int kLabel9Field = 15;
constexpr int kLabel10Field = 17;
constexpr int kPurchasedFrom = 19;
constexpr int kAddress = 21;
constexpr int kCityState = 23;
constexpr int kOriginalCost = 25;
constexpr int kNote = 27;
constexpr int kLabel11Field = 29;
}  // namespace row

// Numbers of the fields among the criteria, in the order they are
// collected.
namespace criterion {
// These index the criteria array and must not be mixed with the row numbers: MODEL# is 2 here but
// 6 among the rows, and as both are plain ints the compiler accepts either.
constexpr int kDescription = 1;
constexpr int kModel = 2;
constexpr int kIdMark = 3;
constexpr int kSerial = 4;
constexpr int kLabel1Field = 5;
constexpr int kValue = 6;
constexpr int kLabel2Field = 7;
constexpr int kLabel3Field = 8;
constexpr int kLabel4Field = 9;
constexpr int kLabel5Field = 10;
constexpr int kLabel6Field = 11;
constexpr int kUpdated = 12;
constexpr int kLabel8Field = 13;
constexpr int kLabel9Field = 14;
constexpr int kLabel10Field = 15;
constexpr int kPurchasedFrom = 16;
constexpr int kAddress = 17;
constexpr int kCityState = 18;
constexpr int kOriginalCost = 19;
constexpr int kNote = 20;
constexpr int kLabel11Field = 21;
}  // namespace criterion

// Where a report goes: the printer or the report file, whose formats
// differ in a few captions and spacings.
enum class Destination { kPrinter, kFile };

constexpr int kFirstZoneColumn = 1;
constexpr int kZoneWidth = 14;
// Must stay a zone start, a multiple of the zone width plus 1: 5 * 14 + 1 = 71. NextZoneColumn
// compares against it to tell when the line has no zone left.
constexpr int kLastZoneColumn = 71;

// Lines of the header: 8 at every level, 9 for the second file's fields,
// 6 for the third file's, and the empty lines that end it.
constexpr int kBasicHeaderLines = 8;
// Must equal the number of lines AppendSecondFileHeader adds, since page_line_count is raised by
// this constant and not by a count of the list.
constexpr int kSecondFileHeaderLines = 9;
constexpr int kThirdFileHeaderLines = 6;
constexpr int kHeaderTrailingEmptyLines = 4;

// Printer lines of one full-format entry: lines 1 to 5 and the separator,
// then the second file's 7 lines and the third file's 6.
constexpr int kBasicEntryLines = 6;
// Holds for the printer only. The report file puts labels 8 and 9 on one line and so takes 6 lines
// here, but its lines are not counted for paging.
constexpr int kSecondFileEntryLines = 7;
constexpr int kThirdFileEntryLines = 6;

// The page-break thresholds of printed reports.
constexpr int kInsurancePageLines = 56;  // full at this count or more
// The check comes after an entry is counted. At DETAIL the first page goes from 21 header lines to
// 34, 47 and 60, so it breaks after three entries; later pages start at 0 and break at 52, after
// four.
constexpr int kDetailPageLines = 50;     // full above this count
// At COMPLETE the first page goes from 27 header lines to 46 and then 65, so it breaks after two
// entries; later pages count 19, 38, 57 and break after three.
constexpr int kCompletePageLines = 48;   // full above this count

constexpr std::size_t kOneLinePartWidth = 37;

// A text shorter than `count` comes back whole and is not padded, so whatever follows it on the
// line moves left.
std::string First(std::string_view text, std::size_t count) { return std::string(text.substr(0, count)); }

std::string Spaces(std::size_t count) { return std::string(count, ' '); }

const std::string& Label(const Labels& labels, int k) { return labels[k]; }

const std::string& CriterionText(const SearchCriteriaArray& criteria, int k) { return criteria[k].text; }

// A caption cut or padded through one of the report caption templates.
std::string Caption(std::string_view tmpl, const Labels& labels, int k) {
  return console::FormatTemplate(tmpl, Label(labels, k));
}

// The caption of label k and ": ": on the printer through `tmpl`, in the
// report file plainly at its stored length after `indent` spaces.
std::string LabelCaption(Destination to, std::string_view tmpl, std::size_t indent, const Labels& labels, int k) {
  // `indent` repeats the blanks that open `tmpl`, so the caption starts in the same column at both
  // destinations. The two arguments have to be changed together.
  return to == Destination::kPrinter ? Caption(tmpl, labels, k) : Spaces(indent) + Label(labels, k) + ": ";
}

std::string Separator() { return std::string(kSeparatorWidth, '-'); }

// Header lines 1 to 8.
void AppendBasicHeader(ReportLines& lines, Destination to, const Labels& labels, const SearchCriteriaArray& c) {
  // Captions line up on their colons: "     DESCRIPTION: " is 18 characters, and label 1 gets
  // there with 12 blanks, a 4-character field and ": ".
  lines.push_back("LISTING OF ITEMS THAT MATCH THE FOLLOWING:");
  lines.push_back(to == Destination::kFile ? " " : "");
  lines.push_back("     DESCRIPTION: " + CriterionText(c, criterion::kDescription));
  lines.push_back("          MODEL#: " + CriterionText(c, criterion::kModel));
  lines.push_back("         ID MARK: " + CriterionText(c, criterion::kIdMark));
  lines.push_back("   SERIAL NUMBER: " + CriterionText(c, criterion::kSerial));
  lines.push_back(LabelCaption(to, "            \\  \\: ", 12, labels, 1) + CriterionText(c, criterion::kLabel1Field));
  lines.push_back("           VALUE: " + CriterionText(c, criterion::kValue));
}

// Header lines 9 to 17: the second file's fields.
void AppendSecondFileHeader(ReportLines& lines, Destination to, const Labels& labels, const SearchCriteriaArray& c) {
  // The criteria follow their numbers 7 to 15 here, whereas the entry formats open this block with
  // labels 5, 6 and UPDATED.
  lines.push_back(Spaces(8) + Label(labels, 2) + ": " + CriterionText(c, criterion::kLabel2Field));
  lines.push_back(Spaces(8) + Label(labels, 3) + ": " + CriterionText(c, criterion::kLabel3Field));
  lines.push_back(LabelCaption(to, "           \\   \\: ", 11, labels, 4) + CriterionText(c, criterion::kLabel4Field));
  lines.push_back(Spaces(12) + Label(labels, 5) + ": " + CriterionText(c, criterion::kLabel5Field));
  lines.push_back(Spaces(3) + Label(labels, 6) + ": " + CriterionText(c, criterion::kLabel6Field));
  lines.push_back("    LAST UPDATED: " + CriterionText(c, criterion::kUpdated));
  lines.push_back(Spaces(8) + Label(labels, 8) + ": " + CriterionText(c, criterion::kLabel8Field));
  lines.push_back(Spaces(8) + Label(labels, 9) + ": " + CriterionText(c, criterion::kLabel9Field));
  lines.push_back(Spaces(8) + Label(labels, 10) + ": " + CriterionText(c, criterion::kLabel10Field));
}

// Header lines 18 to 23: the third file's fields.
void AppendThirdFileHeader(ReportLines& lines, Destination to, const Labels& labels, const SearchCriteriaArray& c) {
  lines.push_back("  PURCHASED FROM: " + CriterionText(c, criterion::kPurchasedFrom));
  lines.push_back("         ADDRESS: " + CriterionText(c, criterion::kAddress));
  lines.push_back("      CITY/STATE: " + CriterionText(c, criterion::kCityState));
  lines.push_back((to == Destination::kFile ? "            COST: " : " ORIGINAL COST $: ") +
                  CriterionText(c, criterion::kOriginalCost));
  lines.push_back("            NOTE: " + CriterionText(c, criterion::kNote));
  lines.push_back(LabelCaption(to, "        \\      \\: ", 8, labels, 11) + CriterionText(c, criterion::kLabel11Field));
}

ReportLines HeaderLines(int level, Destination to, const Labels& labels, const SearchCriteriaArray& criteria) {
  ReportLines lines;
  AppendBasicHeader(lines, to, labels, criteria);
  if (HasSecondFile(LevelOfFiles(level))) AppendSecondFileHeader(lines, to, labels, criteria);
  if (HasThirdFile(LevelOfFiles(level))) AppendThirdFileHeader(lines, to, labels, criteria);
  // These empty lines are part of the header's page count, at every level.
  lines.insert(lines.end(), kHeaderTrailingEmptyLines, "");
  return lines;
}

const std::string& Text(const RowTextArray& row_text, int grid_row) { return row_text[grid_row]; }

// Printer lines 1 to 5.
void AppendBasicPrinterEntry(ReportLines& lines, const Labels& labels, const RowTextArray& t, double entry) {
  // At most 40 + 1 + 37 = 78 characters, within the 79 of the separator.
  lines.push_back(First(Text(t, row::kDescription), 40) + " " + First(Text(t, row::kModel), 37));
  lines.push_back("");
  lines.push_back("    ID MARK: " + Text(t, row::kIdMark));
  lines.push_back(Caption("       \\  \\: ", labels, 1) + Text(t, row::kLabel1Field));
  lines.push_back("   SERIAL #: " + Text(t, row::kSerial) + "  ENTRY #: ");
  AppendRunningNumber(lines, entry);
  ZoneStep(lines);
  const std::string& value = Text(t, row::kValue);
  // Appended to lines.back() after the zone step, because that step may have started a new line.
  // Without a VALUE the line keeps the blanks the step added.
  if (console::NumericValue(value) > 0) lines.back() += "          VALUE: $" + value;
}

// Printer lines 6 to 12: the second file's fields.
void AppendSecondFilePrinterEntry(ReportLines& lines, const Labels& labels, const RowTextArray& t) {
  // Labels 5 and 6 and UPDATED share one line, which is how nine fields take seven lines.
  lines.push_back(Spaces(7) + Label(labels, 5) + ": " + Text(t, row::kLabel5Field) + Spaces(2) + Label(labels, 6) +
                  ": " + Text(t, row::kLabel6Field) + "   UPDATED:" + Text(t, row::kUpdated));
  lines.push_back(Spaces(3) + Label(labels, 2) + ": " + Text(t, row::kLabel2Field));
  lines.push_back(Spaces(3) + Label(labels, 3) + ": " + Text(t, row::kLabel3Field));
  lines.push_back(Caption("      \\   \\: ", labels, 4) + Text(t, row::kLabel4Field));
  lines.push_back(Spaces(3) + Label(labels, 8) + ": " + Text(t, row::kLabel8Field));
  lines.push_back(Spaces(3) + Label(labels, 9) + ": " + Text(t, row::kLabel9Field));
  lines.push_back(Spaces(3) + Label(labels, 10) + ": " + Text(t, row::kLabel10Field));
}

// Report-file lines 1 to 5.
void AppendBasicFileEntry(ReportLines& lines, const Labels& labels, const RowTextArray& t, double entry) {
  // The cut is 38 here against 40 on the printer, which makes up for the wider " - ": 38 + 3 + 37
  // is again 78.
  lines.push_back(First(Text(t, row::kDescription), 38) + " - " + First(Text(t, row::kModel), 37));
  lines.push_back(" ");
  lines.push_back("    ID MARK: " + Text(t, row::kIdMark) + Spaces(16));
  lines.push_back(Spaces(7) + Label(labels, 1) + ": " + Text(t, row::kLabel1Field));
  lines.push_back("   SERIAL #: " + Text(t, row::kSerial) + "    ENTRY NUMBER: ");
  AppendRunningNumber(lines, entry);
  ZoneStep(lines);
  lines.back() += "    VALUE: $" + Text(t, row::kValue);
}

// Report-file lines 6 to 11: the second file's fields.
void AppendSecondFileFileEntry(ReportLines& lines, const Labels& labels, const RowTextArray& t) {
  lines.push_back(Spaces(7) + Label(labels, 5) + ": " + Text(t, row::kLabel5Field) + Spaces(1) + Label(labels, 6) +
                  ": " + Text(t, row::kLabel6Field) + "  UPDATED: " + Text(t, row::kUpdated));
  lines.push_back(Spaces(3) + Label(labels, 2) + ": " + Text(t, row::kLabel2Field));
  lines.push_back(Spaces(3) + Label(labels, 3) + ": " + Text(t, row::kLabel3Field));
  lines.push_back(Spaces(6) + Label(labels, 4) + ": " + Text(t, row::kLabel4Field));
  lines.push_back(Spaces(3) + Label(labels, 8) + ": " + Text(t, row::kLabel8Field) + Spaces(10) + Label(labels, 9) +
                  ": " + Text(t, row::kLabel9Field));
  lines.push_back(Spaces(3) + Label(labels, 10) + ": " + Text(t, row::kLabel10Field));
}

// The third file's fields, the same on the printer (lines 13 to 18) and in
// the report file (lines 12 to 17) but for the first caption and the
// template the printer puts label 11 through.
void AppendThirdFileEntry(ReportLines& lines, Destination to, const Labels& labels, const RowTextArray& t) {
  lines.push_back((to == Destination::kPrinter ? "PURCH. FROM: " : "  PUR. FROM: ") + Text(t, row::kPurchasedFrom));
  lines.push_back(Spaces(13) + Text(t, row::kAddress));
  lines.push_back(Spaces(13) + Text(t, row::kCityState));
  // Label 11 stands before COST and NOTE in an entry, but after them in the criteria header.
  lines.push_back(LabelCaption(to, "   \\      \\: ", 3, labels, 11) + Text(t, row::kLabel11Field));
  lines.push_back("       COST: " + Text(t, row::kOriginalCost));
  lines.push_back("       NOTE: " + Text(t, row::kNote));
}

ReportLines EntryLines(int level, Destination to, const Labels& labels, const RowTextArray& t, double entry) {
  ReportLines lines;
  if (to == Destination::kPrinter) {
    AppendBasicPrinterEntry(lines, labels, t, entry);
    if (HasSecondFile(LevelOfFiles(level))) AppendSecondFilePrinterEntry(lines, labels, t);
  } else {
    AppendBasicFileEntry(lines, labels, t, entry);
    if (HasSecondFile(LevelOfFiles(level))) AppendSecondFileFileEntry(lines, labels, t);
  }
  if (HasThirdFile(LevelOfFiles(level))) AppendThirdFileEntry(lines, to, labels, t);
  // The separator closes the entry at every level. kBasicEntryLines already includes it, though it
  // is added after the optional blocks.
  lines.push_back(Separator());
  return lines;
}

}  // namespace

PrinterHeader PrinterHeaderLines(int level, const Labels& labels, const SearchCriteriaArray& criteria) {
  PrinterHeader header;
  header.lines = HeaderLines(level, Destination::kPrinter, labels, criteria);
  // At COMPLETE this comes to 8 + 4 + 9 + 6 = 27, the same as the number of lines in the list.
  // PrintReportHeader stores it as the starting count of the first page.
  header.page_line_count = kBasicHeaderLines + kHeaderTrailingEmptyLines;
  if (HasSecondFile(LevelOfFiles(level))) header.page_line_count += kSecondFileHeaderLines;
  if (HasThirdFile(LevelOfFiles(level))) header.page_line_count += kThirdFileHeaderLines;
  return header;
}

ReportLines FileHeaderLines(int level, const Labels& labels, const SearchCriteriaArray& criteria) {
  return HeaderLines(level, Destination::kFile, labels, criteria);
}

ReportLines PrinterEntryLines(int level, const Labels& labels, const RowTextArray& row_text, double entry) {
  return EntryLines(level, Destination::kPrinter, labels, row_text, entry);
}

int PrinterEntryLineCount(int level) {
  // PrintEntry adds this to the page count before it asks PrinterPageFull, so the thresholds apply
  // to a count that includes the entry just printed.
  int count = kBasicEntryLines;
  if (HasSecondFile(LevelOfFiles(level))) count += kSecondFileEntryLines;
  if (HasThirdFile(LevelOfFiles(level))) count += kThirdFileEntryLines;
  return count;
}

bool PrinterPageFull(int level, int page_line_count) {
  // The third file has to be tested first: a COMPLETE catalog has the second file as well and
  // would otherwise get the DETAIL threshold.
  if (HasThirdFile(LevelOfFiles(level))) return page_line_count > kCompletePageLines;
  if (HasSecondFile(LevelOfFiles(level))) return page_line_count > kDetailPageLines;
  return page_line_count >= kInsurancePageLines;
}

// With the 12-line INSURANCE header, the first page is full after 44 one-line entries.
bool OneLinePageFull(int page_line_count) { return page_line_count >= kInsurancePageLines; }

ReportLines FileEntryLines(int level, const Labels& labels, const RowTextArray& row_text, double entry) {
  return EntryLines(level, Destination::kFile, labels, row_text, entry);
}

OneLineParts OneLineEntryParts(const RowTextArray& row_text) {
  return OneLineEntryParts(Text(row_text, row::kDescription), Text(row_text, row::kModel));
}

OneLineParts OneLineEntryParts(std::string_view description, std::string_view model) {
  // The parts are views, so the texts passed in must outlive them; OneLineEntry copies them into a
  // string of its own. A text under 37 characters is taken whole, without padding.
  return {description.substr(0, kOneLinePartWidth), model.substr(0, kOneLinePartWidth)};
}

std::string OneLineEntry(const RowTextArray& row_text) { return OneLineEntry(OneLineEntryParts(row_text)); }

std::string OneLineEntry(const OneLineParts& parts) {
  std::string line(parts.description);
  line += kOneLineSeparator;
  line += parts.model;
  return line;
}

std::string TotalLine(double total) { return console::FormatTemplate("TOTAL VALUE: $#######,.##", total); }

int NextZoneColumn(int column) {
  if (column < kFirstZoneColumn) return kFirstZoneColumn;
  // The division finds the zone that `column` lies in, counted from 0, and the step goes to the
  // start of the one after. Column 56 gives 55 / 14 = 3 and so 57, while column 57 gives 4 and so
  // 71: a position already on a zone start still moves a full zone.
  const int next = ((column - kFirstZoneColumn) / kZoneWidth + 1) * kZoneWidth + kFirstZoneColumn;
  // From column 71 on the sum gives at least 85, which is reported as 0. Callers must test for
  // that before using the result as a column.
  return next > kLastZoneColumn ? 0 : next;
}

void ZoneStep(ReportLines& lines) {
  if (lines.empty()) lines.emplace_back();
  std::string& line = lines.back();
  // The print position is one past the last character, so an empty line stands at column 1 and is
  // padded to 14 blanks.
  const int next = NextZoneColumn(static_cast<int>(line.size()) + 1);
  // The old line is left unpadded, and the text that follows belongs to the new last line. An
  // entry then has one line more than PrinterEntryLineCount reports.
  if (next == 0) {
    lines.emplace_back();
    return;
  }
  // `next` is always beyond the current print position, so this only lengthens the line and cuts
  // nothing off.
  line.resize(static_cast<std::size_t>(next - 1), ' ');
}

void AppendRunningNumber(ReportLines& lines, double value) {
  // An empty list gets its first line here, as lines.back() needs one to exist.
  if (lines.empty()) lines.emplace_back();
  lines.back() += console::RunningNumber(value);
}

}  // namespace kardo
