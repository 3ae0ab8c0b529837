// The claim package from the command line, as a user runs it: the claim
// details set and shown (every code page 437 character, text in any
// script, kept in UTF-8 in CLAIM.TXT, 0600, in the backup), the reports
// of a part of the household, `utility check` naming the amounts that do
// not read whole, and every refusal told in one line with exit status 2
// and nothing written.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "console/cp437.h"
#include "console/terminal_text.h"
#include "exchange/exchange_harness.h"
#include "claim/report_test_support.h"

namespace {

using namespace exchange_test;

// HOUSE at COMPLETE: a piano and a harp in the hall (spelled two ways, the
// harp's ORIGINAL COST read as 0), a clock whose VALUE reads as 1, a vase
// marked deleted.
void House(const TempDir& dir) {
  CatalogMaker house(dir, "HOUSE", 5);
  house.Save({{"DESCRIPTION", "PIANO"}, {"VALUE", "4000"}, {"LOCATION", "HALL"}, {"OWNER(s)", "ANN"}});
  house.Save({{"DESCRIPTION", "HARP"}, {"VALUE", "1500"}, {"LOCATION", " hall"}, {"ORIGINAL COST $", "$1,200"}});
  house.Save({{"DESCRIPTION", "CLOCK"}, {"VALUE", "1,500"}, {"LOCATION", "STUDY"}});
  house.Save({{"DESCRIPTION", "VASE"}, {"VALUE", "90"}}, true);
}

// A shell word of `text`, whatever it holds.
std::string Word(const std::string& text) {
  std::string word = "'";
  for (char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return word + "'";
}

TEST(ClaimVerbs, TheDetailsAreSetShownAndKeptInUtf8InTheDataDirectory) {
  TempDir dir;
  House(dir);
  // Every code page 437 character that is not a blank, as UTF-8; then a
  // name in a script code page 437 has no byte for.
  std::string every;
  for (int b = 1; b < 255; ++b) {
    if (b != ' ') every += console::cp437::ToUtf8(std::string(1, static_cast<char>(b)));
  }
  const std::string chinese = "\u674E\u5C0F\u9F99";
  const std::pair<std::string, std::string> fields[] = {
      {"holder", every},       {"address", chinese + " 12 Elm Street"}, {"phone", "+1 555 0100"},
      {"email", "ann@example.org"}, {"insurer", "Acme Mutual"},        {"policy", "HO-3 998877"},
      {"claim", "CL-2026-0042"},    {"loss-date", "2026-02-28"},        {"cause", "Kitchen fire"},
      {"description", "A pan fire; smoke in the hall."},
  };
  for (const auto& [field, value] : fields) {
    const RunResult run = RunUtility(dir, "claim set " + field + " " + Word(value));
    EXPECT_EQ(run.status, 0) << field << ": " << run.err;
    EXPECT_EQ(run.out, "Claim details: " + field + " set.\n");
  }
  RunResult run = RunUtility(dir, "claim show");
  EXPECT_EQ(run.status, 0) << run.err;
  std::string expected;
  for (const auto& [field, value] : fields) expected += field + ": " + console::TerminalSafe(value) + "\n";
  EXPECT_EQ(run.out, expected);
  const std::string file = dir.Read("CLAIM.TXT");
  EXPECT_NE(file.find("holder: " + every + "\n"), std::string::npos) << "kept byte for byte, in UTF-8";
  EXPECT_NE(file.find("address: " + chinese + " 12 Elm Street\n"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat((dir / "CLAIM.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // An empty VALUE clears the field; the others stay.
  run = RunUtility(dir, "claim set phone ''");
  EXPECT_EQ(run.out, "Claim details: phone cleared.\n");
  run = RunUtility(dir, "claim show");
  EXPECT_NE(run.out.find("\nphone:\nemail: ann@example.org\n"), std::string::npos) << run.out;

  // The details travel with the backup.
  run = RunUtility(dir, "backup ../" + dir.path().filename().string() + "-claim.tgz");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string archive = (dir.path().parent_path() / (dir.path().filename().string() + "-claim.tgz")).string();
  run = RunUtility(dir, "backup --list " + archive);
  EXPECT_NE(run.out.find("  CLAIM.TXT  "), std::string::npos) << run.out;
  std::filesystem::remove(archive);

  // The PDF opens with them.
  run = RunUtility(dir, "report pdf R.PDF");
  ASSERT_EQ(run.status, 0) << run.err;
  if (report_test::HaveTool("pdftotext")) {
    const std::string first = report_test::PdfText((dir / "R.PDF").string(), 1);
    EXPECT_NE(first.find("Acme Mutual"), std::string::npos) << first;
    EXPECT_NE(first.find("12 Elm Street"), std::string::npos);
  }
}

TEST(ClaimVerbs, ARefusedFieldOrValueIsToldInOneLineAndChangesNothing) {
  TempDir dir;
  House(dir);
  ASSERT_EQ(RunUtility(dir, "claim set holder 'Ann Smith'").status, 0);
  const auto before = Snapshot(dir);
  struct Case {
    std::string arguments;
    const char* told;
  };
  const Case cases[] = {
      {"claim set colour red", "colour"},
      {"claim set loss-date 2026-02-30", "\"2026-02-30\" is not a date; type it as YYYY-MM-DD"},
      {"claim set loss-date 28.02.2026", "is not a date"},
      {"claim set loss-date 2025-2-28", "is not a date"},
      {"claim set holder \"$(printf 'Ann\\nSmith')\"", "control character"},
      {"claim set holder \"$(printf 'Ann\\302\\205Smith')\"", "control character"},
      {"claim set holder \"$(printf '\\377\\376')\"", "not UTF-8"},
      {"claim set holder " + std::string(1001, 'x'), "longer than 1000 bytes"},
      {"claim set holder", "VALUE"},
      {"claim", ""},
  };
  for (const Case& c : cases) ExpectRefused(dir, c.arguments, c.told, before);
  EXPECT_EQ(RunUtility(dir, "claim set loss-date 2024-02-29").status, 0) << "a leap day is a date";
}

TEST(ClaimVerbs, TheReportsOfAPartAndWhatTheyRefuse) {
  TempDir dir;
  House(dir);
  RunResult run = RunUtility(dir, "report pdf --location HALL HALL.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote HALL.PDF: the catalog HOUSE, 2 entries (in LOCATION HALL), total value $5,500.00, 2 pages.\n");
  run = RunUtility(dir, "report xlsx --entries 1,3 TWO.XLSX");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote TWO.XLSX: the catalog HOUSE, 2 entries (entries 1, 3), total value $4,001.00.\n");
  run = RunUtility(dir, "report folder --paper letter --location study STUDY");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Wrote STUDY/: the catalog HOUSE, 1 entry (in LOCATION study), total value $1.00; claim-report.pdf "
            "(2 pages), contents.xlsx and 0 attachments.\n");
  run = RunUtility(dir, "report pdf --location GARAGE NONE.PDF");
  EXPECT_EQ(run.status, 0) << run.err << " a location of no entry gives a report that says so";
  EXPECT_NE(run.out.find("0 entries (in LOCATION GARAGE)"), std::string::npos) << run.out;

  // An attachment, so that the catalog has its attachment folder; a file
  // whose name would retitle a terminal.
  dir.Write("note.txt", "a note");
  ASSERT_EQ(RunUtility(dir, "attach 1 note.txt").status, 0);
  const std::string escape_name = "A\x1b]0;owned\x07.PDF";
  dir.Write(escape_name, "the user's");
  const auto before = Snapshot(dir);
  const std::pair<std::string, std::string> refused[] = {
      {"report pdf --entries 2-4 R.PDF", "entries 2-4: entry 4 is not a saved entry"},
      {"report xlsx --entries 9 R.XLSX", "entries 9: entry 9 does not exist (the catalog HOUSE has 4 entries)"},
      {"report folder --entries 1-x R", "entries 1-x: \"x\" is not an entry number"},
      {"report folder STUDY", "STUDY is not empty"},
      {"report folder .", ". is not empty"},
      {"report folder note.txt", "note.txt is not a folder"},
      {"report folder --force R", "--force"},
      {"report xlsx NO-SUCH-FOLDER/R.XLSX", "cannot write NO-SUCH-FOLDER/R.XLSX"},
      {"report xlsx --paper a4 R.XLSX", "--paper"},
      {"report folder", "DIR"},
      // The suite's files and places, by name in any case, whether they
      // exist or not, and an existing file without --force.
      {"report pdf HOUSE.DAT", "HOUSE.DAT: a file of the suite"},
      {"report xlsx claim.txt", "claim.txt: a file of the suite"},
      {"report pdf HALL.PDF", "HALL.PDF: exists; --force overwrites it"},
      {"report xlsx TWO.XLSX", "TWO.XLSX: exists; --force overwrites it"},
      {"report pdf " + Word(escape_name), "A\\x1B]0;owned\\x07.PDF: exists"},
      {"report folder HOUSE.DAT", "HOUSE.DAT: a file of the suite"},
      {"report folder HOUSE.ATT", "HOUSE.ATT: a file of the suite"},
      {"report folder NEW.ATT", "NEW.ATT: a file of the suite"},
      {"report folder HOUSE.ATT/1/CLAIM", "inside the attachment folder"},
  };
  for (const auto& [arguments, told] : refused) ExpectRefused(dir, arguments, told, before);
  const RunResult escaped = RunUtility(dir, "report pdf " + Word(escape_name));
  EXPECT_EQ(RawControls(escaped.err), 0u) << escaped.err;

  // --force replaces a report, and only a report.
  run = RunUtility(dir, "report pdf --force --location HALL HALL.PDF");
  EXPECT_EQ(run.status, 0) << run.err;
  run = RunUtility(dir, "report xlsx --force TWO.XLSX");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "Wrote TWO.XLSX: the catalog HOUSE, 3 entries, total value $5,501.00.\n");
  for (const char* suite : {"HOUSE.DAT", "CLAIM.TXT"}) {
    run = RunUtility(dir, std::string("report xlsx --force ") + suite);
    EXPECT_EQ(run.status, 2) << suite;
    EXPECT_NE(run.err.find("a file of the suite"), std::string::npos) << run.err;
  }
}

TEST(ClaimVerbs, CheckNamesEveryAmountThatDoesNotReadWholeAndEndsWithOne) {
  TempDir dir;
  House(dir);
  ASSERT_EQ(RunUtility(dir, "rebuild").status, 0);
  const RunResult run = RunUtility(dir, "check");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "HOUSEX01.NDX (DESCRIPTION): all 4 keys match the catalog.") << "the indexes themselves match";
  EXPECT_EQ(lines[3], "entry 2 (HARP): ORIGINAL COST \"$1,200\" does not read whole as a number; it counts as 0.00");
  EXPECT_EQ(lines[4], "entry 3 (CLOCK): VALUE \"1,500\" does not read whole as a number; it counts as 1.00");
}

}  // namespace
