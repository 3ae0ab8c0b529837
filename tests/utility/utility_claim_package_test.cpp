// The claim package from UTILITY's function 7 on the scripted terminal:
// the claim details typed field by field (a date of loss refused when it
// is not one), the part of the household chosen, and the report, the
// spreadsheet and the folder made of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "exchange/exchange_harness.h"
#include "claim/report_test_support.h"
#include "utility_harness.h"

namespace {

using utility_test::ScreenDump;
using utility_test::UtilityHarness;

// KARDO at DETAIL: two entries in the kitchen (spelled two ways), one in
// the hall, one without a room.
void Kitchen(UtilityHarness& h) {
  // The tests below rely on these four entries in this order: entry 5 must not exist, and the
  // totals are worked out from these values.
  exchange_test::CatalogMaker kardo(h.dir, "KARDO", 3);
  kardo.Save({{"DESCRIPTION", "TOASTER"}, {"VALUE", "40"}, {"LOCATION", "KITCHEN"}});
  // In the totals the value "1,500" counts as 1, which is where the odd dollar in $41.00 and
  // $4,066.00 comes from.
  kardo.Save({{"DESCRIPTION", "KETTLE"}, {"VALUE", "1,500"}, {"LOCATION", "Kitchen"}});
  kardo.Save({{"DESCRIPTION", "PIANO"}, {"VALUE", "4000"}, {"LOCATION", "HALL"}});
  kardo.Save({{"DESCRIPTION", "RADIO"}, {"VALUE", "25"}});
}

TEST(UtilityClaimPackage, FunctionSevenOffersTheThreeReportsTheDetailsAndThePart) {
  UtilityHarness h;
  Kitchen(h);
  h.Run("7");
  for (const char* item : {" <1> Claim Report (PDF) ", " <2> Backup ", " <3> Restore ", " <4> Claim Spreadsheet (XLSX) ",
                           " <5> Claim Folder ", " <6> Claim Details ", " <7> Part to Report ", "All saved entries."}) {
    EXPECT_TRUE(h.Shows(item)) << item << "\n" << ScreenDump(h.screen());
  }
  h.Run("7 F1");
  EXPECT_TRUE(h.Shows(" <4> Claim Spreadsheet: the insurer's contents form as an .xlsx file."));
  EXPECT_TRUE(h.Shows(" <7> Part to Report: one location, or a list of entries, for 1, 4 and 5."));
  EXPECT_TRUE(h.Shows("utility backup FILE, utility backup --list FILE, utility restore FILE."));
}

TEST(UtilityClaimPackage, TheDetailsAreTypedFieldByFieldAndKeptAtOnce) {
  UtilityHarness h;
  Kitchen(h);
  h.Run("7 6");
  EXPECT_TRUE(h.Shows(" CLAIM DETAILS ")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows(" <1> Policyholder"));
  EXPECT_TRUE(h.Shows(" <0> Description of the loss"));
  // The script is split at blanks, so a blank inside a typed name has to be given as the key
  // Space.
  h.Press("1 Ann Space Smith Enter 5 Acme Enter");
  // Read while the program still runs, so each value must be written when its Enter is pressed.
  // Fields without a value get no line.
  EXPECT_EQ(h.dir.Read("CLAIM.TXT"), "# BelongingsBook claim details\nholder: Ann Smith\ninsurer: Acme\n");
  EXPECT_TRUE(h.Shows("Ann Smith")) << ScreenDump(h.screen());

  const int beeps = h.terminal.beeps();
  // The date has the right form but names a day February lacks, so checking the pattern alone
  // would let it through.
  h.Press("8 2026-02-30 Enter");
  EXPECT_TRUE(h.Shows("loss-date: \"2026-02-30\" is not a date; type it as YYYY-MM-DD")) << ScreenDump(h.screen());
  EXPECT_EQ(h.terminal.beeps(), beeps + 1);
  // The x only dismisses the message; the field must then be chosen again with 8.
  h.Press("x 8 2026-02-28 Enter");
  EXPECT_NE(h.dir.Read("CLAIM.TXT").find("loss-date: 2026-02-28\n"), std::string::npos);
  h.Press("5 Esc Enter");
  EXPECT_NE(h.dir.Read("CLAIM.TXT").find("insurer: Acme\n"), std::string::npos) << "ESC keeps the value";
  // The field opens empty, not with the old value in it, so Enter by itself stores nothing and the
  // whole insurer line goes from the file.
  h.Press("5 Enter");
  EXPECT_EQ(h.dir.Read("CLAIM.TXT").find("insurer"), std::string::npos) << "Enter alone clears it";
  h.Press("Esc");
  EXPECT_TRUE(h.Shows("CLAIM REPORT, BACKUP AND RESTORE"));
}

// What a function's outcome says, its wrapped rows (from row 12) joined
// again.
std::string Outcome(const UtilityHarness& h) {
  // Rows are joined with a blank and runs of blanks shrink to one, so a sentence is found wherever
  // the screen wrapped it. The length of the temporary directory's path moves those breaks, which
  // is why the expected texts start at the slash before the file name.
  std::string text;
  for (int row = 12; row <= 24; ++row) text += h.Row(row) + " ";
  return std::regex_replace(text, std::regex(" +"), " ");
}

// One run carries the whole test: Press goes on where the program waits, while Run would start it
// anew. The order matters, since later steps depend on the part chosen and the files made earlier.
TEST(UtilityClaimPackage, ThePartChosenIsWhatTheReportsAreMadeOf) {
  UtilityHarness h;
  Kitchen(h);
  h.Run("7 7 L Space kitchen Enter");
  // Case is ignored in the match: kitchen takes both KITCHEN and Kitchen, entries 1 and 2.
  EXPECT_TRUE(h.Shows("The entries whose LOCATION is \"kitchen\". 2 entries of 4.")) << ScreenDump(h.screen());
  h.Press("x");
  EXPECT_TRUE(h.Shows("Now: The entries whose LOCATION is \"kitchen\".")) << ScreenDump(h.screen());
  // The range runs past the last entry, and the first number without an entry is the one named. A
  // refused list leaves the earlier choice in force, as the check after Esc shows.
  h.Press("N 2-9 Enter");
  EXPECT_TRUE(h.Shows("entries 2-9: entry 5 does not exist (the catalog KARDO has 4 entries).")) << ScreenDump(h.screen());
  h.Press("x Esc");
  EXPECT_TRUE(h.Shows("The entries whose LOCATION is \"kitchen\".")) << "function 7 tells the part";

  // Enter without a name takes the default, KARDO-CLAIM.PDF. The total is 40 + 1 = 41.
  h.Press("1 a Enter");
  EXPECT_NE(Outcome(h).find("/KARDO-CLAIM.PDF: 2 entries, total value $41.00, 2 pages. Part reported: The entries "
                            "whose LOCATION is \"kitchen\"."),
            std::string::npos)
      << ScreenDump(h.screen());
  // The text inside the PDF is checked only where pdftotext is installed; elsewhere the test goes
  // on without it.
  if (report_test::HaveTool("pdftotext")) {
    EXPECT_NE(report_test::PdfText((h.dir / "KARDO-CLAIM.PDF").string(), 1).find("Part reported"), std::string::npos);
  }
  h.Press("x 4 Enter");
  EXPECT_NE(Outcome(h).find("/KARDO-CLAIM.XLSX: 2 entries, total value $41.00. Part reported"), std::string::npos)
      << ScreenDump(h.screen());
  EXPECT_TRUE(h.dir.Exists("KARDO-CLAIM.XLSX"));
  h.Press("x 5 l Enter");
  EXPECT_TRUE(h.Shows("The claim folder is ")) << ScreenDump(h.screen());
  EXPECT_TRUE(std::filesystem::exists(h.dir / "KARDO-CLAIM" / "contents.xlsx"));
  // The same default folder again, now holding the contents made a step earlier, so it is refused.
  h.Press("x 5 a Enter");
  EXPECT_NE(Outcome(h).find("The claim folder was not made: "), std::string::npos) << ScreenDump(h.screen());
  EXPECT_NE(Outcome(h).find("/KARDO-CLAIM is not empty: name a new or empty folder."), std::string::npos);
  h.Press("x 5 a KARDO.DAT Enter");
  EXPECT_NE(Outcome(h).find("The claim folder was not made: "), std::string::npos) << ScreenDump(h.screen());
  EXPECT_NE(Outcome(h).find("/KARDO.DAT: a file of the suite"), std::string::npos) << "a folder is refused it too";

  // A goes back to all entries, and the 1 after it already acts in the menu of function 7. The
  // total becomes 40 + 1 + 4000 + 25 = 4,066, and the outcome no longer mentions a part.
  h.Press("x 7 A 1 a MORE.PDF Enter");
  EXPECT_NE(Outcome(h).find("/MORE.PDF: 4 entries, total value $4,066.00, 2 pages. "), std::string::npos)
      << ScreenDump(h.screen());
  EXPECT_EQ(Outcome(h).find("Part reported"), std::string::npos);
}

}  // namespace
