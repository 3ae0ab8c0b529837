// The report, backup and restore verbs as a user runs them: the built
// utility in a data directory, its exit status and what it writes on
// stdout and stderr; a bad command line or a file that cannot be written is
// told in one line with exit status 2 and nothing changed.
#include <gtest/gtest.h>

#include "exchange_harness.h"
#include "catalog/catalog_lock.h"
#include "utility/report_test_support.h"

namespace {

using namespace exchange_test;

TEST(SafekeepingVerbs, ReportPdfOfTheCatalogNamedOnThePaperChosen) {
  TempDir dir;
  CatalogMaker house(dir, "HOUSE", 3);
  house.Save({{"DESCRIPTION", "PIANO"}, {"VALUE", "4000"}, {"LOCATION", "HALL"}, {"OWNER(s)", "ANN"}});
  house.Save({{"DESCRIPTION", "HARP"}, {"VALUE", "1,500"}, {"LOCATION", "HALL"}});
  MakeEmptyCatalog(dir, "KARDO", 1);

  RunResult run = RunUtility(dir, "report pdf --catalog house --paper LETTER HOUSE.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote HOUSE.PDF: the catalog HOUSE, 2 entries, total value $4,001.00, 2 pages.\n");
  run = RunUtility(dir, "--catalog HOUSE report pdf A4.PDF");
  EXPECT_EQ(run.status, 0) << run.err << " --catalog before the verb";
  if (report_test::HaveTool("pdfinfo")) {
    EXPECT_NE(report_test::Output("pdfinfo " + (dir / "HOUSE.PDF").string()).find("612 x 792"), std::string::npos);
    EXPECT_NE(report_test::Output("pdfinfo " + (dir / "A4.PDF").string()).find("(A4)"), std::string::npos);
    EXPECT_NE(report_test::PdfText((dir / "A4.PDF").string(), 2).find("LOCATION: HALL"), std::string::npos);
  }
  run = RunUtility(dir, "report pdf --catalog KARDO EMPTY.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote EMPTY.PDF: the catalog KARDO, 0 entries, total value $0.00, 1 page.\n");
}

TEST(SafekeepingVerbs, ABadCommandLineOrFileIsToldInOneLineAndChangesNothing) {
  TempDir dir;
  MakeEmptyCatalog(dir, "KARDO", 1);
  const auto before = Snapshot(dir);
  struct Case {
    const char* arguments;
    const char* told;  // a part of the line on stderr
  };
  const Case cases[] = {
      {"report pdf --paper legal R.PDF", "legal"},
      {"report pdf", "FILE"},
      {"report R.PDF", ""},
      {"report pdf --catalog GARAGE R.PDF", "GARAGE"},
      {"report pdf --catalog HO1SE R.PDF", "HO1SE"},
      {"report pdf NO-SUCH-FOLDER/R.PDF", "cannot write NO-SUCH-FOLDER/R.PDF: No such file or directory"},
      {"backup NO-SUCH-FOLDER/B.TGZ", "cannot write NO-SUCH-FOLDER/B.TGZ"},
      {"backup --list MISSING.TGZ", "MISSING.TGZ cannot be restored: it cannot be read"},
      {"restore MISSING.TGZ", "Nothing was changed."},
      {"backup", "FILE"},
  };
  for (const Case& c : cases) ExpectRefused(dir, c.arguments, c.told, before);
}

TEST(SafekeepingVerbs, BackupListAndRestoreInTheDataDirectory) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const auto before = Snapshot(dir);
  RunResult run = RunUtility(dir, "backup ../" + dir.path().filename().string() + ".tgz");
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + ".tgz")).string();
  EXPECT_NE(run.out.find(": 6 files of "), std::string::npos) << run.out;
  run = RunUtility(dir, "backup --list " + archive);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 7u) << run.out;
  EXPECT_NE(run.out.find("        3200  KARDO.DAT  "), std::string::npos) << run.out;

  dir.Write("KARDO.DAT", "spoiled");
  run = RunUtility(dir, "restore " + archive);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("Restored 6 files from " + archive), std::string::npos) << run.out;
  auto after = Snapshot(dir);
  std::string saved;
  for (auto it = after.begin(); it != after.end();) {
    if (it->first.rfind("BEFORE-RESTORE-", 0) == 0) {
      saved = it->first;
      it = after.erase(it);
    } else {
      ++it;
    }
  }
  EXPECT_TRUE(after == before) << "every file as it was at the backup";
  EXPECT_EQ(dir.Read(saved + "/KARDO.DAT"), "spoiled");
  std::filesystem::remove(archive);
}

// While another program holds a catalog's lock (here: this test, as KARDO
// would), neither a backup nor a restore starts, and nothing is written.
TEST(SafekeepingVerbs, BackupAndRestoreWaitForNoProgramToHoldACatalog) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + "-held.tgz")).string();
  ASSERT_EQ(RunUtility(dir, "backup " + archive).status, 0);
  dir.Write("CAVEL.DAT", std::string(64, '\0'));
  for (const char* held : {"KARDO.DAT", "CAVEL.DAT"}) {
    SCOPED_TRACE(held);
    console::PosixFileSystem files(console::FileNaming{dir.str(), {}});
    catalog::CatalogLock lock;
    ASSERT_TRUE(lock.Take(files, held));
    const auto before = Snapshot(dir);
    RunResult run = RunUtility(dir, "backup again.tgz");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(std::string(held) + " is in use by another program"), std::string::npos) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    run = RunUtility(dir, "restore " + archive);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("in use by another program"), std::string::npos) << run.err;
    EXPECT_TRUE(Snapshot(dir) == before) << "nothing written, nothing moved aside";
  }
  std::filesystem::remove(archive);
}

}  // namespace
