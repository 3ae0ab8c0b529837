// Function 7: the claim report of the catalog as a PDF, the backup of the
// data directory's files, and their restore, each asking for the file it
// writes or reads.
#include "console/keyboard.h"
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
    {5, " <1> Claim Report (PDF) ", "Every entry and its value, totals by location and owner."},
    {8, " <2> Backup ", "The files of catalogs, planner, reports in one .tar.gz."},
    {11, " <3> Restore ", "A backup's files back into the data directory, checked."},
};

}  // namespace

Step SafekeepingScreen(Utility& u) {
  DrawScreen(u, " CLAIM REPORT, BACKUP AND RESTORE ");
  for (const Item& item : kItems) {
    u.con.At(item.row, kItemColumn, item.text);
    u.con.At(item.row + 1, kItemColumn + 5, item.about);
  }
  u.con.At(15, kItemColumn, "Data directory: " + u.data.path());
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
      default:
        u.con.Beep();
    }
  }
}

}  // namespace utility
