// The lines of KARDO's search reports: the criteria header, the full and
// the one-line entry formats for the printer and for the report file, the
// total line, and the page-break rule of printed reports.
//
// Every function is pure: it builds the lines (bytes of the display's code
// page, each without its line end) and leaves printing, writing and the
// counting of `page_line_count` to the caller. Entry texts come from the
// entry screen's row texts (numbered by grid row, each text the whole field
// width with its trailing blanks), criteria from the search run's criteria
// (1..21) and captions from `labels` ([1]..[11], each at its stored width).
//
// Levels: `level` is the header's stored number, read as the catalog's
// files are opened (LevelOfFiles): level 2 prints like INSURANCE and level
// 4 like DETAIL.
//
// Line width: line 5 of the full printer format runs to column 82 when a
// VALUE is printed (the VALUE part starts in column 57 after the zone
// step), and several lines of the report file are longer than 80 columns.
// These lines are kept whole and handed to the printer or the file as they
// are: cutting them would lose the last digits of the value, and folding
// them would put a line on the page that `page_line_count` does not count.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kardo/shell/kardo_state.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/header_file.h"

namespace kardo {

using ReportLines = std::vector<std::string>;

// The separator line that ends every entry of the full formats.
inline constexpr std::size_t kSeparatorWidth = 79;

// A printed criteria header and the value it gives `page_line_count`:
// 12 (8 lines and 4 empty ones), 9 more at DETAIL, 6 more at COMPLETE.
struct PrinterHeader {
  ReportLines lines;
  int page_line_count = 0;
};

// The criteria header of a printed report (modes 2, 3, 5).
PrinterHeader PrinterHeaderLines(int level, const Labels& labels, const SearchCriteriaArray& criteria);

// The criteria header of a report file (modes 4, 6): as printed, except
// that line 2 is a single space, the captions of labels 1, 4 and 11 stand
// plainly at their stored length, and ORIGINAL COST is captioned "COST".
ReportLines FileHeaderLines(int level, const Labels& labels, const SearchCriteriaArray& criteria);

// One entry in the full printer format (modes 2, 3), separator last. The
// VALUE part of line 5 is printed only when the VALUE text reads as a
// number above 0.
ReportLines PrinterEntryLines(int level, const Labels& labels, const RowTextArray& row_text, double entry);

// The printer lines one full-format entry takes, separator included: 6 at
// INSURANCE, 13 at DETAIL, 19 at COMPLETE. This is what `page_line_count`
// grows by, whatever the texts hold.
int PrinterEntryLineCount(int level);

// Whether the page is full after a full-format entry has been counted:
// at INSURANCE when `page_line_count` is 56 or more, at DETAIL when above
// 50, at COMPLETE when above 48.
bool PrinterPageFull(int level, int page_line_count);

// Whether the page is full after a one-line entry (mode 5) has been
// counted: 56 lines or more, at every level.
bool OneLinePageFull(int page_line_count);

// One entry in the full report-file format (mode 4), separator last. The
// VALUE part of line 5 is always written.
ReportLines FileEntryLines(int level, const Labels& labels, const RowTextArray& row_text, double entry);

// The one-line format of modes 5 and 6: the first 37 characters of
// DESCRIPTION, " - ", the first 37 of MODEL#.
std::string OneLineEntry(const RowTextArray& row_text);
// The same in its three parts, as views into `row_text`.
inline constexpr std::string_view kOneLineSeparator = " - ";
struct OneLineParts {
  std::string_view description;
  std::string_view model;
};
OneLineParts OneLineEntryParts(const RowTextArray& row_text);
// The same from the texts of DESCRIPTION and MODEL# as their row texts
// hold them, for a report line made straight from the records.
OneLineParts OneLineEntryParts(std::string_view description, std::string_view model);
std::string OneLineEntry(const OneLineParts& parts);

// The running value total in "TOTAL VALUE: $#######,.##".
std::string TotalLine(double total);

// Writing into report lines as running text is written: texts and
// numbers at the print position of the last line, and the zone step.

// The column where the next item starts after a zone step from `column`
// (the print position, from 1): the next of the columns 1, 15, 29, 43, 57,
// 71 after it, or 0 when none is left on the line (from column 71 on).
int NextZoneColumn(int column);

// The zone step on the last line of `lines`: the gap to the next print
// zone filled with spaces, or, when no zone is left, a line end (a new,
// empty last line). The entry formats come to a line end only with a
// serial-number text longer than its field: with the field's 20
// characters, line 5 reaches the step by column 70 at the latest, whatever
// the entry number.
void ZoneStep(ReportLines& lines);

// A whole number in running text appended to the last line: a blank (or
// "-"), the digits, a blank.
void AppendRunningNumber(ReportLines& lines, double value);

}  // namespace kardo
