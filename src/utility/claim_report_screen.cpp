// The claim report of the current catalog as a PDF, from the menu.
#include "console/device_error.h"
#include "utility/claim_report/claim_data.h"
#include "utility/claim_report/claim_report.h"
#include "utility/claim_report/money.h"
#include "utility/file_prompt.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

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
    u.con.Beep();
  }
}

}  // namespace

Step ClaimReportScreen(Utility& u) {
  DrawScreen(u, " CLAIM REPORT ");
  u.con.At(4, 1, "The report of the catalog " + u.state.names.short_name + " as a PDF, for an insurer.");
  const auto paper = AskPaper(u);
  if (!paper) return Step::kSafekeeping;
  const auto path = AskFilePath(u, kFileRow, "Name of the PDF file", u.state.names.short_name + "-CLAIM.PDF");
  if (!path || !ConfirmOutput(u, kReplaceRow, kResultRow, *path)) return Step::kSafekeeping;
  u.con.HideCursor();
  u.con.At(kResultRow - 1, 1, "Making the report...");
  u.con.terminal().Flush(u.con.screen());
  try {
    const claim::ClaimData data = claim::ReadClaimData(u.files, u.state.names);
    claim::ReportOptions options;
    options.paper = *paper;
    options.date = u.clock.Now();
    const int pages = claim::WriteClaimReport(data, options, u.outputs, *path);
    ClearRows(u, kResultRow - 1, kResultRow - 1);
    ShowOutcome(u, kResultRow,
                "The report is in " + *path + ": " + claim::Count(data.entries.size()) +
                    (data.entries.size() == 1 ? " entry" : " entries") + ", total value " + claim::Money(data.total) +
                    ", " + std::to_string(pages) + (pages == 1 ? " page." : " pages."));
  } catch (const console::DeviceError& error) {
    ShowOutcome(u, kResultRow, FailureText("The report was not made", error));
  }
  return Step::kSafekeeping;
}

}  // namespace utility
