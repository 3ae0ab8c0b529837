// The field editor: typing, moving within and between fields, insert mode
// and Del, the function keys by mode, and leaving the entry screen.
#include <gtest/gtest.h>

#include "entry_test_support.h"

namespace {

using namespace entry_testing;

// Forty characters, exactly the width of the description field at columns 14 to 53, so typing them
// leaves the cursor at 14 + 40 = 54, one past the last column.
const std::string k40 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmn";
// Pages 1 and 3 have six fields each, and Enter on the last wraps to the first, so six Enters end
// where they began. The outer spaces separate these keys from whatever is joined on either side.
const std::string kBackToTheTop = " Enter Enter Enter Enter Enter Enter ";

TEST(FieldEditor, TheCursorStaysWithinTheFieldAndBeepsAtItsBounds) {
  struct Case {
    std::int16_t level;
    std::string keys;
    int row, col, beeps;
  };
  // Tab counts as five single steps, each with its own beep when it cannot be taken: after 37
  // characters the cursor is at 51, reaches 53 in two steps and beeps for the other three. Up from
  // the first field wraps to the last one of the page, on page 2 from row 8 to row 24.
  for (const Case& c : {
           Case{1, "1 " + k40, 4, 54, 0},
           Case{1, "1 " + k40 + "X", 4, 54, 1},
           Case{1, "1 " + k40 + " Right", 4, 53, 2},
           Case{1, "1 " + k40.substr(0, 37) + " Tab", 4, 53, 3},
           Case{1, "1 Tab", 4, 19, 0},
           Case{1, "1 Bksp", 4, 14, 1},
           Case{1, "1 Left", 4, 14, 1},
           Case{1, "1 ABCDEF Bksp", 4, 19, 0},
           Case{1, "1 Enter Enter Enter Enter Enter", 14, 9, 0},
           Case{1, "1" + kBackToTheTop, 4, 14, 0},
           Case{1, "1 Up", 14, 9, 0},
           Case{1, "1 Up Left", 14, 9, 1},
           Case{1, "1 Down Down", 8, 10, 0},
           Case{1, "1 AB Down Up", 4, 14, 0},
           Case{1, "1 Home End PgUp PgDn", 4, 14, 0},
           Case{3, "1 PgDn Enter Enter Enter Enter", 16, 16, 0},
           Case{3, "1 PgDn Enter Enter Enter Enter Enter", 20, 11, 0},
           Case{3, "1 PgDn Enter Enter Enter Enter Enter Up", 16, 16, 0},
           Case{3, "1 PgDn Up", 24, 11, 0},
           Case{3, "1 PgDn Up Down", 8, 11, 0},
           Case{5, "1 PgDn PgDn Up", 20, 11, 0},
           Case{5, "1 PgDn PgDn" + kBackToTheTop, 10, 12, 0},
       }) {
    KardoHarness h;
    WriteCatalog(h, c.level, 0, {});
    h.Run(c.keys);
    // The program's own cursor and the terminal's are checked separately, because one could be
    // right while the other had drifted.
    EXPECT_EQ(h.state().screen.cursor_row, c.row) << c.keys;
    EXPECT_EQ(h.state().screen.cursor_column, c.col) << c.keys;
    EXPECT_EQ(h.screen().row(), c.row) << c.keys;
    EXPECT_EQ(h.screen().col(), c.col) << c.keys;
    EXPECT_EQ(h.terminal.beeps(), c.beeps) << c.keys;
  }
}

TEST(FieldEditor, TypedCharactersGoIntoTheCellUnderTheCursor) {
  KardoHarness h;
  WriteCatalog(h, 3, 0, {});
  // X is refused at column 54, and the two Bksp only step back to column 52 without erasing. Q
  // then overwrites the m at index 38, and the n after it stays.
  h.Run("1 " + k40 + "X Bksp Bksp Q Enter PQ PgDn OW");
  EXPECT_EQ(CellText(h, 4, 14, 53), k40.substr(0, 38) + "Q" + k40.substr(39));
  EXPECT_EQ(CellText(h, 6, 9, 48), "PQ");
  EXPECT_EQ(CellText(h, 1, 11, 50), "OW") << "page 2 types into grid row 1";
  EXPECT_EQ(h.Text(8, 11, 3), "OW\xB1");
  EXPECT_EQ(h.CellAt(8, 11).bg, 0) << "typed characters stand in normal colours";
}

TEST(FieldEditor, TypedControlCharactersAreStoredAsTyped) {
  KardoHarness h;
  h.terminal.Type("1");
  // TypeChar queues the bytes 1 and 127 themselves behind the menu choice, so the Run below needs
  // no keys of its own.
  h.terminal.TypeChar(1);
  h.terminal.TypeChar(127);
  h.Run("");
  EXPECT_EQ(CellText(h, 4, 14, 53), "\x01\x7F");
  EXPECT_EQ(h.CellAt(4, 14).ch, 1) << "shown as the glyph of the byte";
  h.Press("F5");
  // The description starts at offset 147 of the 200-byte main record. The position after the two
  // bytes was left empty and is saved as a space.
  EXPECT_EQ(MainRecord(h, 1).substr(147, 3), "\x01\x7F ");
}

TEST(FieldEditor, DelClosesUpTheFieldAndLeavesAnEmptyPositionAtItsEnd) {
  KardoHarness h;
  h.Run("1 " + k40 + kBackToTheTop + "Del");
  // Screen and cells differ at the freed last position: column 53 shows a shade again, while its
  // cell holds a blank.
  EXPECT_EQ(h.Text(4, 14, 40), k40.substr(1) + "\xB1");
  EXPECT_EQ(CellText(h, 4, 14, 53), k40.substr(1) + " ");
  EXPECT_EQ(h.state().screen.cursor_column, 14);
  h.Press("F5");
  EXPECT_EQ(MainRecord(h, 1).substr(147, 40), k40.substr(1) + " ");
}

TEST(FieldEditor, DelOnALoadedEntryKeepsItsTextAndStoresBlanksForEmptyPositions) {
  MainFields f;
  f.description = "XYZ";
  KardoHarness h;
  WriteCatalog(h, 1, 1, {MainRecordBytes(f)});
  h.Run("2 1 Enter Del");
  // Loading fills all 40 cells of the field, so the comparison is with the padded text and not
  // with YZ alone.
  EXPECT_EQ(CellText(h, 4, 14, 53), Padded("YZ", 40));
}

TEST(FieldEditor, InsertModePushesTheRestOfTheFieldRight) {
  struct Case {
    std::string keys;
    std::string shown;  // columns 14..53
    int col;
    bool still_inserting;
  };
  // With the field full, AB pushes its last two characters, m and n, off the end. After 38
  // characters the cursor is at 52, so X and Y take it to 54 and insert mode ends by itself;
  // started at 54, it ends with Z dropped.
  for (const Case& c : {
           Case{"1 XYZ" + kBackToTheTop + "Ins A B", "ABXYZ" + Shades(35), 16, true},
           Case{"1 XYZ" + kBackToTheTop + "Ins A B Enter", "ABXYZ" + Shades(35), 16, false},
           Case{"1 " + k40 + kBackToTheTop + "Ins AB Enter", "AB" + k40.substr(0, 38), 16, false},
           Case{"1 " + k40.substr(0, 38) + " Ins XY", k40.substr(0, 38) + "XY", 54, false},
           Case{"1 " + k40 + " Ins Z", k40, 54, false},
       }) {
    KardoHarness h;
    h.Run(c.keys);
    EXPECT_EQ(h.Text(4, 14, 40), c.shown) << c.keys;
    EXPECT_EQ(h.state().screen.cursor_row, 4) << c.keys << ": the key that ends insert mode is not acted on";
    EXPECT_EQ(h.state().screen.cursor_column, c.col) << c.keys;
    EXPECT_EQ(h.Text(1, 1, 6), c.still_inserting ? " INS \xB2" : std::string(6, '\xB2')) << c.keys;
    if (c.still_inserting) {
      EXPECT_EQ(h.CellAt(1, 2).bg, 7) << c.keys;
    }
  }
  // The cells follow what the screen shows, empty positions as blanks.
  KardoHarness h;
  h.Run("1 XYZ" + kBackToTheTop + "Ins A B Enter");
  EXPECT_EQ(CellText(h, 4, 14, 53), Padded("ABXYZ", 40));
}

TEST(FieldEditor, F5EndingInsertModeSavesOnPageOneOnly) {
  KardoHarness one;
  // Left puts the cursor back on the Q, so Ins starts inside the field. On page 1 the F5 that ends
  // insert mode also saves, and the screen moves on to entry 2.
  one.Run("1 Q Left Ins F5");
  EXPECT_EQ(MainRecord(one, 1).substr(147, 2), "Q ");
  EXPECT_EQ(one.state().screen.current_entry.value(), 2);
  KardoHarness two;
  WriteCatalog(two, 3, 0, {});
  two.Run("1 PgDn Q Left Ins F5");
  // WriteCatalog created the main file empty, so finding it still empty means that F5 did no more
  // than end insert mode.
  EXPECT_EQ(two.dir.Read("KARDO.DAT"), "");
  EXPECT_EQ(two.state().screen.current_page, 2);
  KardoHarness three;
  WriteCatalog(three, 5, 0, {});
  three.Run("1 PgDn PgDn Q Left Ins F5");
  EXPECT_EQ(three.dir.Read("KARDO.DAT"), "");
  EXPECT_EQ(three.state().screen.current_page, 3);
  EXPECT_EQ(three.Text(1, 1, 6), std::string(6, '\xB2')) << "insert mode has ended";
}

TEST(FieldEditor, FunctionKeysWithoutAnActionAreTyped) {
  // New entry, page 1: F2, F4, F7, F8 and F9 are typed, F6 does nothing.
  KardoHarness h;
  WriteCatalog(h, 3, 0, {});
  // Function key n arrives as character 168 + n, so F9 gives \xB1 and F2 gives \xAA; \xAE is
  // absent below because F6 is swallowed. F1 and F3 are pressed only after PgDn, since they have
  // actions on page 1.
  h.Run("1 F9 F2 F6 F4 F7 F8 PgDn F1 F3");
  EXPECT_EQ(CellText(h, 4, 14, 53), "\xB1\xAA\xAC\xAF\xB0");
  EXPECT_EQ(CellText(h, 1, 11, 50), "\xA9\xAB") << "on page 2 F1 and F3 are typed too";
  h.Press("F5");
  EXPECT_EQ(MainRecord(h, 1).substr(147, 6), "\xB1\xAA\xAC\xAF\xB0 ");
}

TEST(FieldEditor, OnTheEditScreenFunctionKeysOfTheLaterPagesDoNothingButSave) {
  MainFields f;
  f.description = "CHAIR";
  KardoHarness h;
  WriteCatalog(h, 3, 1, {MainRecordBytes(f)});
  // F5 is left out of this run of keys because it would save and go back to the prompt for an
  // entry number.
  h.Run("2 1 Enter PgDn OW F1 F2 F3 F4 F6 F7 F8 F9");
  EXPECT_EQ(h.state().screen.current_page, 2);
  EXPECT_EQ(h.state().screen.current_entry.value(), 1);
  EXPECT_EQ(CellText(h, 1, 11, 12), "OW");
  EXPECT_EQ(CellText(h, 1, 13, 50), std::string(38, ' '));
  h.Press("F5");
  EXPECT_EQ(SecondRecord(h, 1).substr(0, 40), Padded("OW", 40));
  EXPECT_EQ(h.Text(6, 1, 28), "ENTER ENTRY NUMBER TO EDIT: ");
}

TEST(FieldEditor, F3IsRefusedWithABeepWhenAnExistingEntryIsShown) {
  MainFields f;
  f.description = "CHAIR";
  KardoHarness h;
  WriteCatalog(h, 1, 1, {MainRecordBytes(f)});
  h.Run("2 1 Enter F3");
  EXPECT_EQ(h.terminal.beeps(), 1);
  EXPECT_EQ(CellText(h, 4, 14, 53), Padded("CHAIR", 40));
  EXPECT_EQ(h.state().screen.cursor_column, 14);
}

TEST(FieldEditor, EscAndF10LeaveForTheMenuWithTheCellsEmptied) {
  for (const char* leave : {"Esc", "F10"}) {
    KardoHarness h;
    WriteCatalog(h, 5, 0, {});
    // One character goes onto each of the three pages that level 5 offers, so the last check also
    // covers cells that are not on view.
    h.Run(std::string("1 A PgDn B PgDn C ") + leave);
    EXPECT_EQ(h.Text(4, 28, 22), " <1> Make New Entries ") << leave;
    EXPECT_TRUE(h.OnMainMenu()) << leave;
    EXPECT_EQ(h.Text(19, 48, 18), std::string(18, ' ')) << leave << ": the Enter of F10 is not acted on";
    // Empty cells add nothing to CellText, so the three joined fields give an empty string only if
    // each of them is empty.
    EXPECT_EQ(CellText(h, 4, 14, 53) + CellText(h, 1, 11, 50) + CellText(h, 19, 12, 46), "") << leave;
  }
}

}  // namespace

// The characters 169 to 177 are what F1 to F9 deliver, and also real
// characters of descriptions ("½ CT DIAMOND RING"): typed as text (from
// UTF-8, or a character shown from a stored record), they go into the field
// in every mode; only the function keys themselves act.
TEST(FieldEditor, CharactersOfTheFunctionKeysTypedAsTextAreTyped) {
  const std::string all_nine = "\xA9\xAA\xAB\xAC\xAD\xAE\xAF\xB0\xB1";
  struct Case {
    std::string keys;
    ::testing::AssertionResult (KardoHarness::*on)() const;  // the screen the keys leave
    int row, col;
    std::string typed;  // the cells from the field's first column on
  };
  MainFields stored;
  stored.description = "RING";
  for (const Case& c : {
           Case{"1 " + all_nine, &KardoHarness::OnNewEntryScreen, 4, 14, all_nine},
           Case{"1 \xAB Space CT Space DIAMOND Space RING", &KardoHarness::OnNewEntryScreen, 4, 14, "\xAB CT DIAMOND RING"},
           Case{"1 Ins \xAD \xAB", &KardoHarness::OnNewEntryScreen, 4, 14, "\xAD\xAB"},
           Case{"2 1 Enter \xAB \xA9 \xAA \xAC \xB1", &KardoHarness::OnEditScreen, 4, 14, "\xAB\xA9\xAA\xAC\xB1"},
           Case{"2 1 Enter PgDn \xAD \xAB", &KardoHarness::OnEditScreen, 8, 11, "\xAD\xAB"},
           Case{"3 " + all_nine, &KardoHarness::OnSearchScreen, 4, 14, all_nine},
       }) {
    KardoHarness h;
    WriteCatalog(h, 3, 1, {MainRecordBytes(stored)});
    // Taken before the run: \xAD is the character of F5, and if it were acted on as that key, the
    // main file would change.
    const std::string catalog = h.dir.Read("KARDO.DAT");
    h.Run(c.keys);
    // The inner parentheses are needed because a call binds tighter than the .* operator.
    EXPECT_TRUE((h.*c.on)()) << c.keys;
    // Page 1 cells use the screen row itself, page 2 cells the screen row less 7, so screen row 8
    // is grid row 1.
    const int grid_row = c.row == 4 ? 4 : c.row - 7;
    EXPECT_EQ(CellText(h, grid_row, c.col, c.col + static_cast<int>(c.typed.size()) - 1), c.typed) << c.keys;
    EXPECT_EQ(h.dir.Read("KARDO.DAT"), catalog) << c.keys << ": nothing saved";
  }
}

TEST(FieldEditor, TheFunctionKeysStillActWhereTheirCharactersAreTyped) {
  KardoHarness h;
  WriteCatalog(h, 1, 0, {});
  h.Run("1 \xAB Space CT Space DIAMOND Space RING F5");
  EXPECT_EQ(MainRecord(h, 1).substr(147, 17), "\xAB CT DIAMOND RING") << "F5 saved what was typed";
  EXPECT_EQ(h.state().screen.current_entry.value(), 2);
}
