// Report output. The line formats come from report_format; here they are
// counted, paged and sent to the printer or the report file. Printer lines
// end in "\n" and a form feed stands on a line of its own; report-file
// lines end in "\n", all but the total line that ends a disk report, which
// is written without one.
#include "kardo/search/report_output.h"
#include "kardo/search/search_screen_areas.h"

#include <array>

#include "console/numbers.h"
#include "console/screen_parts.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/search/buffered_report_file.h"
#include "kardo/search/entry_number_text.h"
#include "kardo/search/report_format.h"
#include "kardo/shell/function_keys.h"

namespace kardo {
namespace {

constexpr const char* kDefaultReportFile = "KARDO.DOC";
constexpr const char* kReportExtension = ".DOC";
// The longest accepted names, ".DOC" included: 8 characters before it, and
// a drive letter and colon in front.
constexpr std::size_t kLongestName = 12;
constexpr std::size_t kLongestNameWithDrive = 14;

constexpr const char* kNewSheet = "Put a new sheet of page in the printer.";

// The name a typed answer stands for, or "" when the rules refuse it: no
// full stop of its own, and no longer than the longest name.
std::string ReportFileName(const std::string& typed) {
  if (typed.find('.') != std::string::npos) return {};
  const std::string name = typed.empty() ? kDefaultReportFile : typed + kReportExtension;
  const bool drive = name.size() >= 2 && name[1] == ':';
  return name.size() > (drive ? kLongestNameWithDrive : kLongestName) ? std::string() : name;
}

std::string AskForName(console::ProgramContext& program) {
  console::Console& con = program.con;
  program.NormalColours();
  const ScreenPlace& prompt = kReportNamePrompt;
  con.Blank(prompt.row, prompt.column, kReportNamePromptWidth);
  con.Blank(prompt.row + 1, prompt.column, kReportNamePromptWidth);
  con.At(prompt.row, prompt.column, "Enter drive and file name to");
  con.At(prompt.row + 1, prompt.column, "use for this report: ");
  con.Locate(kReportNameInput.row, kReportNameInput.column);
  return con.LineInput();
}

bool OneLineFormat(OutputMode mode) { return mode == OutputMode::kLineCp || mode == OutputMode::kLineDsk; }

// The one-line format of the entry in `records`, made straight from its
// main record: the row texts are not needed for it.
struct OneLineText {
  std::array<char, kGridColumns> description;
  std::array<char, kGridColumns> model;
};
OneLineParts OneLineEntryOf(const EntryRecords& records, OneLineText& text) {
  return OneLineEntryParts(SanitisedField(records, FieldAt(1, 4), text.description),
                           SanitisedField(records, FieldAt(1, 6), text.model));
}

// The one-line format written in its parts: nothing is built for it.
void WriteOneLineEntry(SearchRun& run, const EntryRecords& records) {
  console::TextFile* file = run.report_file.get();
  if (file == nullptr) return;
  OneLineText text;
  const OneLineParts parts = OneLineEntryOf(records, text);
  file->Write(parts.description);
  file->Write(kOneLineSeparator);
  file->WriteLine(parts.model);
}

void PrintLines(console::Printer& printer, SearchRun& run, const ReportLines& lines) {
  for (const std::string& line : lines) PrintReportLine(printer, run, line);
}

void WriteLines(SearchRun& run, const ReportLines& lines) {
  for (const std::string& line : lines) WriteReportLine(run, line);
}

}  // namespace

bool PrintsReport(OutputMode output_mode) {
  return output_mode == OutputMode::kContinuous || output_mode == OutputMode::kSingle ||
         output_mode == OutputMode::kLineCp;
}

bool WritesReport(OutputMode output_mode) {
  return output_mode == OutputMode::kDisk || output_mode == OutputMode::kLineDsk;
}

void AskReportFile(Kardo& k) {
  // A refused name is simply asked for again.
  std::string name;
  do {
    name = ReportFileName(AskForName(k));
  } while (name.empty());
  CloseReportFile(k.state.search);
  k.state.search.report_file = std::make_unique<BufferedReportFile>(k.files.CreateText(name));
  k.con.At(kReportNameAccepted.row, kReportNameAccepted.column, "File name: " + name + " accepted.");
  DrawPage(k, 1);
}

void CloseReportFile(SearchRun& run) {
  if (!run.report_file) return;
  // Forgotten first: a file whose closing fails is not closed twice.
  auto file = std::move(run.report_file);
  file->Close();
}

void FlushReportFile(SearchRun& run) {
  if (run.report_file) run.report_file->Flush();
}

void ShowEntryNumber(console::Console& con, EntryNumber entry) {
  EntryNumberText number;
  con.At(kTitleRow, kEntryNumberColumn, " ENTRY: ");
  con.At(kTitleRow, kScanNumberColumn, number.Grouped(entry.value()));
}

void PrintReportHeader(Kardo& k) {
  KardoState& s = k.state;
  s.screen_mode = ScreenMode::kSearchResult;
  const PrinterHeader header = PrinterHeaderLines(s.catalog.level, s.catalog.labels, s.search.criteria);
  s.search.page_line_count = header.page_line_count;
  PrintLines(k.printer, s.search, header.lines);
}

void WriteReportHeader(Kardo& k) {
  AskReportFile(k);
  WriteLines(k.state.search, FileHeaderLines(k.state.catalog.level, k.state.catalog.labels, k.state.search.criteria));
}

void PrintReportLine(console::Printer& printer, SearchRun& run, std::string_view text) {
  run.print_job_open = true;
  printer.PrintLine(text);
}

void WriteReportLine(SearchRun& run, std::string_view text) {
  if (run.report_file) run.report_file->WriteLine(text);
}

void WriteReportTotal(SearchRun& run, std::string_view total) {
  if (run.report_file) run.report_file->Write(total);
}

void EndPrintedReport(console::Printer& printer, SearchRun& run) {
  if (!run.print_job_open) return;
  run.print_job_open = false;
  printer.EndJob();
}

void LoadReportTexts(Kardo& k, EntryNumber entry) {
  KardoState& s = k.state;
  if (!OneLineFormat(s.search.output_mode)) {
    ReadDetailRecords(k.open_catalog().catalog(), s.catalog, entry, s.search.records);
    LoadRowTextsOfLevel(s.screen.row_text, s.search.records, s.catalog);
  }
  std::array<char, kGridColumns> value;
  s.search.running_total += console::NumericValue(SanitisedField(s.search.records, FieldAt(1, 14), value));
}

void PrintEntry(Kardo& k, EntryNumber entry) {
  KardoState& s = k.state;
  if (s.search.output_mode == OutputMode::kLineCp) {
    OneLineText text;
    PrintReportLine(k.printer, s.search, OneLineEntry(OneLineEntryOf(s.search.records, text)));
    s.search.page_line_count += 1;
    if (OneLinePageFull(s.search.page_line_count)) PageBreak(k.con, k.printer, s.search);
    return;
  }
  PrintLines(k.printer, s.search, PrinterEntryLines(s.catalog.level, s.catalog.labels, s.screen.row_text, entry.value()));
  s.search.page_line_count += PrinterEntryLineCount(s.catalog.level);
  if (PrinterPageFull(s.catalog.level, s.search.page_line_count)) PageBreak(k.con, k.printer, s.search);
}

WriteOutcome WriteEntry(Kardo& k, EntryNumber entry) {
  KardoState& s = k.state;
  if (s.search.output_mode == OutputMode::kLineDsk) {
    WriteOneLineEntry(s.search, s.search.records);
    return WriteOutcome::kWritten;
  }
  WriteLines(s.search, FileEntryLines(s.catalog.level, s.catalog.labels, s.screen.row_text, entry.value()));
  if (!HasPageTwo(s.catalog) && IsEscKey(k.con.keys().Poll())) return WriteOutcome::kAbandoned;
  return WriteOutcome::kWritten;
}

void PageBreak(console::Console& con, console::Printer& printer, SearchRun& run) {
  run.print_job_open = true;
  printer.FormFeed();
  if (run.output_mode == OutputMode::kSingle) {
    const ScreenPlace& request = kNewSheetRequest;
    con.At(request.row, request.column, kNewSheet);
    const std::string prompt = console::PushAnyKeyPrompt("to continue");
    con.At(request.row + 1, request.column, prompt);
    con.WaitForKey();
    con.Blank(request.row, request.column, static_cast<int>(std::string_view(kNewSheet).size()));
    con.Blank(request.row + 1, request.column, static_cast<int>(prompt.size()));
  }
  run.page_line_count = 0;
}

}  // namespace kardo
