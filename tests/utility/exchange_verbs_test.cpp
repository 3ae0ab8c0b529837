// The verbs as a user runs them: the built utility on a catalog directory,
// its exit status, what it writes on stdout and stderr, and for every bad
// input a one-line message, exit status 2 and the files unchanged byte for
// byte.
#include <gtest/gtest.h>

#include "exchange/exchange_harness.h"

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
  maker.count = catalog::EntryNumber{16};
  maker.last_saved = catalog::EntryNumber{16};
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

// check quotes index keys, the catalog's code page 437 text: shown in the
// glyphs the screens show, an ESC stored in a field cannot clear the
// terminal, nor a stored 0x9B (the cent sign) start a CSI sequence.
TEST(UtilityVerbs, CheckShowsTheKeysItQuotesAsTheirGlyphs) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  CatalogMaker maker(dir, "KARDO", 1);
  maker.count = catalog::EntryNumber{16};
  maker.last_saved = catalog::EntryNumber{16};
  maker.Save({{"DESCRIPTION", "LAMP\x1B[2J\x9B"}});
  const RunResult run = RunUtility(dir, "check");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("missing: entry 17 \"LAMP\u2190[2J\u00A2\"\n"), std::string::npos) << run.out;
  EXPECT_EQ(RawControls(run.out), 0u);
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
  // Each row leaves one indexed field empty: the first has no ID MARK, the second no MODEL#. Hence
  // 16 + 2 = 18 keys by DESCRIPTION but 16 + 1 = 17 by ID MARK.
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
  // The remainder by 7 gives only M-0 to M-6, so each MODEL# key is repeated over 170 times, while
  // DESCRIPTION and ID MARK differ in every row. The second index is thus tested with long runs of
  // equal keys.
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

// A file is known by the SHA-256 of its bytes: the same bytes again, by
// any name or from the standard input, are refused (a dry run too) until
// --again is given; the same rows in other bytes, or after the catalog was
// put back to before the import, are taken.
TEST(UtilityVerbs, TheSameFileImportedAgainIsRefusedUnlessAgainIsGiven) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  const auto original = Snapshot(dir);
  const std::string rows = "DESCRIPTION,MODEL#\nAARDVARK LAMP,AA-1\nZEBRA,ZZ\n";
  dir.Write("new.csv", rows);
  dir.Write("copy.csv", rows);
  ASSERT_EQ(RunUtility(dir, "import csv new.csv").status, 0);
  const auto imported = Snapshot(dir);
  const std::string refusal =
      ": these rows look imported already (as entries 17 to 18); nothing was imported (--again imports them anyway)\n";
  struct Case {
    const char* arguments;
    std::string input;
    std::string name;
  };
  for (const Case& c : {Case{"import csv new.csv", "", "new.csv"}, Case{"import csv copy.csv", "", "copy.csv"},
                        Case{"import csv -", rows, "-"}, Case{"import csv --dry-run new.csv", "", "new.csv"}}) {
    const RunResult run = RunUtility(dir, c.arguments, c.input);
    EXPECT_EQ(run.status, 2) << c.arguments;
    EXPECT_EQ(run.err, "utility: " + c.name + refusal) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
    EXPECT_EQ(Snapshot(dir), imported) << c.arguments << ": a file changed";
  }
  const RunResult again = RunUtility(dir, "import csv --again new.csv");
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.out, "2 entries saved in KARDO as entries 19 to 20, with their index keys.\n");
  dir.Write("crlf.csv", "DESCRIPTION,MODEL#\r\nAARDVARK LAMP,AA-1\r\nZEBRA,ZZ\r\n");
  EXPECT_EQ(RunUtility(dir, "import csv crlf.csv").status, 0) << "other bytes, another file";
  // The catalog as before the imports (from a backup, say): its entries
  // are gone, and the file may come in again.
  for (const auto& [name, bytes] : original) dir.Write(name, bytes);
  const RunResult restored = RunUtility(dir, "import csv new.csv");
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(restored.out, "2 entries saved in KARDO as entries 17 to 18, with their index keys.\n");
}

// What a killed import can leave (a spool of the standard input, a copy of
// an index half made or whole, a journal cut short) goes at the next
// verb's start; a user's files of like names stay.
TEST(UtilityVerbs, AnImportRemovesWhatAKilledOneLeftAndNoOtherFile) {
  TempDir dir;
  dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
  dir.Write("new.csv", "DESCRIPTION\nLAMP\n");
  const char* const left[] = {".KARDO.DAT.import-spool", ".KARDOX01.NDX.import-copying", ".KARDOX02.NDX.import-before",
                              "KARDO.IMJ"};
  const char* const users[] = {".KARDO.DAT.import-spool.mine", "KARDOX01.NDX.import-before", ".KARDOX01.NDX.old",
                               "KARDO.IMJ.txt"};
  for (const char* name : left) dir.Write(name, "BBIMPJ");
  for (const char* name : users) dir.Write(name, "mine");
  const RunResult run = RunUtility(dir, "import csv new.csv");
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* name : left) EXPECT_FALSE(dir.Exists(name)) << name;
  for (const char* name : users) EXPECT_EQ(dir.Read(name), "mine") << name;
  EXPECT_EQ(RunUtility(dir, "check").status, 0) << "the index copy left over was not put back";
}

TEST(UtilityVerbs, EveryBadInputIsOneLineExitTwoAndChangesNothing) {
  struct Case {
    const char* what;
    std::string arguments;
    // Written for every case, even those whose arguments never read it.
    std::string file;  // written as in.csv
    std::string message;
  };
  const std::string header = "DESCRIPTION,VALUE\r\n";
  // Rows are counted from 1 with the header as row 1, so in the first case the unclosed quote
  // stands in row 3.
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
    // A fresh directory for each case keeps one case's damage from showing up in the next.
    TempDir dir;
    CatalogMaker maker(dir, "KARDO", 1);
    maker.Save({{"DESCRIPTION", "OLD"}});
    dir.Write("in.csv", c.file);
    // Taken after in.csv is written, so the input file is compared as well as the catalog.
    const auto before = Snapshot(dir);
    const RunResult run = RunUtility(dir, c.arguments);
    EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
    // Compares only the beginning, because the last case gives its message without the line's end;
    // the line count below rules out further lines.
    EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.what;
    EXPECT_EQ(Lines(run.err).size(), 1u) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, "") << c.what;
    // The maps compare names as well as bytes, so a newly created output file fails here too.
    EXPECT_EQ(Snapshot(dir), before) << c.what << ": a file changed";
  }
}

// --catalog takes a name as KARDO's file-name screen and the next loading
// take it: a name KARDO would store and then replace by KARDO (a blank or a
// sign first, a letter beyond ASCII) is refused instead of working on
// KARDO, told with the name escaped, and nothing is imported anywhere.
TEST(UtilityVerbs, CatalogNamesAreTakenOnlyWhenKardoWouldOpenThatCatalog) {
  const auto refused = [](const std::string& shown, const std::string& reason) {
    return "utility: catalog name " + shown + ": " + reason + "\n";
  };
  const std::string kLead = "a catalog name does not start with a blank or any of !\"#$%&'()*+,-/ and holds only "
                            "ASCII characters";
  const std::string kCharacter = "a catalog name holds no \".\" and no digit";
  const std::string kLength = "at most 8 characters, or 10 with a drive letter and \":\"";
  struct Case {
    std::string typed;
    std::string into;  // the catalog imported into, "" when refused
    std::string err;
  };
  const Case cases[] = {
      {"", "KARDO", ""},
      {"kardo", "KARDO", ""},
      {"house", "HOUSE", ""},
      {" HOUSE", "", refused(" HOUSE", kLead)},
      {"-HOUSE", "", refused("-HOUSE", kLead)},
      {"/HOUSE", "", refused("/HOUSE", kLead)},
      {"*HOUSE", "", refused("*HOUSE", kLead)},
      {"\xC3\x89T\xC3\x89", "", refused("\xC3\x89T\xC3\x89", kLead)},  // ETE with accents, in UTF-8
      {"HO\xC3\x89", "", refused("HO\xC3\x89", kLead)},
      {"\x1B[J\x07X", "", refused("\\x1B[J\\x07X", kLead)},  // clear the screen, ring the bell
      {"HOME2", "", refused("HOME2", kCharacter)},
      {"HO.SE", "", refused("HO.SE", kCharacter)},
      {"\x1B]0;HOUSE\x07", "", refused("\\x1B]0;HOUSE\\x07", kLength)},
      // KARDO's rules take it; the file device then has no such file.
      {"H\x1B[J", "", "utility: catalog H\\x1B[J: no such catalog (H\\x1B[J.DAT does not exist)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("--catalog '" + c.typed + "'");
    TempDir dir;
    CatalogMaker maker(dir, "KARDO", 1);
    maker.Save({{"DESCRIPTION", "OLD"}});
    MakeEmptyCatalog(dir, "HOUSE", 1);
    dir.Write("in.csv", "DESCRIPTION\r\nLAMP\r\n");
    const auto before = Snapshot(dir);
    const RunResult run = RunUtility(dir, "--catalog '" + c.typed + "' import csv in.csv");
    if (c.into.empty()) {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err, c.err);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Snapshot(dir), before) << "a file changed";
    } else {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_EQ(Stored(dir, c.into, c.into == "KARDO" ? 2 : 1, "DESCRIPTION"), "LAMP");
      const std::string other = c.into == "KARDO" ? "HOUSE.DAT" : "KARDO.DAT";
      EXPECT_EQ(dir.Read(other), before.at(other)) << "only the catalog named takes the entry";
    }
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
  // A directory that is not empty cannot be replaced by a file, which makes the export fail at its
  // target.
  std::filesystem::create_directory(dir / "out.csv");
  dir.Write("out.csv/EARLIER", "kept");
  const auto before = Snapshot(dir);
  const RunResult run = RunUtility(dir, "export csv out.csv");
  EXPECT_EQ(run.status, 2);
  // The first 34 characters stop just short of the end of "written", leaving the system's reason
  // out of the comparison.
  EXPECT_EQ(run.err.substr(0, 34), "utility: out.csv: cannot be writte") << run.err;
  EXPECT_EQ(Snapshot(dir), before) << "no out.csv.part left behind";
  // Snapshot records a directory only as a marker, without looking inside, so the file within it
  // needs its own check.
  EXPECT_EQ(dir.Read("out.csv/EARLIER"), "kept");
}

}  // namespace
