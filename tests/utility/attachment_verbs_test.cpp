// attach, attachments and detach as a user runs them, the CSV export's
// ATTACHMENTS column, and check's list of attachment folders of no entry.
#include <gtest/gtest.h>

#include "exchange/exchange_harness.h"
#include "exchange/csv_reader.h"

namespace {

using namespace exchange_test;

// The JPEG start bytes stand in a literal of their own because a hex escape takes every hex digit
// that follows, and the "a" of "a photo" would be drawn into \xE0. The content is 4 + 7 = 11
// bytes, the SIZE that the listings below expect.
const std::string kJpeg = std::string("\xFF\xD8\xFF\xE0", 4) + "a photo";
// 18 bytes, the size the listings give for the receipt.
const std::string kPdf = "%PDF-1.4 a receipt";

// The fixture catalog (16 saved entries) with entry 2 marked deleted and
// two files to attach.
struct AttachFixture {
  AttachFixture() {
    dir.CopyFrom(std::string(BB_FIXTURES_DIR) + "/catalog-small");
    std::string main = dir.Read("KARDO.DAT");
    // Entry n starts at (n - 1) * kLength, so entry 2 starts at exactly kLength. Only its status
    // field is overwritten; the rest of the record stays as the fixture has it.
    console::PutInt16(main, catalog::main_record::kLength + catalog::main_record::kStatus, catalog::kStatusDeleted);
    dir.Write("KARDO.DAT", main);
    dir.Write("tv.jpg", kJpeg);
    // The name holds a blank and a semicolon, so command lines must quote it. It also contains ";
    // ", the very text that separates names in the CSV column.
    dir.Write("receipt; 2024.pdf", kPdf);
  }
  TempDir dir;
};

// One run of the utility and what it answers.
struct Step {
  std::string arguments;
  int status;
  std::string out;
  std::string err;
};

// The checks are EXPECTs, so a wrong status does not hide wrong output, and the trace names the
// command line that failed. The run is returned for callers that look at its raw text again.
RunResult ExpectAnswer(const TempDir& dir, const Step& s) {
  SCOPED_TRACE(s.arguments);
  RunResult run = RunUtility(dir, s.arguments);
  EXPECT_EQ(run.status, s.status);
  EXPECT_EQ(run.out, s.out);
  EXPECT_EQ(run.err, s.err);
  return run;
}

TEST(AttachmentVerbs, AttachListDetach) {
  AttachFixture f;
  // The steps share one directory and their order matters: tv-2.jpg exists only because entry 3
  // already had a tv.jpg, and a later step detaches it. Listings go by entry, then by name in byte
  // order, where "-" comes before "." and so tv-2.jpg before tv.jpg.
  const Step steps[] = {
      {"attachments", 0, "No entry has attachments.\n", ""},
      {"attach 3 tv.jpg 'receipt; 2024.pdf'", 0,
       "Attached to entry 3: tv.jpg\nAttached to entry 3: receipt; 2024.pdf\n", ""},
      {"attach 3 tv.jpg", 0, "Attached to entry 3: tv-2.jpg (from tv.jpg)\n", ""},
      // A deleted entry keeps and takes attachments.
      {"--catalog kardo attach 2 tv.jpg", 0, "Attached to entry 2: tv.jpg\n", ""},
      {"attachments 3", 0,
       "ENTRY  TYPE        SIZE  NAME\n"
       "    3  PDF           18  receipt; 2024.pdf\n"
       "    3  JPEG          11  tv-2.jpg\n"
       "    3  JPEG          11  tv.jpg\n",
       ""},
      {"attachments 4", 0, "Entry 4 has no attachments.\n", ""},
      {"detach 3 tv-2.jpg", 0, "Detached tv-2.jpg from entry 3.\n", ""},
      {"attachments", 0,
       "ENTRY  TYPE        SIZE  NAME\n"
       "    2  JPEG          11  tv.jpg\n"
       "    3  PDF           18  receipt; 2024.pdf\n"
       "    3  JPEG          11  tv.jpg\n",
       ""},
  };
  for (const Step& s : steps) ExpectAnswer(f.dir, s);
  // Attaching copies: the store has the bytes and the user's own file is still there. Detaching
  // tv-2.jpg took neither.
  EXPECT_EQ(f.dir.Read("KARDO.ATT/3/tv.jpg"), kJpeg);
  EXPECT_EQ(f.dir.Read("tv.jpg"), kJpeg);
}

TEST(AttachmentVerbs, RefusalsChangeNothing) {
  AttachFixture f;
  // Entry 1 needs one attachment beforehand, so that the refused detaches have something they
  // could wrongly remove.
  ASSERT_EQ(RunUtility(f.dir, "attach 1 tv.jpg").status, 0);
  std::filesystem::create_directories(f.dir / "photos");
  struct Case {
    std::string arguments;
    std::string err;
  } cases[] = {
      {"attach 17 tv.jpg", "utility: entry 17 holds no saved or deleted entry\n"},
      {"attach 0 tv.jpg", "utility: ENTRY: \"0\" is not an entry number; entries are numbered 1 to 4000000000 in "
                          "decimal digits (Usage: utility [OPTIONS] [VERB]; utility --help lists them)\n"},
      {"attach x tv.jpg", "utility: ENTRY: \"x\" is not an entry number; entries are numbered 1 to 4000000000 in "
                          "decimal digits (Usage: utility [OPTIONS] [VERB]; utility --help lists them)\n"},
      {"attach 1 missing.jpg", "utility: missing.jpg: no such file\n"},
      {"attach 1 photos", "utility: photos is a folder, not a file\n"},
      // All or none: the first file, copied already, goes again.
      {"attach 1 'receipt; 2024.pdf' missing.jpg", "utility: missing.jpg: no such file\n"},
      {"attach 1", "utility: FILE is required (Usage: utility [OPTIONS] [VERB]; utility --help lists them)\n"},
      {"detach 1 nothing.jpg", "utility: entry 1 has no attachment named nothing.jpg\n"},
      {"detach 1 ../KARDO.DAT", "utility: entry 1 has no attachment named ../KARDO.DAT\n"},
      {"detach 4 tv.jpg", "utility: entry 4 has no attachment named tv.jpg\n"},
      {"--catalog NOSUCH attach 1 tv.jpg", ""},
  };
  // Taken after the setup, so the attached file and the photos folder belong to the expected
  // state.
  const auto before = Snapshot(f.dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    RunResult run = RunUtility(f.dir, c.arguments);
    EXPECT_EQ(run.status, 2);
    // An empty err means that the wording is left open; the status and the silence on stdout are
    // still required.
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    }
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
  EXPECT_EQ(Snapshot(f.dir), before);
  // This looks inside the store: entry 1 has just its first tv.jpg, so nothing stayed of the
  // receipt that was given together with missing.jpg.
  EXPECT_EQ(RunUtility(f.dir, "attachments").out, "ENTRY  TYPE        SIZE  NAME\n    1  JPEG          11  tv.jpg\n");
}

// An entry number is decimal digits: no sign, blank or base prefix (which
// CLI11 alone would read, "010" as 8 and "0x10" as 16); leading zeros are
// read as decimal.
TEST(AttachmentVerbs, EntryNumbersAreDecimalDigitsOnly) {
  // The message must quote the argument as typed, not a number made from it: " 5" appears with its
  // blank.
  const auto not_a_number = [](const std::string& typed) {
    return "utility: ENTRY: \"" + typed + "\" is not an entry number; entries are numbered 1 to 4000000000 in "
           "decimal digits (Usage: utility [OPTIONS] [VERB]; utility --help lists them)\n";
  };
  struct Case {
    std::string arguments;
    std::string attached_to;  // the entry's folder that receives tv.jpg; none when refused
    std::string err;
  };
  // 010 must land in folder 10; read as octal it would go to 8.
  std::vector<Case> cases = {
      {"attach 8 tv.jpg", "8", ""},
      {"attach 008 tv.jpg", "8", ""},
      {"attach 010 tv.jpg", "10", ""},
      {"attachments 0x3", "", not_a_number("0x3")},
      // Numbers, read as typed, of no entry or of one without the name.
      {"attach 4000000000 tv.jpg", "", "utility: entry 4000000000 holds no saved or deleted entry\n"},
      {"detach 010 tv.jpg", "", "utility: entry 10 has no attachment named tv.jpg\n"},
  };
  // The large values lie just past two limits: 4000000001 is one above the highest entry number,
  // and 18446744073709551617 is 2^64 + 1, which would wrap to 1 in 64 bits.
  for (const std::string typed : {"0x10", "+5", "-1", " 5", "5 ", "5x", "0", "000", "4000000001",
                                  "18446744073709551617", ""}) {
    // The quotes carry blanks and the empty text through to the utility as one argument.
    cases.push_back({"attach '" + typed + "' tv.jpg", "", not_a_number(typed)});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    // Each case gets a fresh directory. In a shared one, "8" and "008" would both attach to entry
    // 8, and the second copy would be named tv-2.jpg.
    AttachFixture f;
    const auto before = Snapshot(f.dir);
    const RunResult run = RunUtility(f.dir, c.arguments);
    EXPECT_EQ(run.err, c.err);
    if (c.attached_to.empty()) {
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(Snapshot(f.dir), before);
    } else {
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.out, "Attached to entry " + c.attached_to + ": tv.jpg\n");
      EXPECT_EQ(f.dir.Read("KARDO.ATT/" + c.attached_to + "/tv.jpg"), kJpeg);
    }
  }
}

// Names from outside (a file's name, a typed name, a folder found in the
// store) reach stdout and stderr escaped: no window title, cleared screen
// or forged line.
TEST(AttachmentVerbs, NamesFromOutsideAreShownEscaped) {
  AttachFixture f;
  const std::string titled = "\x1B]0;pwned\x07\rtv.jpg";  // ESC ] 0 ; ... BEL, then CR
  // The literal is split so that the "2" is not read as part of the hex escape \x9B.
  const std::string c1 = "tv\xC2\x9B" "2J.jpg";           // U+009B, the one-character CSI
  f.dir.Write(titled, kJpeg);
  f.dir.Write(c1, kJpeg);
  // Put straight into the store, past attach, so that check meets a folder name that no verb has
  // cleaned up.
  std::filesystem::create_directories(f.dir / "KARDO.ATT/\x1B[2J");
  // Two treatments show here. The stored name loses ESC, BEL and CR, hence "]0;pwnedtv.jpg", while
  // U+009B stays in the name and is escaped only when shown, so detach finds it by its raw form.
  const Step steps[] = {
      {"attach 3 '" + titled + "'", 0, "Attached to entry 3: ]0;pwnedtv.jpg (from \\x1B]0;pwned\\x07\\x0Dtv.jpg)\n", ""},
      {"attach 4 '" + c1 + "'", 0, "Attached to entry 4: tv\\x9B2J.jpg\n", ""},
      {"attachments 4", 0, "ENTRY  TYPE        SIZE  NAME\n    4  JPEG          11  tv\\x9B2J.jpg\n", ""},
      {"attach 3 'gone\x1B[2J.jpg'", 2, "", "utility: gone\\x1B[2J.jpg: no such file\n"},
      {"detach 3 'x\x1B[1A\rforged'", 2, "", "utility: entry 3 has no attachment named x\\x1B[1A\\x0Dforged\n"},
      {"detach 4 '" + c1 + "'", 0, "Detached tv\\x9B2J.jpg from entry 4.\n", ""},
      {"export csv 'no/\x1B[2J.csv'", 2, "",
       "utility: no/\\x1B[2J.csv: cannot be written (No such file or directory)\n"},
      {"import csv 'no\x07.csv'", 2, "", "utility: no\\x07.csv: cannot be read (No such file or directory)\n"},
  };
  for (const Step& s : steps) {
    const RunResult run = ExpectAnswer(f.dir, s);
    EXPECT_EQ(RawControls(run.out) + RawControls(run.err), 0u) << s.arguments;
  }
  const RunResult check = RunUtility(f.dir, "check");
  EXPECT_EQ(RawControls(check.out), 0u);
  EXPECT_NE(check.out.find("KARDO.ATT/\\x1B[2J: attachments of no saved or deleted entry\n"), std::string::npos)
      << check.out;
}

TEST(AttachmentVerbs, TheCsvExportNamesEachEntrysAttachments) {
  AttachFixture f;
  ASSERT_EQ(RunUtility(f.dir, "attach 3 tv.jpg 'receipt; 2024.pdf'").status, 0);
  ASSERT_EQ(RunUtility(f.dir, "attach 5 tv.jpg").status, 0);
  const std::string csv = RunUtility(f.dir, "export csv -").out;
  exchange::CsvReader reader(csv);
  const std::vector<std::string> header = *reader.Next();
  // The rows below take their last cell as the attachments, so this column has to be the last.
  ASSERT_EQ(header.back(), "ATTACHMENTS");
  std::map<std::string, std::string> attachments_of;
  while (auto row = reader.Next()) {
    ASSERT_EQ(row->size(), header.size());
    attachments_of[row->front()] = row->back();
  }
  // Asked with count, since operator[] would insert the missing key.
  EXPECT_EQ(attachments_of.count("2"), 0u) << "entry 2 is deleted and left out";
  EXPECT_EQ(attachments_of["1"], "");
  // Names are joined with "; " in byte order. The first name contains that separator itself and is
  // not quoted or changed.
  EXPECT_EQ(attachments_of["3"], "receipt; 2024.pdf; tv.jpg");
  EXPECT_EQ(attachments_of["5"], "tv.jpg");
  // Written to a file, the table is its owner's only.
  ASSERT_EQ(RunUtility(f.dir, "export csv items.csv").status, 0);
  EXPECT_EQ(std::filesystem::status(f.dir / "items.csv").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(AttachmentVerbs, CheckListsFoldersOfNoEntry) {
  AttachFixture f;
  // Entry 2 is deleted but still owns its folder, so check must find nothing to report and return
  // 0.
  ASSERT_EQ(RunUtility(f.dir, "attach 2 tv.jpg").status, 0);
  RunResult clean = RunUtility(f.dir, "check");
  EXPECT_EQ(clean.status, 0) << clean.out;
  // Two ways to belong to no entry: a number beyond the 16 entries, and a name that is no number.
  std::filesystem::create_directories(f.dir / "KARDO.ATT/40");
  std::filesystem::create_directories(f.dir / "KARDO.ATT/notes");
  RunResult run = RunUtility(f.dir, "check");
  EXPECT_EQ(run.status, 1);
  const std::vector<std::string> lines = Lines(run.out);
  // The first three lines are the rest of the report. The count is asserted because the next lines
  // index into the vector.
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[3], "KARDO.ATT/40: attachments of no saved or deleted entry");
  EXPECT_EQ(lines[4], "KARDO.ATT/notes: attachments of no saved or deleted entry");
}

}  // namespace
