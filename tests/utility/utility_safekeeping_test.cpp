// Function 7 of UTILITY's menu on the scripted terminal: the claim report,
// the backup and the restore asked for by their keys, the file names typed
// into the line input, the answers and failures shown on the screen, and
// the help pages on F1.
#include <gtest/gtest.h>

#include <filesystem>

#include "backup/encrypted_file.h"
#include "claim/report_test_support.h"
#include "utility_harness.h"

namespace {

using utility_test::ScreenDump;
using utility_test::UtilityHarness;

// Plays whole key scripts against UTILITY's function 7 and checks both the text left on the screen
// and the files left on disk. Each Run begins again at the main menu, which is why the scripts
// repeat their leading keys. The data directory outlives a Run, so a later script works on what an
// earlier one wrote, and the order of the steps within a test matters. Each test copies the small
// fixture catalog into a harness of its own before the first key.
void UseSmallCatalog(UtilityHarness& h) { h.dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small"); }

TEST(UtilitySafekeeping, TheMenuLeadsToTheThreeFunctionsAndTheirHelp) {
  UtilityHarness h;
  UseSmallCatalog(h);
  h.Run("");
  EXPECT_EQ(h.Text(16, 28, 37), " <7> Claim Report / Backup / Restore ");
  EXPECT_EQ(h.Text(25, 2, 11), " F1 - HELP ");
  h.Run("F1");
  // The title row is counted out: one corner, 29 line characters, the 18 of the title and one more
  // line character make the 49 compared.
  EXPECT_EQ(h.Row(1).substr(0, 49), "\xDA" + std::string(29, '\xC4') + "<  HELP  SCREEN  >" + "\xC4");
  EXPECT_TRUE(h.Shows("THE INVENTORY UTILITIES look after the files of the current catalog."));
  EXPECT_TRUE(h.Shows(" <8> Attachments: photos and receipts kept with an entry: attach a copy"));
  EXPECT_EQ(h.Text(22, 5, 28), "Push any key to continue... ") << "two rows below the text";
  h.Run("F1 x");
  EXPECT_TRUE(h.Shows("Select a function:"));
  h.Run("7");
  EXPECT_TRUE(h.Shows("CLAIM REPORT, BACKUP AND RESTORE"));
  // The path is made canonical because a temporary directory may be reached through a symbolic
  // link, and the screen shows the resolved form.
  EXPECT_TRUE(h.Shows("Data directory: " + std::filesystem::canonical(h.dir.path()).string()))
      << ScreenDump(h.screen());
  h.Run("7 F1");
  EXPECT_TRUE(h.Shows("utility backup FILE, utility backup --list FILE, utility restore FILE."));
  // Two levels are left here: x closes the help page back to function 7, and Esc then returns to
  // the main menu.
  h.Run("7 F1 x Esc");
  EXPECT_TRUE(h.Shows("Select a function:"));
}

TEST(UtilitySafekeeping, TheReportIsWrittenWhereTheUserSays) {
  UtilityHarness h;
  UseSmallCatalog(h);
  // Enter alone accepts the file name already offered, KARDO-CLAIM.PDF.
  h.Run("7 1 l Enter");
  EXPECT_TRUE(h.Shows("KARDO-CLAIM.PDF: 15 entries,")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("total value $3,106.63, 2 pages."));
  ASSERT_TRUE(h.dir.Exists("KARDO-CLAIM.PDF"));
  // The page size is checked only where pdfinfo is installed. It reports points, 72 to the inch,
  // so 8.5 by 11 inches reads 612 x 792.
  if (report_test::HaveTool("pdfinfo")) {
    EXPECT_NE(report_test::Output("pdfinfo " + (h.dir / "KARDO-CLAIM.PDF").string()).find("612 x 792"),
              std::string::npos)
        << "L chose letter paper";
  }
  // The typed name takes the place of the offered one instead of being added to it.
  h.Run("7 1 a MINE.PDF Enter");
  EXPECT_TRUE(h.dir.Exists("MINE.PDF"));
  // NO-FOLDER is never created, so opening the report for writing fails and the system's reason
  // must reach the screen.
  h.Run("7 1 a " + (h.dir / "NO-FOLDER").string() + "/R.PDF Enter");
  EXPECT_TRUE(h.Shows("The report was not made: cannot write")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("No such file or directory"));
  h.Run("7 1 Esc");
  EXPECT_TRUE(h.Shows("CLAIM REPORT, BACKUP AND RESTORE")) << "ESC at the paper question goes back";
  h.Run("7 1 a Esc Enter");
  EXPECT_TRUE(h.Shows("CLAIM REPORT, BACKUP AND RESTORE")) << "ESC in the file name goes back";
}

TEST(UtilitySafekeeping, BackupThenRestoreAfterAYes) {
  UtilityHarness h;
  UseSmallCatalog(h);
  // The archive goes to a second directory, apart from the data files that are spoiled and
  // restored.
  testing_support::TempDir away;
  const std::string backup = (away / "HOME.TAR.GZ").string();
  // The closing n declines encryption; in the restore scripts below, the same key answers the
  // question whether to go ahead.
  h.Run("7 2 " + backup + " Enter n");
  EXPECT_TRUE(h.Shows("The backup is in " + backup + ": 6 files")) << ScreenDump(h.screen());
  const std::string catalog = h.dir.Read("KARDO.DAT");
  h.dir.Write("KARDO.DAT", "spoiled");

  h.Run("7 3 " + backup + " Enter n");
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), "spoiled") << "N restores nothing";
  h.Run("7 3 " + backup + " Enter y");
  // The spoiled KARDO.DAT still counts among the six files replaced, since it is set aside like
  // the others.
  EXPECT_TRUE(h.Shows("Restored 6 files. The 6 files it replaced are in")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("  BEFORE-RESTORE-"));
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);

  away.Write("BAD.TAR.GZ", "not an archive");
  // No answer key follows Enter, because a file that is no archive is refused before the restore
  // asks for a yes.
  h.Run("7 3 " + (away / "BAD.TAR.GZ").string() + " Enter");
  EXPECT_TRUE(h.Shows("BAD.TAR.GZ cannot be restored: it is not a")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows(".tar.gz file. Nothing was changed."));
}

// The passphrase typed on the screen: shown as stars, asked twice for the
// backup and once for the restore, a wrong one or two that differ refused.
TEST(UtilitySafekeeping, AnEncryptedBackupFromTheMenu) {
  UtilityHarness h;
  UseSmallCatalog(h);
  testing_support::TempDir away;
  const std::string backup = (away / "SAFE.TAR.GZ").string();
  h.Run("7 2 " + backup + " Enter y");
  EXPECT_TRUE(h.Shows("Encrypt (Y/N)? ")) << ScreenDump(h.screen());
  // The two entries differ only in their last character, so both show seven stars and only the
  // comparison can tell them apart.
  h.Run("7 2 " + backup + " Enter y Attic.9 Enter Attic.8 Enter");
  EXPECT_TRUE(h.Shows("No backup was made: the two passphrases differ.")) << ScreenDump(h.screen());
  EXPECT_FALSE(away.Exists("SAFE.TAR.GZ"));

  // Eight characters less one leave seven stars; the blank expected after them proves that Bksp
  // also wiped the eighth from the screen.
  h.Run("7 2 " + backup + " Enter y Attic.9x Bksp");
  EXPECT_TRUE(h.Shows("Passphrase for the backup: ******* ")) << ScreenDump(h.screen());
  EXPECT_FALSE(h.Shows("Attic")) << "the passphrase itself is never on the screen";
  h.Run("7 2 " + backup + " Enter y Attic.9x Bksp Enter Attic.9 Enter");
  EXPECT_TRUE(h.Shows("passphrase no one can open it.")) << ScreenDump(h.screen());
  ASSERT_TRUE(away.Exists("SAFE.TAR.GZ"));
  EXPECT_TRUE(backup::FileLooksEncrypted(backup));
  const std::string stored = away.Read("SAFE.TAR.GZ");
  EXPECT_EQ(stored.find("KARDO.DAT"), std::string::npos) << "no name in the clear";
  EXPECT_EQ(stored.find("Attic.9"), std::string::npos);

  const std::string catalog = h.dir.Read("KARDO.DAT");
  h.dir.Write("KARDO.DAT", "spoiled");
  // The wrong passphrase is refused before the yes or no question, so the script ends without an
  // answer.
  h.Run("7 3 " + backup + " Enter Attic.8 Enter");
  EXPECT_TRUE(h.Shows("Passphrase of the backup: ******* ")) << ScreenDump(h.screen());
  EXPECT_TRUE(h.Shows("Nothing was changed.")) << ScreenDump(h.screen());
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), "spoiled") << "a wrong passphrase restores nothing";
  h.Run("7 3 " + backup + " Enter Esc");
  EXPECT_TRUE(h.Shows("Nothing was restored: no passphrase given.")) << ScreenDump(h.screen());
  // KARDO.DAT is still spoiled after the two refused attempts, so only this restore can bring the
  // saved bytes back.
  h.Run("7 3 " + backup + " Enter Attic.9 Enter y");
  EXPECT_TRUE(h.Shows("Restored 6 files.")) << ScreenDump(h.screen());
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);
}

}  // namespace
