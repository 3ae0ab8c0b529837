// Printed and disk reports of a search, checked line by line: the criteria
// header, the entry formats at each level with their page breaks, the
// one-line formats, the new-sheet prompt, the total line, the report file's
// name prompt, and printer failures in the middle of a report.
#include <gtest/gtest.h>

#include <filesystem>

#include "search_test_support.h"

namespace {

using namespace search_testing;
using Lines = std::vector<std::string>;

// The main menu is recognised by the text of its first choice alone: 22 characters at row 4,
// column 28, with the blank on either side counted.
bool ShowsMenu(const KardoHarness& h) { return h.Text(4, 28, 22) == " <1> Make New Entries "; }

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Both ends are clamped: a start at or past the end gives an empty list, and a count that runs
// over gives what is left. A report that came out too short therefore fails as a plain mismatch
// instead of reading out of range, and a count that is too large on purpose catches surplus lines.
Lines Slice(const Lines& lines, std::size_t from, std::size_t count) {
  if (from >= lines.size()) return {};
  return Lines(lines.begin() + static_cast<std::ptrdiff_t>(from),
               lines.begin() + static_cast<std::ptrdiff_t>(std::min(lines.size(), from + count)));
}

// Items with every field of every level filled.
std::vector<Item> FullItems(int count) {
  // Description, model, serial and value change with the item number; the rest are constants.
  // PrintedEntry and WrittenEntry spell those constants out again, so a value changed here must be
  // changed in both of them too.
  std::vector<Item> items;
  for (const Item& numbered : NumberedItems(count)) {
    items.push_back(Item{.description = numbered.description,
                         .model = numbered.model,
                         .serial = numbered.serial,
                         .value = numbered.value,
                         .owner = "JOHN",
                         .location = "DEN",
                         .other = "X",
                         .type = "LIGHTING",
                         .purchase_date = "03-15-89",
                         .updated = "04-02-1990  18:22:05",
                         .note1 = "N1",
                         .note2 = "N2",
                         .note3 = "N3",
                         .purchased_from = "SEARS",
                         .address = "1 MAIN",
                         .city = "TOWN",
                         .cost = "89.95",
                         .note3rd = "PAID",
                         .label11 = "LR"});
  }
  return items;
}

// Keys that type the criteria ZZ (DESCRIPTION), S (SERIAL NUM.) and, by
// level, JO (OWNER) and SEARS (PUR. FROM), back on page 1.
std::string HeaderCriteria(std::int16_t level) {
  // Three Enters go from DESCRIPTION past MODEL# and ID MARK to the serial number. The PgUps at
  // the end undo the PgDns one for one: level 3 goes down and up once, level 5 twice.
  std::string keys = "ZZ Enter Enter Enter S";
  if (level >= 3) keys += " PgDn JO";
  if (level >= 5) keys += " PgDn SEARS PgUp";
  if (level >= 3) keys += " PgUp";
  return keys;
}

// Eight lines that begin the header at all three levels. With the four empty lines of kHeaderEnd
// they make the 12 lines that the level 1 tests add up from.
const Lines kHeaderBasic = {
    "LISTING OF ITEMS THAT MATCH THE FOLLOWING:",
    "",
    "     DESCRIPTION: ZZ",
    "          MODEL#: ",
    "         ID MARK: ",
    "   SERIAL NUMBER: S",
    "            NOTE: ",
    "           VALUE: ",
};
// Nine lines, so a level 3 header has 8 + 9 + 4 = 21 lines and the first entry stands at index 21.
const Lines kHeaderSecondFile = {
    "        OWNER(s): JO", "        LOCATION: ", "           OTHER: ", "            TYPE: ", "   PURCHASE DATE: ",
    "    LAST UPDATED: ",   "        NOTE  -1: ", "        NOTE  -2: ", "        NOTE  -3: ",
};
// Six lines, which bring the level 5 header to 8 + 9 + 6 + 4 = 27. The cost label is the fourth of
// them, at index 8 + 9 + 3 = 20; FileHeader relies on that position.
const Lines kHeaderThirdFile = {
    "  PURCHASED FROM: SEARS", "         ADDRESS: ", "      CITY/STATE: ",
    " ORIGINAL COST $: ",      "            NOTE: ", "        LOCATION: ",
};
const Lines kHeaderEnd = {"", "", "", ""};

// A level other than 1 or 3 gets the level 5 header, so callers must pass 1, 3 or 5.
Lines PrinterHeader(std::int16_t level) {
  if (level == 1) return Concat({kHeaderBasic, kHeaderEnd});
  if (level == 3) return Concat({kHeaderBasic, kHeaderSecondFile, kHeaderEnd});
  return Concat({kHeaderBasic, kHeaderSecondFile, kHeaderThirdFile, kHeaderEnd});
}

// The file's header has as many lines as the printer's and differs in two places: its second line
// is one blank instead of empty, and at level 5 the cost label is shorter. The level check matters
// because index 20 is the last empty line at level 3 and lies outside the 12 lines of level 1.
Lines FileHeader(std::int16_t level) {
  Lines lines = PrinterHeader(level);
  lines[1].assign(1, ' ');  // GCC 12 takes the assignment of a literal here for an overlapping copy
  if (level == 5) lines[20] = "            COST: ";
  return lines;
}

// The criteria ZZ match none of the items, so the report is the bare header and a zero total. The
// printer gets an empty line before the total and a form feed after it; the file gets neither.
TEST(ReportHeader, TheCriteriaHeaderAtEachLevelOnThePrinterAndInTheFile) {
  for (std::int16_t level : {1, 3, 5}) {
    SCOPED_TRACE(level);
    KardoHarness printed;
    WriteCatalog(printed, level, FullItems(2));
    // F2 steps through the output modes from the monitor: one press selects the continuous
    // printer, two single sheets, three the disk file, four and five the one-line format on
    // printer and disk. F6 starts the search.
    printed.Run("3 " + HeaderCriteria(level) + " F2 F6");
    EXPECT_EQ(printed.printer.lines, Concat({PrinterHeader(level), {"", "TOTAL VALUE: $       0.00\f"}}));
    EXPECT_EQ(printed.printer.jobs, 1);

    KardoHarness written;
    WriteCatalog(written, level, FullItems(2));
    written.Run("3 " + HeaderCriteria(level) + " F2 F2 F2 F6 Enter");
    // The whole text is compared, not its lines, so that a line end after the total would fail the
    // test.
    EXPECT_EQ(written.dir.Read("KARDO.DOC"), [&] {
      std::string file;
      for (const std::string& line : FileHeader(level)) file += line + "\n";
      return file + "TOTAL VALUE: $       0.00";
    }());
    EXPECT_TRUE(written.printer.lines.empty());
  }
}

// The lines of a printed entry n of FullItems.
Lines PrintedEntry(std::int16_t level, int n) {
  // An entry takes 5 lines and a separator at level 1, 7 more at level 3 and another 6 at level 5:
  // 6, 13 and 19 lines. The page break figures in the tests depend on these counts.
  const std::string num = std::to_string(n);
  Lines lines = {
      Padded("ITEM " + num, 40) + " " + Padded("M" + num, 37),
      "",
      "    ID MARK: " + Padded("", 40),
      "       NOTE: " + Padded("", 25),
      Padded("   SERIAL #: " + Padded("S" + num, 20) + "  ENTRY #:  " + num + " ", 56) + "          VALUE: $" +
          Padded(std::to_string(10 * n), 8),
  };
  if (level >= 3) {
    lines.insert(lines.end(), {"       TYPE: LIGHTING    PURCHASE DATE: 03-15-89   UPDATED:04-02-1990  18:22:05",
                               "   OWNER(s): " + Padded("JOHN", 40), "   LOCATION: " + Padded("DEN", 40),
                               "      OTHER: " + Padded("X", 40), "   NOTE  -1: " + Padded("N1", 60),
                               "   NOTE  -2: " + Padded("N2", 60), "   NOTE  -3: " + Padded("N3", 60)});
  }
  if (level >= 5) {
    lines.insert(lines.end(), {"PURCH. FROM: " + Padded("SEARS", 35), Padded("", 13) + Padded("1 MAIN", 35),
                               Padded("", 13) + Padded("TOWN", 30), "   LOCATION: LR  ", "       COST: 89.95 ",
                               "       NOTE: " + Padded("PAID", 14)});
  }
  lines.push_back(kSeparator);
  return lines;
}

// Counts a form feed only where it is a line of its own. The one that closes the total line is
// part of that line's text and is not reported.
std::vector<std::size_t> FormFeedsOf(const Lines& lines) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i] == "\f") at.push_back(i);
  return at;
}

TEST(PrintedReport, FullFormatAtEachLevelWithItsPageBreaks) {
  struct Case {
    std::int16_t level;
    int matches;
    std::size_t header;
    std::vector<std::size_t> form_feeds;  // line numbers from 0
    const char* total;
  };
  // The totals follow from values of 10 times the item number: ten items give 10 + 20 + ... + 100
  // = 550, five give 150.
  const Case cases[] = {
      // 12 + 8 x 6 = 60: the first page holds the header and 8 entries.
      {1, 10, 12, {60}, "TOTAL VALUE: $     550.00\f"},
      // 21 + 3 x 13 = 60 is above 50.
      {3, 5, 21, {60}, "TOTAL VALUE: $     150.00\f"},
      // 27 + 2 x 19 = 65 is above 48; then 3 x 19 = 57.
      {5, 5, 27, {65, 123}, "TOTAL VALUE: $     150.00\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    KardoHarness h;
    WriteCatalog(h, c.level, FullItems(c.matches));
    h.Run("3 ITEM F2 F6");
    const Lines& lines = h.printer.lines;
    const std::size_t entry_lines = PrintedEntry(c.level, 1).size();
    // The 2 stands for the empty line and the total line. At level 1 this is 12 + 10 x 6 + 1 + 2 =
    // 75. It is an ASSERT because the checks below index from the end of the report.
    ASSERT_EQ(lines.size(), c.header + c.matches * entry_lines + c.form_feeds.size() + 2);
    EXPECT_EQ(FormFeedsOf(Slice(lines, 0, lines.size() - 1)), c.form_feeds);
    EXPECT_EQ(Slice(lines, c.header, entry_lines), PrintedEntry(c.level, 1));
    // The entry after the first break follows from how many the first page held: 8 at level 1, 3
    // at level 3 and 2 at level 5, so entry 9, 4 or 3 opens the second page.
    EXPECT_EQ(Slice(lines, c.form_feeds[0] + 1, entry_lines), PrintedEntry(c.level, c.level == 5 ? 3 : c.level == 3 ? 4 : 9));
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), c.total);
    EXPECT_EQ(h.printer.jobs, 1);
    // The total is on the screen as well; 25 characters take in the amount and leave off the form
    // feed.
    EXPECT_EQ(h.Text(19, 48, 25), std::string(c.total).substr(0, 25));
  }
}

// A value of 0.00 counts as no value on the printer, where the line ends after its 56 padded
// columns. Index 16 is the fifth line of entry 1, after the 12 header lines and four of its own.
TEST(PrintedReport, AnEntryWithoutValuePrintsNoValuePartButTheFileAlwaysHasOne) {
  std::vector<Item> items = NumberedItems(1);
  items[0].value = "0.00";
  KardoHarness printed;
  WriteCatalog(printed, 1, items);
  printed.Run("3 ITEM F2 F6");
  EXPECT_EQ(printed.printer.lines[16], Padded("   SERIAL #: " + Padded("S1", 20) + "  ENTRY #:  1 ", 56));

  KardoHarness written;
  WriteCatalog(written, 1, items);
  written.Run("3 ITEM F2 F2 F2 F6 Enter");
  EXPECT_EQ(LinesOf(written.dir.Read("KARDO.DOC"))[16],
            Padded("   SERIAL #: " + Padded("S1", 20) + "    ENTRY NUMBER:  1 ", 56) + "    VALUE: $0.00    ");
}

TEST(PrintedReport, OneLineFormatBreaksThePageAt56Lines) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(50));
  h.Run("3 ITEM F2 F2 F2 F2 F6");
  const Lines& lines = h.printer.lines;
  // The header, 50 entries of one line, one form feed, then the empty line and the total: 65
  // lines. The first page holds 12 + 44 = 56 lines, so entry 45 comes after the form feed at index
  // 56.
  ASSERT_EQ(lines.size(), 12u + 50 + 1 + 2);
  EXPECT_EQ(lines[12], Padded("ITEM 1", 37) + " - " + Padded("M1", 37));
  EXPECT_EQ(lines[55], Padded("ITEM 44", 37) + " - " + Padded("M44", 37));
  EXPECT_EQ(FormFeedsOf(lines), std::vector<std::size_t>{56});
  EXPECT_EQ(lines[57], Padded("ITEM 45", 37) + " - " + Padded("M45", 37));
  EXPECT_EQ(lines.back(), "TOTAL VALUE: $  12,750.00\f");
}

TEST(PrintedReport, SingleSheetsAskForANewSheetAfterEachFullPage) {
  // Seven entries fit on the first page: no prompt at all.
  KardoHarness short_report;
  // 12 + 7 x 6 = 54 lines, one entry short of the 60 at which the page is ended.
  WriteCatalog(short_report, 1, NumberedItems(7));
  short_report.Run("3 ITEM F2 F2 F6");
  EXPECT_TRUE(short_report.Shows("NO OTHER MATCHES FOUND"));
  EXPECT_FALSE(short_report.Shows("Put a new sheet"));
  EXPECT_EQ(FormFeedsOf(short_report.printer.lines), std::vector<std::size_t>{});

  // Twenty: a prompt after entry 8 (answered) and after entry 18.
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(20));
  // The single Enter answers the first prompt, so the prompt checked below is the second, left
  // waiting. Page two has no header and holds ten entries: 61 + 10 x 6 = 121, the index of the
  // second form feed and the last line printed so far.
  h.Run("3 ITEM F2 F2 F6 Enter");
  EXPECT_EQ(h.Text(21, 1, 39), "Put a new sheet of page in the printer.");
  EXPECT_EQ(h.Text(22, 1, 28), "Push any key to continue... ");
  EXPECT_EQ(FormFeedsOf(h.printer.lines), (std::vector<std::size_t>{60, 121}));
  EXPECT_EQ(h.printer.lines.size(), 122u);
}

// The lines of entry n of FullItems in the report file.
Lines WrittenEntry(std::int16_t level, int n) {
  // Kept apart from PrintedEntry because labels, blanks and widths differ between the two outputs.
  // Notes 1 and 2 also share a line here, so an entry has 12 lines at level 3 and 18 at level 5,
  // one fewer than on the printer.
  const std::string num = std::to_string(n);
  Lines lines = {
      Padded("ITEM " + num, 38) + " - " + Padded("M" + num, 37),
      " ",
      "    ID MARK: " + Padded("", 40) + Padded("", 16),
      "       NOTE: " + Padded("", 25),
      Padded("   SERIAL #: " + Padded("S" + num, 20) + "    ENTRY NUMBER:  " + num + " ", 56) + "    VALUE: $" +
          Padded(std::to_string(10 * n), 8),
  };
  if (level >= 3) {
    lines.insert(lines.end(), {"       TYPE: LIGHTING   PURCHASE DATE: 03-15-89  UPDATED: 04-02-1990  18:22:05",
                               "   OWNER(s): " + Padded("JOHN", 40), "   LOCATION: " + Padded("DEN", 40),
                               "      OTHER: " + Padded("X", 40),
                               "   NOTE  -1: " + Padded("N1", 60) + Padded("", 10) + "NOTE  -2: " + Padded("N2", 60),
                               "   NOTE  -3: " + Padded("N3", 60)});
  }
  if (level >= 5) {
    lines.insert(lines.end(), {"  PUR. FROM: " + Padded("SEARS", 35), Padded("", 13) + Padded("1 MAIN", 35),
                               Padded("", 13) + Padded("TOWN", 30), "   LOCATION: LR  ", "       COST: 89.95 ",
                               "       NOTE: " + Padded("PAID", 14)});
  }
  lines.push_back(kSeparator);
  return lines;
}

TEST(DiskReport, FullFormatAtEachLevelEndsWithTheTotalLine) {
  for (std::int16_t level : {1, 3, 5}) {
    SCOPED_TRACE(level);
    KardoHarness h;
    WriteCatalog(h, level, FullItems(2));
    h.Run("3 ITEM F2 F2 F2 F6 Enter");
    EXPECT_EQ(Slice(LinesOf(h.dir.Read("KARDO.DOC")), 0, 3),
              (Lines{"LISTING OF ITEMS THAT MATCH THE FOLLOWING:", " ", "     DESCRIPTION: ITEM"}));
    const std::size_t header_lines = FileHeader(level).size();
    // Asking for 100 lines, far more than two entries need, makes anything written after the total
    // line show up as a difference.
    EXPECT_EQ(Slice(LinesOf(h.dir.Read("KARDO.DOC")), header_lines, 100),
              Concat({WrittenEntry(level, 1), WrittenEntry(level, 2), {"TOTAL VALUE: $      30.00"}}));
    // The total line is the file's last bytes, without a line end.
    EXPECT_TRUE(h.dir.Read("KARDO.DOC").ends_with(kSeparator + "\nTOTAL VALUE: $      30.00")) << h.dir.Read("KARDO.DOC");
  }
}

TEST(DiskReport, OneLineFormatHasTheHeaderButNoTotal) {
  KardoHarness h;
  WriteCatalog(h, 3, FullItems(2));
  h.Run("3 ITEM PgDn JO PgUp F2 F2 F2 F2 F2 F6 Enter");
  const Lines lines = LinesOf(h.dir.Read("KARDO.DOC"));
  // Ten lines are asked for and two expected, which proves that no total follows the entries. They
  // start at 21, the length of a level 3 header; index 8 is the first line of its second part.
  EXPECT_EQ(Slice(lines, 21, 10),
            (Lines{Padded("ITEM 1", 37) + " - " + Padded("M1", 37), Padded("ITEM 2", 37) + " - " + Padded("M2", 37)}));
  EXPECT_EQ(lines[8], "        OWNER(s): JO");
}

TEST(DiskReport, EscapeAtInsuranceLeavesTheEntriesWrittenSoFar) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(5));
  h.Run("3 ITEM F2 F2 F2 F6 Enter ~x ~Esc");
  const Lines lines = LinesOf(h.dir.Read("KARDO.DOC"));
  // 12 header lines and the 6 of one entry; a total line would make it 19.
  EXPECT_EQ(lines.size(), 12u + 6) << "entry 1, its look at the keyboard found Escape; no total";
  EXPECT_TRUE(h.OnSearchScreen());
}

TEST(ReportFile, NamesAreCheckedAndRefusedNamesAskedAgain) {
  struct Case {
    const char* answers;
    const char* file;
  };
  // A name may have up to eight characters and no dot. ABCDEFGHI has nine, and REP.DOC is refused
  // for its dot although the extension is the one the program adds; the lone Enter after it then
  // takes the default name.
  const Case cases[] = {
      {"Enter", "KARDO.DOC"},
      {"HOUSE Enter", "HOUSE.DOC"},
      {"ABCDEFGH Enter", "ABCDEFGH.DOC"},
      {"ABCDEFGHI Enter Y Enter", "Y.DOC"},
      {"A.B Enter X Enter", "X.DOC"},
      {"REP.DOC Enter Enter", "KARDO.DOC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(1));
    h.Run(std::string("3 ITEM F2 F2 F2 F6 ") + c.answers);
    EXPECT_EQ(h.Text(13, 50, 30), Padded("File name: " + std::string(c.file) + " accepted.", 30));
    EXPECT_EQ(LinesOf(h.dir.Read(c.file)).size(), 12u + 6 + 1);
    EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND"));
  }
}

TEST(ReportFile, ADriveLetterTakesTwoMoreCharacters) {
  testing_support::TempDir drive;
  console::FileNaming naming;
  // Maps drive B to a directory of its own, so the report is looked for there, under its name
  // without the "B:".
  naming.drives['B'] = drive.str();
  KardoHarness h(4, naming);
  WriteCatalog(h, 1, NumberedItems(1));
  h.Run("3 ITEM F2 F2 F2 F6 B:ABCDEFGH Enter");
  // 31 characters from column 50 end at column 80, where the message is cut off.
  EXPECT_EQ(h.Text(13, 50, 31), "File name: B:ABCDEFGH.DOC accep");
  EXPECT_EQ(LinesOf(drive.Read("ABCDEFGH.DOC")).size(), 19u);
}

// The answer is typed from column 71: what runs past the end of the row is
// kept unseen, so that a name too long is refused rather than cut to fit.
TEST(ReportFile, ANameLongerThanTheRowIsRefusedWhole) {
  testing_support::TempDir drive;
  console::FileNaming naming;
  naming.drives['B'] = drive.str();
  KardoHarness h(4, naming);
  WriteCatalog(h, 1, NumberedItems(1));
  // From column 71 the row has room for ten characters, which would be "B:WXYZWXYZ", an acceptable
  // name. The QQ falls past the edge, so a program that read just the visible part would create
  // WXYZWXYZ.DOC.
  h.Run("3 ITEM F2 F2 F2 F6 B:WXYZWXYZQQ Enter");
  EXPECT_FALSE(drive.Exists("WXYZWXYZ.DOC"));
  EXPECT_FALSE(h.Shows("accepted."));
  // The prompt's 21 characters from column 50 end at column 70, which puts the cursor for the new
  // answer at column 71.
  EXPECT_EQ(h.Text(11, 50, 21), "use for this report: ") << "asked again";
  EXPECT_EQ(h.screen().row(), 11);
  EXPECT_EQ(h.screen().col(), 71);

  KardoHarness again(4, naming);
  WriteCatalog(again, 1, NumberedItems(1));
  // The refused name must leave nothing behind that spoils the next answer, so a shorter valid one
  // is typed straight after it.
  again.Run("3 ITEM F2 F2 F2 F6 B:WXYZWXYZQQ Enter B:WXYZ Enter");
  EXPECT_EQ(again.Text(13, 50, 31), "File name: B:WXYZ.DOC accepted.");
  EXPECT_EQ(LinesOf(drive.Read("WXYZ.DOC")).size(), 19u);
  EXPECT_FALSE(drive.Exists("WXYZWXYZ.DOC"));
}

TEST(ReportFile, ASecondReportOfTheSameNameReplacesTheFirst) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(3));
  h.Run("3 ITEM F2 F2 F2 F6 Enter Enter ITEM Space 2 F2 F2 F2 F6 Enter");
  const Lines lines = LinesOf(h.dir.Read("KARDO.DOC"));
  // The first report had three entries, 12 + 18 + 1 = 31 lines. Exactly 19 now shows that the
  // second neither was appended nor left old lines at the end.
  ASSERT_EQ(lines.size(), 12u + 6 + 1);
  EXPECT_EQ(lines[2], "     DESCRIPTION: ITEM 2");
  EXPECT_EQ(lines[12].substr(0, 6), "ITEM 2");
}

TEST(ReportFile, ANameTheFileSystemRefusesGoesToTheErrorHandler) {
  // F10 at the prompt gives the name ESC.DOC; a name with a slash cannot
  // reach outside the directory either.
  for (const char* answer : {"F10", "A/B Enter"}) {
    SCOPED_TRACE(answer);
    KardoHarness h;
    WriteCatalog(h, 1, NumberedItems(1));
    const std::string catalog = h.dir.Read("KARDO.DAT");
    h.Run(std::string("3 ITEM F2 F2 F2 F6 ") + answer);
    EXPECT_EQ(h.Text(8, 1, 48), "THE SPECIFIED FILE OR DISK DRIVE DOES NOT EXIST.");
    EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);
    // A refused name must not leave a report file behind, so the regular files in the directory
    // are counted after the run.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(h.dir.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 3u) << "KARDO.BMS, .DAT and .INV only";
  }
}

TEST(PrinterFailure, OutOfPaperRedrawsThePageAndGoesOnAfterTheFailedLine) {
  // This run gives no answer and stops in the error handler, so its messages can be read; the
  // second run answers with Enter and shows how the report goes on.
  KardoHarness waiting;
  WriteCatalog(waiting, 1, NumberedItems(3));
  waiting.printer.out_of_paper_at = 14;
  waiting.Run("3 ITEM F2 F6");
  EXPECT_EQ(waiting.Text(3, 1, 16), "ERROR CODE:  27 ");
  EXPECT_EQ(waiting.Text(8, 1, 42), "PRINTER OUT OF PAPER.  LOAD MORE PAPER and");
  EXPECT_EQ(waiting.Text(10, 1, 28), "push any key to continue... ");

  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(3));
  h.printer.out_of_paper_at = 14;  // the empty second line of entry 1
  h.Run("3 ITEM F2 F6 Enter");
  const Lines& lines = h.printer.lines;
  // The failed line is not printed again: 12 header lines, 3 x 6 entry lines and 2 closing lines,
  // less one, make 31. The ID MARK line therefore stands at index 13, where the empty line would
  // have been.
  ASSERT_EQ(lines.size(), 12u + 18 + 2 - 1);
  EXPECT_EQ(lines[12], Padded("ITEM 1", 40) + " " + Padded("M1", 37));
  EXPECT_EQ(lines[13], "    ID MARK: " + Padded("", 40));
  EXPECT_EQ(lines.back(), "TOTAL VALUE: $      60.00\f");
  EXPECT_FALSE(h.Shows("AN ERROR HAS BEEN DETECTED")) << "page 1 drawn again";
  EXPECT_EQ(h.Text(1, 18, 23), " PRINT / SEARCH SCREEN ");
  EXPECT_TRUE(h.Shows("NO OTHER MATCHES FOUND"));
}

// Unlike running out of paper, this failure does not resume the report: the next key leads to the
// main menu. The catalog is compared with its bytes from before the run to show that starting over
// leaves it unchanged.
TEST(PrinterFailure, APrinterThatDoesNotAnswerStartsOver) {
  KardoHarness h;
  WriteCatalog(h, 1, NumberedItems(3));
  const std::string catalog = h.dir.Read("KARDO.DAT");
  h.printer.fault_at = 13;
  h.Run("3 ITEM F2 F6");
  EXPECT_EQ(h.Text(1, 1, 36), "PROBLEM ENCOUNTERED.  Error code 25.");
  // The key that starts over.
  h.Press("Enter");
  EXPECT_TRUE(ShowsMenu(h));
  EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog);
}

}  // namespace
