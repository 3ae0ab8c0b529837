// The claim reports of the current catalog from function 7: the PDF, the
// contents spreadsheet and the claim folder, each of the part of the
// household chosen with <7> and opening with the claim details.
#include <functional>

#include "console/device_error.h"
#include "utility/claim_part_text.h"
#include "claim/claim_data.h"
#include "claim/claim_folder.h"
#include "claim/claim_report.h"
#include "claim/money.h"
#include "claim/spreadsheet.h"
#include "console/cp437_text.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

// Rows of the screen from top to bottom, each question below the one before; the row above
// kResultRow carries the progress line.
constexpr int kPaperRow = 6;
constexpr int kFileRow = 8;
constexpr int kReplaceRow = 10;
constexpr int kResultRow = 12;

// A4 (A or Enter) or Letter (L); nothing when the user gives up.
std::optional<claim::Paper> AskPaper(Utility& u) {
  u.con.At(kPaperRow, 1, "Paper: A4 or Letter? (A/L, Enter: A4) ");
  u.con.ShowCursor();
  for (;;) {
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return std::nullopt;
    if (key == "a" || key == "A" || key == "\r") return claim::Paper::kA4;
    if (key == "l" || key == "L") return claim::Paper::kLetter;
    // Another key keeps the question open: the loop ends only by a choice or a leave key.
    u.con.Beep();
  }
}

// The screen's head: what is made, and of which part.
void DrawHead(Utility& u, const char* title, const std::string& what) {
  DrawScreen(u, title);
  u.con.At(4, 1, what + " of the catalog " + u.state.names.short_name + ", for an insurer.");
  // Row 5 stays as DrawScreen left it when the whole household is reported.
  if (!u.state.claim_part.whole()) u.con.At(5, 1, "Part to report: " + ClaimPartLine(u.state.claim_part));
}

// "15 entries, total value $3,106.63".
std::string Summary(const claim::ClaimData& data) {
  const std::size_t n = data.entries.size();
  return claim::Count(n) + (n == 1 ? " entry" : " entries") + ", total value " + claim::Money(data.total);
}

// Reads the part of the catalog and the claim details, makes the report
// with `make` (which says what it made), and shows the outcome or why
// nothing was made.
void MakeAndTell(Utility& u, claim::Paper paper, const std::string& failed_lead,
                 const std::function<std::string(const claim::ClaimData&, const claim::ReportOptions&)>& make) {
  // Reading and writing both happen inside the try, so a refusal or device error from either ends
  // on the result row and the caller goes on as after a success.
  u.con.HideCursor();
  u.con.At(kResultRow - 1, 1, "Making the report...");
  // Sent to the terminal now, since no key is read and nothing else drawn until the report is
  // made.
  u.con.terminal().Flush(u.con.screen());
  try {
    const claim::ClaimData data = claim::ReadClaimData(u.files, u.state.names, u.state.claim_part);
    claim::ReportOptions options;
    options.paper = paper;
    // Read once, so that whatever `make` writes carries the same date and time.
    options.date = u.clock.Now();
    options.details = claim::ReadClaimDetails(u.data);
    std::string outcome = make(data, options);
    if (!data.part.whole()) outcome += " Part reported: " + ClaimPartLine(data.part);
    // Reached only when `make` has returned: the progress line goes before the outcome is shown.
    ClearRows(u, kResultRow - 1, kResultRow - 1);
    ShowOutcome(u, kResultRow, outcome);
  } catch (const claim::ClaimRefused& refused) {
    // The refusal's text is UTF-8, the screen code page 437.
    ShowOutcome(u, kResultRow, failed_lead + ": " + console::Utf8ToCp437(refused.what()).bytes + ".");
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText(failed_lead, error));
  }
}

std::string Pages(int pages) { return std::to_string(pages) + (pages == 1 ? " page" : " pages"); }

}  // namespace

// Giving up at one of the questions returns to the safekeeping step with nothing written. The name
// offered is built from the catalog's: HOUSE gives HOUSE-CLAIM.PDF.
Step ClaimReportScreen(Utility& u) {
  DrawHead(u, " CLAIM REPORT ", "The report");
  const auto paper = AskPaper(u);
  if (!paper) return Step::kSafekeeping;
  const auto path = AskFilePath(u, kFileRow, "Name of the PDF file", u.state.names.short_name + "-CLAIM.PDF");
  // The order matters: the path is looked into only once it is known to be there, and
  // ConfirmOutput sees it before anything is made.
  if (!path || !ConfirmOutput(u, kReplaceRow, kResultRow, *path)) return Step::kSafekeeping;
  // The lambda holds the locals by reference, which works because MakeAndTell calls it before
  // returning.
  MakeAndTell(u, *paper, "The report was not made", [&](const claim::ClaimData& data, const claim::ReportOptions& o) {
    const int pages = claim::WriteClaimReport(data, o, u.outputs, *path);
    return "The report is in " + *path + ": " + Summary(data) + ", " + Pages(pages) + ".";
  });
  return Step::kSafekeeping;
}

Step ClaimSpreadsheetScreen(Utility& u) {
  DrawHead(u, " CLAIM SPREADSHEET ", "The contents spreadsheet (XLSX)");
  const auto path =
      AskFilePath(u, kFileRow, "Name of the spreadsheet file", u.state.names.short_name + "-CLAIM.XLSX");
  if (!path || !ConfirmOutput(u, kReplaceRow, kResultRow, *path)) return Step::kSafekeeping;
  // A spreadsheet has no paper size, so none is asked for; A4 only fills the parameter and `make`
  // does not read it.
  MakeAndTell(u, claim::Paper::kA4, "The spreadsheet was not made",
              [&](const claim::ClaimData& data, const claim::ReportOptions& o) {
                claim::WriteClaimSpreadsheet(data, o.details, o.date, u.outputs, *path);
                return "The spreadsheet is in " + *path + ": " + Summary(data) + ".";
              });
  return Step::kSafekeeping;
}

Step ClaimFolderScreen(Utility& u) {
  DrawHead(u, " CLAIM FOLDER ", "The claim folder: PDF, spreadsheet and attachments");
  const auto paper = AskPaper(u);
  if (!paper) return Step::kSafekeeping;
  const auto path = AskFilePath(u, kFileRow, "Name of the folder (new, or empty)", u.state.names.short_name + "-CLAIM");
  // No question about replacing follows, unlike for the two files: the folder has to be new or
  // empty.
  if (!path) return Step::kSafekeeping;
  MakeAndTell(u, *paper, "The claim folder was not made",
              [&](const claim::ClaimData& data, const claim::ReportOptions& o) {
                const claim::FolderOutcome made =
                    claim::WriteClaimFolder(data, o, u.outputs, *path, backup::SuiteFolders(u.files, &u.state.names));
                // For two pages and one attachment this ends "the report (2 pages), the
                // spreadsheet and 1 attachment."
                return "The claim folder is " + *path + ": " + Summary(data) + "; the report (" + Pages(made.pages) +
                       "), the spreadsheet and " + claim::Count(made.copies) +
                       (made.copies == 1 ? " attachment." : " attachments.");
              });
  return Step::kSafekeeping;
}

}  // namespace utility
