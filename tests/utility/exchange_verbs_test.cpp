// The verbs as a user runs them: the built utility on a catalog directory,
// its exit status, what it writes on stdout and stderr, and for every bad
// input a one-line message, exit status 2 and the files unchanged byte for
// byte.
#include <gtest/gtest.h>

#include "exchange_harness.h"

namespace {

using namespace exchange_test;

TEST(UtilityVerbs, CheckTellsMatchAndDifferenceByItsExitStatusAndRebuildMends) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  RunResult run = RunUtility(dir, "check");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), 3u);
  EXPECT_NE(run.out.find("KARDOX01.NDX (DESCRIPTION): all 16 keys match the catalog."), std::string::npos);

  CatalogMaker maker(dir, "KARDO", 1);
  maker.count = 16;
  maker.last_saved = 16;
  maker.Save({{"DESCRIPTION", "NEW LAMP"}});
  run = RunUtility(dir, "check");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("KARDOX01.NDX (DESCRIPTION): 1 key missing."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("missing: entry 17 \"NEW LAMP\""), std::string::npos) << run.out;

  run = RunUtility(dir, "rebuild");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "The three index files of KARDO are built: 17, 16 and 16 keys.\n");
  EXPECT_EQ(RunUtility(dir, "check").status, 0);
}

TEST(UtilityVerbs, ExportToStdoutAndImportFromStdinWithTheCatalogNamedAsTyped) {
  TempDir dir;
  CatalogMaker maker(dir, "KARDO", 3);
  maker.Save({{"DESCRIPTION", "LAMP"}, {"OWNER(s)", "ANN"}});
  MakeEmptyCatalog(dir, "HOUSE", 3);
  const RunResult exported = RunUtility(dir, "export csv -");
  ASSERT_EQ(exported.status, 0) << exported.err;
  const RunResult imported = RunUtility(dir, "--catalog house import csv -", exported.out);
  EXPECT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.out, "1 entry saved in HOUSE as entry 1.\n");
  EXPECT_EQ(Stored(dir, "HOUSE", 1, "OWNER(s)"), "ANN");
  // The same bytes again are refused without --again (see below).
  const RunResult again = RunUtility(dir, "import csv --catalog HOUSE --dry-run --again -", exported.out);
  EXPECT_EQ(again.out, "1 entry would be saved in HOUSE as entry 2; nothing was changed.\n");
}

TEST(UtilityVerbs, ImportAddsTheKeysOfTheNewEntriesWhileIndexingIsOn) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  dir.Write("new.csv", "DESCRIPTION,MODEL#,ID MARK\nAARDVARK LAMP,AA-1,\nZEBRA,,ZZ\n");
  const RunResult run = RunUtility(dir, "import csv new.csv");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 entries saved in KARDO as entries 17 to 18, with their index keys.\n");
  const RunResult check = RunUtility(dir, "check");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("KARDOX01.NDX (DESCRIPTION): all 18 keys match"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("KARDOX03.NDX (ID MARK): all 17 keys match"), std::string::npos) << check.out;
}

// Past a thousand new entries the import builds the three index files anew
// instead of adding each key through its journal; the indexes end the same.
TEST(UtilityVerbs, ALargeImportWhileIndexingIsOnLeavesIndexesThatMatch) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  std::string csv = "DESCRIPTION,MODEL#,ID MARK\n";
  for (int i = 1; i <= 1200; ++i) csv += "ITEM " + std::to_string(i) + ",M-" + std::to_string(i % 7) + ",ID" + std::to_string(i) + "\n";
  dir.Write("many.csv", csv);
  const RunResult run = RunUtility(dir, "import csv many.csv");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1200 entries saved in KARDO as entries 17 to 1216, with their index keys.\n");
  const RunResult check = RunUtility(dir, "check");
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("KARDOX01.NDX (DESCRIPTION): all 1216 keys match"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("KARDOX03.NDX (ID MARK): all 1216 keys match"), std::string::npos) << check.out;
}

TEST(UtilityVerbs, EveryBadInputIsOneLineExitTwoAndChangesNothing) {
  struct Case {
    const char* what;
    std::string arguments;
    std::string file;  // written as in.csv
    std::string message;
  };
  const std::string header = "DESCRIPTION,VALUE\r\n";
  const Case cases[] = {
      {"unclosed quote", "import csv in.csv", header + "LAMP,5\r\n\"OPEN,6\r\n",
       "utility: in.csv: row 3, column 1: a quoted field is not closed before the end of the file\n"},
      {"more fields than the header", "import csv in.csv", header + "LAMP,5,EXTRA\r\n",
       "utility: in.csv: row 2, column 3: more fields than the header's 2 columns\n"},
      {"no header", "import csv in.csv", "\r\nLAMP,5\r\n",
       "utility: in.csv: row 1: no header row (the first row is empty)\n"},
      {"not UTF-8", "import csv in.csv", header + "CAF\xE9,5\r\n",
       "utility: in.csv: row 2, column 1 (DESCRIPTION): not UTF-8 text (byte 0xE9)\n"},
      {"empty file", "import csv in.csv", "", "utility: in.csv: the file is empty\n"},
      {"no known column", "import csv in.csv", "Colour,Size\r\nred,9\r\n",
       "utility: in.csv: row 1: the header names no column UTILITY knows (a caption such as DESCRIPTION, or "
       "HB.name)\n"},
      {"a bad status", "import csv in.csv", "DESCRIPTION,STATUS\r\nA,gone\r\n",
       "utility: in.csv: row 2, column 2 (STATUS): a status is saved or deleted, not \"gone\"\n"},
      {"a price that is no amount", "import csv in.csv", "HB.name,HB.purchase_price\r\nA,12 EUR\r\n",
       "utility: in.csv: row 2, column 2 (HB.purchase_price): \"12 EUR\" is not an amount\n"},
      {"a missing input file", "import csv nothere.csv", header,
       "utility: nothere.csv: cannot be read (No such file or directory)\n"},
      {"a name with a digit", "--catalog HOME2 export csv out.csv", header,
       "utility: catalog name HOME2: a catalog name holds no \".\" and no digit\n"},
      {"a name too long", "--catalog FURNITURE export dbf out.dbf", header,
       "utility: catalog name FURNITURE: at most 8 characters, or 10 with a drive letter and \":\"\n"},
      {"a missing catalog", "--catalog GARAGE import csv in.csv", header + "A,1\r\n",
       "utility: catalog GARAGE: no such catalog (GARAGE.DAT does not exist)\n"},
      {"a drive without its directory", "--catalog B:HOUSE check", header,
       "utility: catalog B:HOUSE: no such catalog (B:HOUSE.DAT does not exist)\n"},
      {"an export into a directory that does not exist", "export csv no/such/dir.csv", header,
       "utility: no/such/dir.csv: cannot be written (No such file or directory)\n"},
      {"no verb file", "export csv", header, "utility: FILE is required"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    CatalogMaker maker(dir, "KARDO", 1);
    maker.Save({{"DESCRIPTION", "OLD"}});
    dir.Write("in.csv", c.file);
    const auto before = Snapshot(dir);
    const RunResult run = RunUtility(dir, c.arguments);
    EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.what;
    EXPECT_EQ(Lines(run.err).size(), 1u) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.what;
    EXPECT_EQ(Snapshot(dir), before) << c.what << ": a file changed";
  }
}

TEST(UtilityVerbs, HelpListsTheVerbs) {
  TempDir dir;
  const RunResult run = RunUtility(dir, "--help");
  EXPECT_EQ(run.status, 0);
  for (const char* verb : {"check", "rebuild", "export", "import", "--catalog"}) {
    EXPECT_NE(run.out.find(verb), std::string::npos) << verb;
  }
  const RunResult csv = RunUtility(dir, "import csv --help");
  EXPECT_NE(csv.out.find("--dry-run"), std::string::npos) << csv.out;
}

TEST(UtilityVerbs, AnExportThatCannotReplaceItsTargetLeavesNoPartialFile) {
  TempDir dir;
  CatalogMaker maker(dir, "KARDO", 1);
  maker.Save({{"DESCRIPTION", "LAMP"}});
  std::filesystem::create_directory(dir / "out.csv");
  dir.Write("out.csv/EARLIER", "kept");
  const auto before = Snapshot(dir);
  const RunResult run = RunUtility(dir, "export csv out.csv");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err.substr(0, 34), "utility: out.csv: cannot be writte") << run.err;
  EXPECT_EQ(Snapshot(dir), before) << "no out.csv.part left behind";
  EXPECT_EQ(dir.Read("out.csv/EARLIER"), "kept");
}

}  // namespace
