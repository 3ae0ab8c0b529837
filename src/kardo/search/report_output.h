// Printed and disk reports: the report file and its name prompt, the
// criteria header, one entry in the full or one-line format, and the page
// breaks of printed reports. Every line goes out as soon as it is made.
#pragma once

#include <string_view>

#include "kardo/shell/kardo.h"

namespace kardo {

// Where `output_mode` sends a report: the printer (CONTINUOUS, SINGLE,
// LINE - CP) or the report file (DISK, LINE - DSK). MONITOR is neither.
bool PrintsReport(OutputMode output_mode);
bool WritesReport(OutputMode output_mode);

// Asks for the report file's name until one is accepted, closes the report
// file of an earlier report and creates the new one (replacing a file of
// that name). An empty answer is "KARDO.DOC"; ".DOC" is always added.
void AskReportFile(Kardo& k);
// Hands on what the report file still holds: whenever a scan that writes
// it stops, so that the file is whole whenever the program waits.
void FlushReportFile(SearchRun& run);
// Runs `scan` and hands on the report file's lines when it stops, also
// when it stops on a failure: the lines written before it are in the file
// when the error handler shows it (a failure of that last write gives way
// to the one already under way).
template <typename Scan>
auto WithReportFlushed(Kardo& k, Scan scan) {
  try {
    auto next = scan(k);
    FlushReportFile(k.state.search);
    return next;
  } catch (...) {
    try {
      FlushReportFile(k.state.search);
    } catch (...) {
    }
    throw;
  }
}
// Closes the report file if one is open (before the next one, and when the
// program ends or hands over).
void CloseReportFile(SearchRun& run);

// The criteria header of a search report, on the printer or in a newly
// created report file.
void PrintReportHeader(Kardo& k);
void WriteReportHeader(Kardo& k);

// One line to the printer, or to the report file; a printed line opens the
// printer job of the report.
void PrintReportLine(console::Printer& printer, SearchRun& run, std::string_view text);
void WriteReportLine(SearchRun& run, std::string_view text);
// The total line that ends a full-format disk report, written without a
// line end: nothing follows it in the file, as every report creates a file
// of its own.
void WriteReportTotal(SearchRun& run, std::string_view total);
// Hands the printed report to its destination, when one is being printed:
// at its end, and whenever a report is abandoned.
void EndPrintedReport(console::Printer& printer, SearchRun& run);

// For entry `entry`, whose main record the caller has read into the
// search's records: the row texts that a full format reads, made straight
// from its records (its detail records read into them), and its VALUE
// added to the running total, as ShowEntry adds it. The one-line formats
// read the main record itself.
void LoadReportTexts(Kardo& k, EntryNumber entry);

// Prints entry `entry` as LoadReportTexts left it (modes 2, 3 and 5),
// breaking the page when it is full.
void PrintEntry(Kardo& k, EntryNumber entry);

// Writes entry `entry` to the report file as LoadReportTexts left it
// (modes 4 and 6). A full-format entry at INSURANCE level ends with a look
// at the keyboard: Escape abandons the report.
enum class WriteOutcome { kWritten, kAbandoned };
WriteOutcome WriteEntry(Kardo& k, EntryNumber entry);

// " ENTRY: #########," with `entry` at (1, 60).
void ShowEntryNumber(console::Console& con, EntryNumber entry);

// Ejects the printed page; SINGLE sheets also wait for a new sheet.
void PageBreak(console::Console& con, console::Printer& printer, SearchRun& run);

}  // namespace kardo
