// UTILITY's help pages, in the look of the planner's: a frame titled
// "  HELP  SCREEN  ", the text from row 3, "Push any key to continue... "
// two rows below it, " HELP FINISHED " behind the prompt once a key is
// pushed, and then the screen the help was asked for from.
#include <string>
#include <vector>

#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kFrameWidth = 79;
// HelpScreen starts the text on row 3 and leaves one blank row before the prompt, so a page can
// hold 18 lines at most: the last on row 20, the prompt on row 22, the bottom of the frame on row
// 23.
constexpr int kFrameBottomRow = 23;
constexpr int kHighlight = 14;  // on a bright white foreground

// The list is built on the first call and kept until the program ends, so the reference stays good
// while HelpScreen loops over it. These 18 lines use all the room there is: a 19th would move the
// prompt onto the frame's bottom row.
const std::vector<std::string>& MenuHelp() {
  static const std::vector<std::string> kText = {
      "THE INVENTORY UTILITIES look after the files of the current catalog.",
      "",
      " <1> Build / Rebuild Indexes: makes the three index files (DESCRIPTION,",
      "     MODEL# and ID MARK) from the catalog, so searches can use them.",
      " <2> Indexing ON/OFF: whether KARDO keeps and uses the indexes.",
      " <3> Check Indexes: compares the index files with the catalog and tells",
      "     what is missing, extra or out of order; offers to rebuild them.",
      " <4> Field Captions: the names of the fields you can name yourself.",
      " <5> Planner Colors: the colours of the insurance planner.",
      " <6> Export / Import: the catalog as a CSV or dBASE table, and CSV rows",
      "     taken in as new entries.",
      " <7> Claim Report / Backup / Restore: a PDF of the whole catalog for an",
      "     insurer, and a backup of all the files to keep away from the house.",
      " <8> Attachments: photos and receipts kept with an entry: attach a copy",
      "     of a file, list them, or take one off again.",
      " <9> Phone: pages for a phone on the home network: search, photos, entries.",
      "Choose with the digit, or move the bar with Up and Down and push Enter.",
      "ESC or F10 leaves the utilities.",
  };
  return kText;
}

// These 17 lines fill rows 3 to 19 and put the prompt on row 21. The digits and commands are plain
// text here, so a change to the functions they describe has to be made in this list too.
const std::vector<std::string>& SafekeepingHelp() {
  static const std::vector<std::string> kText = {
      "CLAIM REPORT, BACKUP AND RESTORE",
      "",
      " <1> Claim Report: a PDF of every entry of the catalog, grouped by",
      "     location, with its photos and receipts; A4 or Letter paper.",
      " <2> Backup: every file of the catalogs, the planner and the reports in",
      "     one .tar.gz file, with a MANIFEST holding each file's SHA-256.",
      " <3> Restore: the files of a backup back into the data directory, checked",
      "     whole first; the files there now move into BEFORE-RESTORE-<date>.",
      " <4> Claim Spreadsheet: the insurer's contents form as an .xlsx file.",
      " <5> Claim Folder: the PDF, the spreadsheet and a copy of each attachment.",
      " <6> Claim Details: policyholder, insurer, policy, claim and the loss.",
      " <7> Part to Report: one location, or a list of entries, for 1, 4 and 5.",
      "",
      "A file name without a folder is a file of the data directory; Enter",
      "alone takes the name offered; ESC at a question goes back.",
      "The same can be done from the command line: utility report pdf FILE,",
      "utility backup FILE, utility backup --list FILE, utility restore FILE.",
  };
  return kText;
}

// Only the frame gets the highlight; the normal colours come back before the text is written.
void DrawHelpFrame(Utility& u) {
  u.HighlightColours(kHighlight);
  console::DrawFrame(u.con, "<  HELP  SCREEN  >", kFrameWidth, kFrameBottomRow);
  u.NormalColours();
}

}  // namespace

// Any step other than kMenuHelp shows the safekeeping page and goes back to kSafekeeping, so a
// third help page needs its own choice both for the text and for the returned step.
Step HelpScreen(Utility& u, Step help) {
  const bool menu = help == Step::kMenuHelp;
  u.NormalColours();
  u.con.Clear();
  u.con.HideCursor();
  DrawHelpFrame(u);
  int row = 3;
  for (const std::string& line : menu ? MenuHelp() : SafekeepingHelp()) u.con.At(row++, 3, line);
  u.con.At(row + 1, 5, console::PushAnyKeyPrompt("to continue"));
  u.con.ShowCursor();
  u.con.WaitForKey();
  // Write carries on at the cursor, which the prompt left at its end, so nothing may move the
  // cursor between the two.
  u.con.Write(" HELP FINISHED ");
  return menu ? Step::kMenu : Step::kSafekeeping;
}

}  // namespace utility
