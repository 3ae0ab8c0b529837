/*
 * Tests the policy list from its cursor rules and record format up to editing, saving and printing
 * in the running program. A policy file is built from Record, written to the harness's directory,
 * changed through keys and read back byte by byte. In the key strings, 2 opens the list and the
 * first F1 starts editing; a later F1 saves, but only once Enter has ended any typing. The
 * directory outlives a Run, so a later run in the same test sees what an earlier one saved unless
 * the file is written again.
 */
#include <gtest/gtest.h>

#include "cavel/policy_cells.h"
#include "cavel/policy_record.h"
#include "cavel_harness.h"
#include "console/numbers.h"

namespace cavel_testing {
namespace {

using cavel::CellCursor;
// The fields take 8 + 18 + 15 + 8 characters, then 8 bytes of value and 2 reserved bytes: 59 in
// all. They start at offsets 0, 8, 26, 41, 49 and 57, which the tests below use directly.
constexpr std::size_t kLength = cavel::kPolicyRecordLength;

// A record with its fields and its reserved bytes set.
std::string Record(std::string_view insured, std::string_view company, std::string_view number,
                   std::string_view type, double value, std::string_view reserved = "\x5A\xA5") {
  // resize both pads with blanks and cuts, so a text that is too long cannot shift the fields
  // behind it.
  auto field = [](std::string_view text, std::size_t width) {
    std::string f(text);
    f.resize(width, ' ');
    return f;
  };
  std::string record = field(insured, 8) + field(company, 18) + field(number, 15) + field(type, 8);
  const auto mbf = console::EncodeMbfDouble(value);
  record.append(mbf.begin(), mbf.end());
  record += reserved;
  return record;
}

// `n` counts from 1 as the slots do, so record 3 starts at 2 * 59 = 118. A file that ends before
// the record's start makes substr throw, which is why a test may check the size first.
std::string RecordOf(const std::string& file, int n) {
  return file.substr(static_cast<std::size_t>(n - 1) * kLength, kLength);
}

// A policy file with all fifteen slots in use, and a sixteenth record that
// CAVEL must leave alone.
std::string FullFile() {
  std::string file;
  for (int i = 1; i <= 16; ++i) {
    // The slot number goes into the texts, the value and the first reserved byte, so a record
    // saved in the wrong place shows up. The .25 is exact in binary and is lost if a value is ever
    // stored from its whole-dollar display.
    const std::string n = std::to_string(i);
    file += Record("PERSON" + n, "COMPANY " + n, "NO-" + n, "TERM", 1000.0 * i + 0.25, std::string(1, char(i)) + "\xFF");
  }
  return file;
}

// The fifteen slots lie on rows 5 to 9, 11 to 15 and 17 to 21. Down and Up must step over the
// empty rows 10 and 16 and wrap between 21 and 5 without changing the column.
TEST(PolicyCursor, MovesByOneStepOfItsCycle) {
  EXPECT_EQ(cavel::MovedDown(CellCursor{9, 5}), (CellCursor{11, 5}));
  EXPECT_EQ(cavel::MovedDown(CellCursor{15, 38}), (CellCursor{17, 38}));
  EXPECT_EQ(cavel::MovedDown(CellCursor{21, 68}), (CellCursor{5, 68}));
  EXPECT_EQ(cavel::MovedDown(CellCursor{6, 17}), (CellCursor{7, 17}));
  EXPECT_EQ(cavel::MovedUp(CellCursor{17, 5}), (CellCursor{15, 5}));
  EXPECT_EQ(cavel::MovedUp(CellCursor{15, 5}), (CellCursor{14, 5}));
  EXPECT_EQ(cavel::MovedUp(CellCursor{11, 5}), (CellCursor{9, 5}));
  EXPECT_EQ(cavel::MovedUp(CellCursor{5, 5}), (CellCursor{21, 5}));
  // The first column is repeated at the end so that the loop also covers the wrap from 68 to 5 and
  // back.
  const int right[] = {5, 17, 38, 56, 68, 5};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(cavel::MovedRight(CellCursor{12, right[i]}), (CellCursor{12, right[i + 1]}));
    EXPECT_EQ(cavel::MovedLeft(CellCursor{12, right[i + 1]}), (CellCursor{12, right[i]}));
  }
}

// Encoding needs the original record as well as the row, because the reserved bytes are taken from
// there. An unchanged row must give back the same 59 bytes, and a company name that is too long is
// cut to its 18 characters.
TEST(PolicyRecord, KeepsItsReservedBytesAndPadsTexts) {
  const std::string original = Record("ANN", "ACME", "X1", "LIFE", 2500.5, "\x01\x02");
  cavel::PolicyRow row = cavel::DecodePolicyRecord(original);
  EXPECT_EQ(row.insured, "ANN     ");
  EXPECT_EQ(row.value, 2500.5);
  EXPECT_EQ(cavel::EncodePolicyRecord(row, original), original);
  row.company = "A COMPANY NAME LONGER THAN EIGHTEEN";
  const std::string changed = cavel::EncodePolicyRecord(row, original);
  EXPECT_EQ(changed.substr(8, 18), "A COMPANY NAME LON");
  EXPECT_EQ(changed.substr(57, 2), "\x01\x02");
}

TEST(PolicyList, ShowsTheFifteenSlotsOfTheFile) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2");
  EXPECT_EQ(run.Text(3, 5, 68), "INSURED     COMPANY              POLICY NUMBER     TYPE        VALUE");
  EXPECT_EQ(run.Text(5, 5, 71),
            "PERSON1     COMPANY 1            NO-1              TERM       $    1000");
  // Slot 6 is on row 11, not 10, since a blank row follows every fifth slot but the last.
  EXPECT_EQ(run.Text(11, 5, 7), "PERSON6");
  EXPECT_EQ(run.Text(21, 5, 8), "PERSON15");
  EXPECT_EQ(run.Text(21, 67, 9), "$   15000");
  EXPECT_EQ(run.Row(10).substr(1, 77), std::string(77, ' '));
  EXPECT_EQ(run.Row(16).substr(1, 77), std::string(77, ' '));
  EXPECT_EQ(run.Text(25, 3, 15), " F1 - Add/Edit ");
  EXPECT_EQ(run.Text(25, 21, 12), " F6 - Print ");
  EXPECT_EQ(run.Text(25, 66, 11), " F9 - Menu ");
  EXPECT_FALSE(run.screen().cursor_visible());
}

TEST(PolicyList, AMissingShortOrOddFileShowsWithoutFailing) {
  CavelHarness missing;
  missing.Run("2");
  // The first 62 columns are blank, so the dollar sign lands at 5 + 62 = 67 with the value in the
  // 8 columns from 68.
  EXPECT_EQ(missing.Text(5, 5, 71), std::string(62, ' ') + "$       0");
  EXPECT_EQ(missing.dir.Read("CAVEL.DAT"), "");

  CavelHarness odd;
  std::string bytes;
  // 100 bytes make one whole record of 59 and 41 bytes of a second, so the list has to cope with a
  // record cut short.
  for (int i = 0; i < 100; ++i) bytes.push_back(static_cast<char>(i * 37 + 11));
  odd.dir.Write("CAVEL.DAT", bytes);
  EXPECT_EQ(odd.Run("2 Down F9 1 F9 2"), RunState::kWaitingForKey);
  EXPECT_TRUE(odd.Shows("< POLICY RECORDS >"));
  EXPECT_EQ(odd.dir.Read("CAVEL.DAT"), bytes) << "only a save writes the file";
}

TEST(PolicyEditing, StartsOnTheFirstCellWithItsLegend) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2 F1");
  EXPECT_EQ(run.Text(25, 1, 79), "   F1 - Save     F4 - Delete " + std::string(10, ' ') + " F2 - Help " + std::string(11, ' ') +
                                    " F9 - Edit Off    ");
  EXPECT_EQ(run.CurrentCell(), (CellCursor{5, 5}));
  EXPECT_EQ(run.CellAt(5, 5).bg, 7);   // the current cell in reverse colours
  EXPECT_EQ(run.CellAt(5, 17).bg, 0);
  run.Run("2 F1 Down Right");
  EXPECT_EQ(run.CurrentCell(), (CellCursor{6, 17}));
  EXPECT_EQ(run.CellAt(5, 5).bg, 0);
  EXPECT_EQ(run.CellAt(6, 17).bg, 7);
  // Enter without typing moves down a row; after typing it accepts the text and moves one cell
  // right.
  run.Run("2 F1 Enter Enter");  // Enter moves down
  EXPECT_EQ(run.CurrentCell(), (CellCursor{7, 5}));
}

// The file starts out missing, and the save makes it 15 * 59 = 885 bytes long. Only the typed name
// is padded with blanks: the fields nobody touched were read as zero bytes and go back as zero
// bytes.
TEST(PolicyEditing, ANameTypedOnANewFileIsSavedPaddedAndTheRestWrittenBackAsRead) {
  CavelHarness run;
  run.Run("2 F1 SMITH Enter F1");
  const std::string file = run.dir.Read("CAVEL.DAT");
  ASSERT_EQ(file.size(), 15 * kLength);
  EXPECT_EQ(RecordOf(file, 1), "SMITH   " + std::string(kLength - 8, '\0'));
  for (int n = 2; n <= 15; ++n) EXPECT_EQ(RecordOf(file, n), std::string(kLength, '\0')) << "record " << n;
  EXPECT_EQ(run.Text(24, 1, 30), std::string(30, ' '));
  // The save leaves the current cell in the normal colours: what is typed
  // next shows where the cursor is, one cell right of the name.
  run.dir.Write("CAVEL.DAT", "");
  run.Run("2 F1 SMITH Enter F1 Q");
  EXPECT_EQ(run.Text(5, 17, 18), "Q                 ");
  EXPECT_EQ(run.CurrentCell(), (CellCursor{5, 17}));
}

TEST(PolicyEditing, SaveWritesAllFifteenRecordsByteByByte) {
  CavelHarness run;
  const std::string original = FullFile();
  run.dir.Write("CAVEL.DAT", original);
  // The first F1 starts editing and the second saves.
  run.Run("2 F1 F1");  // nothing changed: every byte stays
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), original);

  run.Run("2 F1 Down Down Right ZENITH Enter F1");  // slot 3's company
  const std::string saved = run.dir.Read("CAVEL.DAT");
  ASSERT_EQ(saved.size(), original.size());
  std::string expected = original;
  // Slot 3's company starts at 2 * 59 + 8 = 126. Comparing the whole file also covers the
  // sixteenth record, which is not on the list.
  expected.replace(2 * kLength + 8, 18, "ZENITH" + std::string(12, ' '));
  EXPECT_EQ(saved, expected);
}

TEST(PolicyEditing, TypedValueIsStoredExactlyAndShownInWholeDollars) {
  CavelHarness run;
  // Left from the first column wraps to the value cell, a short way there used in many of these
  // tests.
  run.Run("2 F1 Left 1500.75 Enter F1");
  EXPECT_EQ(run.SavedPolicyValue(1), 1500.75);
  // The display rounds 1500.75 to 1501, while the file keeps the exact number.
  EXPECT_EQ(run.Text(5, 68, 8), "    1501");
  const auto mbf = console::EncodeMbfDouble(1500.75);
  EXPECT_EQ(RecordOf(run.dir.Read("CAVEL.DAT"), 1).substr(49, 8), std::string(mbf.begin(), mbf.end()));

  // The 9 is the ninth character and is dropped, so 12345678 is saved.
  run.Run("2 F1 Left 12345678 9 Enter F1");  // eight characters at most
  EXPECT_EQ(run.SavedPolicyValue(1), 12345678.0);
  run.Run("2 F1 Left abc Enter F1");  // no number: 0
  EXPECT_EQ(run.SavedPolicyValue(1), 0.0);
}

// Typing replaces a cell's content, yet the old content stays at hand until the new text is
// accepted. Taking back the last typed character brings it back, and further Backspace or Left
// presses change nothing: five of them against three typed characters still leave COMPANY 1.
TEST(PolicyEditing, BackspaceBringsTheOldContentBack) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2 F1 Right XYZ Bksp Bksp");
  EXPECT_EQ(run.Text(5, 17, 18), "X                 ");
  run.Run("2 F1 Right XYZ Bksp Bksp Bksp");
  EXPECT_EQ(run.Text(5, 17, 18), "COMPANY 1         ");
  run.Run("2 F1 Right XYZ Left Left Left Left Bksp Enter F1");
  EXPECT_EQ(run.PolicyRecord(1).substr(8, 18), "COMPANY 1         ");
  run.Run("2 F1 Left 7 Bksp Enter F1");  // the value cell too
  EXPECT_EQ(run.SavedPolicyValue(1), 1000.25);
}

// Once the old content is back, typing appends to it instead of replacing it: 1000.25 followed by
// 5 reads as 1000.255. The last case reaches 1000.2512, nine characters, so the limit of eight
// does not stop it here.
TEST(PolicyEditing, TypingAfterTakingEverythingBackContinuesTheOldContent) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2 F1 Left 7 Bksp 5 Enter F1");  // the old value 1000.25 as its text, then "5"
  EXPECT_EQ(run.SavedPolicyValue(1), 1000.255);
  run.Run("2 F1 Down Left 9 Bksp 0 Enter F1");  // 2000.25 and "0"
  EXPECT_EQ(run.SavedPolicyValue(2), 2000.25);
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2 F1 Left 7 Bksp Bksp 1 2 Enter F1");  // each further character goes behind it
  EXPECT_EQ(run.SavedPolicyValue(1), 1000.2512);
}

// On the list P prints and F1 edits, but inside a cell both are text, F1 as character 228. The
// absent print job and the empty file show that neither acted as a command.
TEST(PolicyEditing, TheLetterPAndFunctionKeyCodesAreTypedIntoTheCell) {
  CavelHarness run;
  run.Run("2 F1 P F1 Enter");
  EXPECT_EQ(run.Text(5, 5, 8), std::string("P") + static_cast<char>(228) + "      ");
  EXPECT_EQ(run.printer.jobs, 0);
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), "");
}

TEST(PolicyEditing, ClearingASlotChangesOnlyTheTableUntilSaved) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  // Six steps down pass rows 6, 7, 8, 9 and 11 and end on 12, because row 10 is skipped.
  run.Run("2 F1 Down Down Down Down Down Down F4");  // row 12 is slot 7
  EXPECT_EQ(run.Text(12, 5, 71), std::string(62, ' ') + "$       0");
  EXPECT_EQ(run.CellAt(12, 5).bg, 7);
  // F9 ends editing without a save, so the list shows the file's PERSON7 again.
  run.Run("2 F1 Down Down Down Down Down Down F4 F9");
  EXPECT_EQ(run.Text(12, 5, 7), "PERSON7");
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), FullFile());

  run.Run("2 F1 Down Down Down Down Down Down F4 F1");
  std::string expected = FullFile();
  // A cleared slot is saved as blank texts and the value 0. Only 57 of its 59 bytes are replaced,
  // so the two reserved bytes survive.
  expected.replace(6 * kLength, 57, Record("", "", "", "", 0).substr(0, 57));
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), expected);
}

TEST(PolicyEditing, F10LeavesWithoutSaving) {
  CavelHarness run;
  EXPECT_EQ(run.Run("2 F1 SMITH Enter F10"), RunState::kHandedOver);
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), "");
  EXPECT_EQ(run.Run("2 F10"), RunState::kHandedOver);
  // The first F9 returns from the list to the menu, and the second hands over from there.
  EXPECT_EQ(run.Run("2 F9 F9"), RunState::kHandedOver);  // F9 in list mode goes to the menu
}

// An MBF double has 56 bits of mantissa, more than a double holds: a value
// the user did not type keeps the 8 bytes it was stored with.
TEST(PolicyEditing, ASaveKeepsTheStoredBytesOfEveryValueNotTyped) {
  std::string original = FullFile();
  const std::string full_precision[] = {
      "\xEC\x51\xB8\x1E\x85\xEB\x1F\x85",  // 19.99 with all its 56 bits
      "\xFF\xFF\xFF\xFF\xFF\xFF\x7F\x90",
      "\x01\x00\x00\x00\x00\x00\x00\x81",
  };
  for (int slot = 1; slot <= 15; ++slot)
    original.replace(static_cast<std::size_t>(slot - 1) * kLength + 49, 8, full_precision[slot % 3]);
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", original);
  run.Run("2 F1 Down Down Right ZENITH Enter Down Down Right Right Right 5 Bksp Enter F1");
  std::string expected = original;
  expected.replace(2 * kLength + 8, 18, "ZENITH" + std::string(12, ' '));
  EXPECT_EQ(run.dir.Read("CAVEL.DAT"), expected) << "slot 5's value was typed and taken back";

  // A typed value is encoded afresh from a double, so its eight bytes must equal those of
  // EncodeMbfDouble.
  run.Run("2 F1 Left 19.99 Enter F1");
  const auto typed = console::EncodeMbfDouble(19.99);
  EXPECT_EQ(RecordOf(run.dir.Read("CAVEL.DAT"), 1).substr(49, 8), std::string(typed.begin(), typed.end()))
      << "a typed value is encoded";
  EXPECT_EQ(RecordOf(run.dir.Read("CAVEL.DAT"), 2), RecordOf(expected, 2));
}

// A value wider than its 8 columns fills them with "*" and never draws
// outside its cell: not on the list, not while editing, not on the printer.
TEST(PolicyList, AValueTooWideForItsCellFillsItWithStars) {
  std::string file = FullFile();
  file.replace(49, 8, std::string(7, '\0') + "\xFF");  // 8.5e37
  // The minus sign and eight digits need 9 columns, one more than the cell has.
  const auto wide_negative = console::EncodeMbfDouble(-99999999.0);  // 9 columns
  file.replace(kLength + 49, 8, std::string(wide_negative.begin(), wide_negative.end()));
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", file);
  run.Run("2");
  // The 13 columns are the dollar sign at 67, the value at 68 to 75, three blanks and the frame at
  // 79, so a value that ran over would damage the blanks or the frame.
  EXPECT_EQ(run.Text(5, 67, 13), "$********   \xB3");
  EXPECT_EQ(run.Text(6, 67, 13), "$********   \xB3");
  EXPECT_EQ(run.Text(7, 67, 13), "$    3000   \xB3");
  EXPECT_EQ(run.Row(6).substr(0, 5), run.Row(7).substr(0, 5)) << "nothing ran into the next row";

  run.Run("2 F1 Left");
  EXPECT_EQ(run.Text(5, 68, 8), "********");
  EXPECT_EQ(run.CellAt(5, 68).bg, 7);
  run.Run("2 F1 Left 1 Bksp");  // a digit typed and taken back: the old value again
  EXPECT_EQ(run.Text(5, 68, 12), "********   \xB3");
  EXPECT_EQ(run.Text(6, 5, 7), "PERSON2");

  run.Run("2 F6");
  // Printed lines are indented by 4 and have 62 columns before the dollar sign, hence position 66.
  EXPECT_EQ(run.printer.lines[7].substr(66), "$********");
  EXPECT_EQ(run.printer.lines[8].substr(66), "$********");
}

TEST(PolicyPrint, PrintsTheFileWithEmptyLinesBetweenTheGroups) {
  CavelHarness run;
  run.dir.Write("CAVEL.DAT", FullFile());
  run.Run("2 F6");
  const std::vector<std::string>& lines = run.printer.lines;
  // Seven heading lines, 15 records, 2 empty lines between the groups and 41 at the end make 65.
  // Slot 6 is therefore at 7 + 5 + 1 = 13 and slot 15 at 7 + 14 + 2 = 23.
  ASSERT_EQ(lines.size(), 7u + 15u + 2u + 41u);
  EXPECT_EQ(run.printer.jobs, 1);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], std::string(29, ' ') + "INSURANCE POLICY RECORDS");
  // Joining the four lines checks in one step that each of them is empty.
  EXPECT_EQ(lines[2] + lines[3] + lines[4] + lines[6], "");
  EXPECT_EQ(lines[5], "    INSURED     COMPANY              POLICY NUMBER     TYPE        VALUE");
  EXPECT_EQ(lines[7], "    PERSON1     COMPANY 1            NO-1              TERM       $    1000");
  EXPECT_EQ(lines[11].substr(4, 7), "PERSON5");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13].substr(4, 7), "PERSON6");
  EXPECT_EQ(lines[18], "");
  EXPECT_EQ(lines[23].substr(4, 8), "PERSON15");
  for (std::size_t i = 24; i < lines.size(); ++i) EXPECT_EQ(lines[i], "");
  EXPECT_TRUE(run.Shows("< POLICY RECORDS >"));  // back in list mode
}

TEST(PolicyPrint, NeverWrittenRecordsPrintAsBlanks) {
  CavelHarness run;
  // On the list a typed P prints just as F6 does. The zero bytes of records that were never
  // written must reach the printer as blanks.
  run.Run("2 P");
  ASSERT_EQ(run.printer.lines.size(), 65u);
  EXPECT_EQ(run.printer.lines[7], std::string(66, ' ') + "$       0");
}

}  // namespace
}  // namespace cavel_testing
