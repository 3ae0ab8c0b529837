// Function 7: the claim report of the catalog as a PDF, the backup of the
// data directory's files, and their restore, each asking for the file it
// writes or reads; the claim spreadsheet and folder, the claim details and
// the part of the household the claim reports are made of.
#include "console/keyboard.h"
#include "utility/claim_part_text.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kItemColumn = 18;
constexpr int kPromptRow = 19;

struct Item {
  int row;
  const char* text;
  const char* about;
};

constexpr Item kItems[] = {
    {4, " <1> Claim Report (PDF) ", "Every entry and its value, totals by location and owner."},
    {6, " <2> Backup ", "The files of catalogs, planner, reports in one .tar.gz."},
    {8, " <3> Restore ", "A backup's files back into the data directory, checked."},
    {10, " <4> Claim Spreadsheet (XLSX) ", "The insurer's contents form: a row per entry, totals."},
    {12, " <5> Claim Folder ", "The PDF, the spreadsheet and a copy of every attachment."},
    {14, " <6> Claim Details ", "Policyholder, insurer, policy and claim, the loss."},
    {16, " <7> Part to Report ", nullptr},
};
constexpr int kDataDirectoryRow = 18;

}  // namespace

Step SafekeepingScreen(Utility& u) {
  DrawScreen(u, " CLAIM REPORT, BACKUP AND RESTORE ");
  for (const Item& item : kItems) {
    u.con.At(item.row, kItemColumn, item.text);
    u.con.At(item.row + 1, kItemColumn + 5, item.about ? item.about : ClaimPartLine(u.state.claim_part));
  }
  u.con.At(kDataDirectoryRow, kItemColumn, "Data directory: " + u.data.path());
  u.con.At(kPromptRow, 30, "Select a function: ");
  DrawLegend(u, {{2, " F1 - HELP "}, {60, " ESC/F10 - MENU "}});
  for (;;) {
    u.con.Locate(kPromptRow, 49);
    u.con.ShowCursor();
    const std::string key = u.con.keys().Read().text;
    if (IsLeaveKey(key)) return Step::kMenu;
    if (console::IsExtended(key)) {
      if (console::ExtendedCode(key) == console::scan::kF1) return Step::kSafekeepingHelp;
      continue;
    }
    switch (key[0]) {
      case '1':
        return Step::kClaimReport;
      case '2':
        return Step::kBackup;
      case '3':
        return Step::kRestore;
      case '4':
        return Step::kClaimSpreadsheet;
      case '5':
        return Step::kClaimFolder;
      case '6':
        return Step::kClaimDetails;
      case '7':
        return Step::kClaimPart;
      default:
        u.con.Beep();
    }
  }
}

}  // namespace utility
