/*
 * Tests the insurance worksheet: how the cursor moves between fields, how typed text is limited
 * and accepted, and how the children and the total follow from it. Most tests send keys from the
 * menu, then read the screen for what is shown and the printed report for what is kept, since the
 * two can differ in format and rounding. ToRow builds the way to a field, and Reported runs the
 * keys with F6 added and picks one line. Accepting a field calculates the total, whereas drawing
 * the worksheet only shows the last one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cavel/worksheet_fields.h"
#include "cavel_harness.h"
#include "console/numbers.h"
#include "console/templates.h"

namespace cavel_testing {
namespace {

using cavel::FieldCursor;

// The three messages are padded to 76 columns, so comparing them with 76 columns of row 24 also
// checks the blanks behind the text.
constexpr const char* kTwelveMessage = "THE MAXIMUM NUMBER ALLOWED IS 12.           Push any key to continue...     ";
constexpr const char* kFiveNinesMessage =
    "THE MAXIMUM VALUE ALLOWED IS $99999.99      Push any key to continue...     ";
constexpr const char* kSixNinesMessage =
    "THE MAXIMUM VALUE ALLOWED IS $999999.99      Push any key to continue...    ";

// Keys from the menu to the worksheet and down to the field on `row`.
std::string ToRow(int row) {
  // The 1 opens the worksheet on row 3, and each row up to the wanted one costs one Down:
  // ToRow(14) gives "1 Down Down Down Down ". The blank at the end lets a test append its own keys
  // directly.
  std::string keys = "1";
  for (int r : {7, 9, 11, 14, 16, 18, 20, 22}) {
    if (r > row) break;
    keys += " Down";
  }
  return keys + " ";
}

// The printed report's line starting with `label`, after the keys of
// `keys` and F6: how the worksheet keeps what was typed.
std::string Reported(CavelHarness& run, const std::string& keys, std::string_view label) {
  // This is a fresh run from the menu, so it replaces the screen and report of the run before.
  // Screen checks on the same keys have to come first, and a PrintedLine call after it reads this
  // new report.
  run.Run(keys + " F6");
  return run.PrintedLine(label);
}

TEST(WorksheetCursor, DownAndUpFollowTheCycleOfRows) {
  struct Case {
    FieldCursor from;
    FieldCursor down;
    FieldCursor up;
  };
  // Rows 16, 18 and 20 have a second field at column 64, and Down and Up stay on that side between
  // them. Leaving the group leads back to the single fields: up from (16, 64) to (14, 31), down
  // from (20, 64) to (22, 31).
  const Case cases[] = {
      {{3, 35}, {7, 29}, {22, 31}},  {{7, 29}, {9, 29}, {3, 35}},   {{11, 29}, {14, 31}, {9, 29}},
      {{14, 31}, {16, 31}, {11, 29}}, {{16, 64}, {18, 64}, {14, 31}}, {{18, 64}, {20, 64}, {16, 64}},
      {{20, 64}, {22, 31}, {18, 64}}, {{20, 30}, {22, 31}, {18, 31}}, {{22, 31}, {3, 35}, {20, 30}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cavel::MovedDown(c.from), c.down) << c.from.row << "," << c.from.col;
    EXPECT_EQ(cavel::MovedUp(c.from), c.up) << c.from.row << "," << c.from.col;
  }
}

TEST(WorksheetCursor, LeftAndRightSwitchSidesOnlyOnRowsWithTwoFields) {
  // One function serves both Left and Right, because with two fields on a row either key leads to
  // the other one. The left field of row 20 is at column 30, not 31.
  EXPECT_EQ(cavel::MovedSideways({16, 31}), (FieldCursor{16, 64}));
  EXPECT_EQ(cavel::MovedSideways({18, 64}), (FieldCursor{18, 31}));
  EXPECT_EQ(cavel::MovedSideways({20, 30}), (FieldCursor{20, 64}));
  EXPECT_EQ(cavel::MovedSideways({20, 64}), (FieldCursor{20, 30}));
  EXPECT_EQ(cavel::MovedSideways({3, 35}), (FieldCursor{3, 35}));
  EXPECT_EQ(cavel::MovedSideways({14, 31}), (FieldCursor{14, 31}));
}

TEST(Worksheet, IsDrawnWithItsLabelsAndStartUpValues) {
  CavelHarness run;
  run.Run("1");
  EXPECT_EQ(run.Text(3, 2, 54), "YOUR CURRENT BEFORE TAX INCOME: $      0.00   (YEARLY)");
  EXPECT_EQ(run.Text(7, 15, 16), "CHILD NUMBER:  1");
  EXPECT_EQ(run.Text(9, 24, 7), "AGE:  0");
  EXPECT_EQ(run.Text(11, 14, 16), "COLLEGE (Y/N): N");
  EXPECT_EQ(run.Text(9, 48, 23), "  NEEDED: $        0.00");
  EXPECT_EQ(run.Text(22, 14, 25), "FINAL EXPENSES: $15000.00");
  EXPECT_EQ(run.Text(16, 47, 26), "MONTHLY INCOME: $     0.00");
  EXPECT_EQ(run.Text(20, 48, 25), " OTHER ASSETS: $     0.00");
  EXPECT_EQ(run.Text(25, 2, 21), " F6 - Printed Report ");
  EXPECT_EQ(run.Text(25, 69, 11), " F9 - Menu ");
  EXPECT_EQ(run.CellAt(25, 2).bg, 7);
  EXPECT_EQ(run.screen().row(), 3);
  EXPECT_EQ(run.screen().col(), 35);
  // The final expenses start at 15000, so a calculation would not give 0. The reported 0.00
  // therefore shows that none has run yet.
  run.Run("1 F6");
  EXPECT_EQ(run.PrintedLine("TOTAL LIFE INSURANCE NEEDED:"), "    TOTAL LIFE INSURANCE NEEDED: $      0.00")
      << "drawing does not calculate";
}

TEST(Worksheet, EachFieldShowsItsAcceptedValueInPlaceInTheFieldsTemplate) {
  struct Case {
    const char* field;
    std::string keys;  // from the menu to the field
    int row;
    int col;
    const char* shown;  // after typing 12 and Enter
  };
  // The blanks at the end of `shown` are part of the check: they prove that nothing of the typed
  // or drawn text is left behind the accepted value. The college answer is absent because it is a
  // single key without Enter.
  const Case cases[] = {
      {"income", "1 ", 3, 35, "    12.00  "},
      {"child number", ToRow(7), 7, 29, "12  "},
      {"age", ToRow(9), 9, 29, "12 "},
      {"mortgage/rent", ToRow(14), 14, 31, "   12.00"},
      {"car payments", ToRow(16), 16, 31, "   12.00  "},
      {"other monthly", ToRow(18), 18, 31, "   12.00  "},
      {"lump sum", ToRow(20), 20, 30, "    12.00  "},
      {"final expenses", ToRow(22), 22, 31, "   12.00  "},
      {"social security", ToRow(16) + "Right ", 16, 64, "    12.00  "},
      {"family assets", ToRow(18) + "Right ", 18, 64, "    12.00  "},
      {"other assets", ToRow(20) + "Right ", 20, 64, "    12.00  "},
  };
  for (const Case& c : cases) {
    CavelHarness run;
    // A new harness for each field keeps earlier entries out of the next case.
    run.Run(c.keys + "1 2 Enter");
    EXPECT_EQ(run.Text(c.row, c.col, static_cast<int>(std::string(c.shown).size())), c.shown) << c.field;
    EXPECT_EQ(run.CellAt(c.row, c.col).bg, 0) << c.field << " is shown in the normal colours again";
  }
}

TEST(Worksheet, TypedTextShowsInReverseColoursAndEnterAcceptsIt) {
  CavelHarness run;
  // The first 1 chooses the menu item; the income typed is 48000, shown from the left edge until
  // Enter puts it into the template.
  run.Run("1 4 8 0 0 0");
  EXPECT_EQ(run.Text(3, 35, 9), "48000    ");
  EXPECT_EQ(run.CellAt(3, 35).bg, 7);
  EXPECT_FALSE(run.screen().cursor_visible());
  run.Run("1 4 8 0 0 0 Enter");
  EXPECT_EQ(run.Text(3, 35, 11), " 48000.00  ");
  EXPECT_EQ(Reported(run, "1 4 8 0 0 0 Enter", "CURRENT BEFORE TAX"), "    CURRENT BEFORE TAX YEARLY INCOME: $ 48000.00");
  // An income of 0 is still an accepted value, so the total is calculated, and the 15000 of final
  // expenses is all it contains.
  run.Run("1 0 Enter");
  EXPECT_EQ(run.CellAt(3, 35).bg, 0);
  EXPECT_EQ(run.Text(9, 59, 12), "  15000.00  ");  // the total of the calculation, nothing of the drawn one left
  EXPECT_EQ(run.FieldUnderCursor(), (FieldCursor{7, 29}));
}

TEST(Worksheet, ChildNumberAboveTwelveIsRefusedAndBackspaceGoesBack) {
  CavelHarness run;
  // The limit is tested at each character, not at Enter: 13 brings up the message as soon as the 3
  // is typed.
  run.Run(ToRow(7) + "1 3");
  EXPECT_EQ(run.Text(24, 1, 76), kTwelveMessage);
  EXPECT_EQ(run.CellAt(24, 1).bg, 7);  // in the reverse colours of the typing
  // The x only dismisses the message and is not typed. The text becomes the limit itself, 12, and
  // can be edited further.
  run.Run(ToRow(7) + "1 3 x");
  EXPECT_EQ(run.Text(7, 29, 2), "12");
  EXPECT_EQ(run.Text(24, 1, 78), std::string(78, ' '));
  run.Run(ToRow(7) + "1 3 x Bksp");
  EXPECT_EQ(run.Text(7, 29, 2), "1 ");
  // Backspace stops at the empty text; what is typed then starts afresh.
  run.Run(ToRow(7) + "1 3 x Bksp Left Bksp 7 Enter");
  EXPECT_EQ(run.Text(7, 29, 4), " 7  ") << "child 7 is chosen";
  EXPECT_EQ(Reported(run, ToRow(7) + "1 3 x Bksp Left Bksp 7 Enter", "CHILD:"), "        CHILD:    1    2    3    4    5    6    7");
}

TEST(Worksheet, MoneyFieldsRefuseValuesAboveTheirLimit) {
  CavelHarness run;
  // 10000 still fits under 99999.99; the sixth character makes it 100000 and is refused.
  run.Run(ToRow(14) + "1 0 0 0 0 0");
  EXPECT_EQ(run.Text(24, 1, 76), kFiveNinesMessage);
  run.Run(ToRow(14) + "1 0 0 0 0 0 x");
  EXPECT_EQ(run.Text(14, 31, 8), "99999.99");
  EXPECT_EQ(Reported(run, ToRow(14) + "1 0 0 0 0 0 x Enter", "MORTGAGE/RENT:"),
            "           MORTGAGE/RENT: $ 99999.99   (MONTHLY)");

  run.Run(ToRow(14) + "9 9 9 9 9 . 9 9 Enter");  // the limit itself is accepted
  EXPECT_FALSE(run.Shows("MAXIMUM"));
  EXPECT_EQ(run.Text(14, 31, 8), "99999.99");
  EXPECT_EQ(Reported(run, ToRow(14) + "9 9 9 9 9 . 9 9 Enter", "MORTGAGE/RENT:"),
            "           MORTGAGE/RENT: $ 99999.99   (MONTHLY)");

  // After the menu's 1 come seven nines. Six of them, 999999, are within the limit, so the message
  // belongs to the seventh.
  run.Run("1 9 9 9 9 9 9 9");  // income: 999999.99 at most
  EXPECT_EQ(run.Text(24, 1, 76), kSixNinesMessage);
}

TEST(Worksheet, LumpSumTakesEightCharactersButShowsItsLimitInFull) {
  CavelHarness run;
  // 999999.9 is exactly eight characters. Single precision has steps of 0.0625 at this size, and
  // 999999.875 is the nearest, which rounds to 999999.88 on the screen.
  run.Run(ToRow(20) + "9 9 9 9 9 9 . 9 Enter");
  EXPECT_FALSE(run.Shows("MAXIMUM"));
  // Kept in single precision: 999999.9 is 999999.875 there, and shown so.
  EXPECT_EQ(run.Text(20, 30, 9), "999999.88");
  EXPECT_EQ(Reported(run, ToRow(20) + "9 9 9 9 9 9 . 9 Enter", "LUMP SUM"), "      LUMP SUM LIABILITY: $999999.88");
  run.Run(ToRow(20) + "1 2 3 4 5 . 6 7 8");  // the ninth character is ignored
  EXPECT_EQ(run.Text(20, 30, 9), "12345.67 ");
  // The limit put in by the program is nine characters long, one more than can be typed here, and
  // it must still be shown in full.
  run.Run(ToRow(20) + "9 9 9 9 9 9 9 x");
  EXPECT_EQ(run.Text(20, 30, 9), "999999.99");
  // 999999.99 in single precision is 1000000.
  EXPECT_EQ(Reported(run, ToRow(20) + "9 9 9 9 9 9 9 x Enter", "LUMP SUM"), "      LUMP SUM LIABILITY: $1000000.00");
}

TEST(Worksheet, OnlyBackspaceLeftAndEnterActWhileTyping) {
  CavelHarness run;
  // The four keys in the middle neither end the typing nor add to the text, so 15 and 0 join up to
  // 150.
  EXPECT_EQ(Reported(run, "1 1 5 Up Down Right PgDn 0 Enter", "CURRENT"), "    CURRENT BEFORE TAX YEARLY INCOME: $   150.00");
  // F9 inside a field is a typed character; the text reads as the number before it.
  run.Run("1 1 F9 Enter F9");
  EXPECT_TRUE(run.Shows("Select one: "));
  EXPECT_EQ(Reported(run, "1 1 F9 Enter", "CURRENT"), "    CURRENT BEFORE TAX YEARLY INCOME: $     1.00");
  // No number: 0; and no lower bound.
  EXPECT_EQ(Reported(run, "1 a b c Enter", "CURRENT"), "    CURRENT BEFORE TAX YEARLY INCOME: $     0.00");
  EXPECT_EQ(Reported(run, "1 - 2 5 Enter", "CURRENT"), "    CURRENT BEFORE TAX YEARLY INCOME: $   -25.00");
}

TEST(Worksheet, ChildCountFollowsTheChildNumberAndTheAge) {
  CavelHarness run;
  const std::string five = "        CHILD:    1    2    3    4    5";
  EXPECT_EQ(Reported(run, ToRow(7) + "5 Enter", "CHILD:"), five) << "a child number above the count raises it";
  // Enter on the child number leads to the age, so one Up returns to choose child 2.
  EXPECT_EQ(Reported(run, ToRow(7) + "5 Enter Up 2 Enter", "CHILD:"), five) << "leaving child 5 keeps the count";
  // The age of child 3, then the age of child 1: the count drops to 1.
  const std::string ages = ToRow(7) + "3 Enter 7 Enter Up Up 1 Enter 4 Enter";
  run.Run(ages);
  EXPECT_EQ(run.Text(9, 29, 3), " 4 ");
  EXPECT_EQ(Reported(run, ages, "CHILD:"), "        CHILD:    1");
  EXPECT_EQ(run.PrintedLine("AGE:"), "          AGE:    4");
  run.Run(ages + " Up Up 3 Enter");
  EXPECT_EQ(run.Text(9, 29, 2), " 7") << "child 3 keeps its age";
}

TEST(Worksheet, CollegeAnswerIsOneKeyAndReturnsToTheChildNumber) {
  CavelHarness run;
  // The second Enter passes over the age. The answer needs no Enter, is taken in lower case and
  // shown as a capital, and sends the cursor back for the next child.
  run.Run(ToRow(7) + "2 Enter Enter n");
  EXPECT_EQ(run.Text(11, 29, 1), "N");
  EXPECT_EQ(run.FieldUnderCursor(), (FieldCursor{7, 29}));
  EXPECT_EQ(Reported(run, ToRow(7) + "2 Enter Enter n", "CHILD:"), "        CHILD:    1    2");
  EXPECT_EQ(run.PrintedLine("COLLEGE:"), "      COLLEGE:    N    N  ");
  run.Run(ToRow(11) + "y");
  EXPECT_EQ(run.Text(11, 29, 1), "Y");
  EXPECT_EQ(Reported(run, ToRow(11) + "y", "COLLEGE:"), "      COLLEGE:    Y  ");
  run.Run(ToRow(11) + "Enter");  // Enter only moves on
  EXPECT_EQ(run.Text(11, 29, 1), "N");
  EXPECT_EQ(run.FieldUnderCursor(), (FieldCursor{14, 31}));
}

// Child 0 can be chosen and has an age of its own, but it never appears in the report.
TEST(Worksheet, ChildZeroAndNegativeChildNumbers) {
  CavelHarness run;
  run.Run(ToRow(7) + "0 Enter 9 Enter");
  EXPECT_EQ(run.Text(9, 29, 3), " 9 ");
  EXPECT_EQ(run.Text(11, 29, 1), "N");
  EXPECT_EQ(Reported(run, ToRow(7) + "0 Enter 9 Enter", "CHILD:"), "        CHILD:") << "child 0 is never counted";
  run.Run(ToRow(7) + "0 Enter 9 Enter Up Up 0 Enter");
  EXPECT_EQ(run.Text(9, 29, 2), " 9") << "child 0 keeps its age";
  // A negative child number is taken as child 0.
  run.Run(ToRow(7) + "- 1 Enter");
  EXPECT_EQ(run.Text(7, 29, 4), " 0  ");
}

TEST(Worksheet, F4AndOtherFunctionKeysDoNotTypeIntoTheSelectionLoop) {
  CavelHarness run;
  // None of these keys may start an entry, move the cursor or trigger a calculation, so the field,
  // its value and the total of 0 stay as drawn.
  run.Run("1 F4 F2 Home");
  EXPECT_EQ(run.FieldUnderCursor(), (FieldCursor{3, 35}));
  EXPECT_EQ(run.Text(3, 35, 10), "      0.00");
  EXPECT_EQ(Reported(run, "1 F4 F2 Home", "TOTAL LIFE"), "    TOTAL LIFE INSURANCE NEEDED: $      0.00");
}

TEST(Worksheet, ValuesSurviveTheMenuAndTheDrawingStartsAtChildOne) {
  CavelHarness run;
  // Gives child 2 the age 6 and the answer Y, goes up to type an income of 1500, then leaves for
  // the menu and opens the worksheet again.
  const std::string keys = ToRow(7) + "2 Enter 6 Enter Y Up 1 5 0 0 Enter F9 1";
  run.Run(keys);
  // The redrawn worksheet uses templates with a comma, unlike the form shown after Enter, such as
  // 48000.00.
  EXPECT_EQ(run.Text(3, 35, 10), "  1,500.00");
  EXPECT_EQ(run.Text(7, 29, 2), " 1");
  EXPECT_EQ(run.FieldUnderCursor(), (FieldCursor{3, 35}));
  const std::string total = run.Text(9, 59, 12);  // the drawing's template, with a comma
  EXPECT_EQ(total[5], ',');
  run.Run(keys + " Down 2 Enter");
  EXPECT_EQ(run.Text(9, 29, 2), " 6") << "child 2's age";
  EXPECT_EQ(run.Text(11, 29, 1), "Y") << "child 2's answer";
  const std::string reported = Reported(run, keys, "TOTAL LIFE");
  EXPECT_EQ(run.PrintedLine("AGE:"), "          AGE:    0    6");
  EXPECT_EQ(run.PrintedLine("COLLEGE:"), "      COLLEGE:    N    Y  ");
  // The report prints the total without commas, so its number is put through the drawing's
  // template before the two are compared as text.
  EXPECT_EQ(console::FormatTemplate("#,###,###.##", console::NumericValue(reported.substr(reported.find('$') + 1))), total)
      << "the drawn total is the total calculated: " << reported;
}

TEST(Worksheet, ANegativeTotalIsShownWithItsSign) {
  CavelHarness run;
  // Right leads from (16, 31) to the social security field at (16, 64).
  run.Run(ToRow(16) + "Right 600 Enter");  // social security above a need of 0
  const std::string shown = run.Text(9, 59, 10);
  EXPECT_NE(shown.find('-'), std::string::npos) << shown;
  const std::string reported = Reported(run, ToRow(16) + "Right 600 Enter", "TOTAL LIFE");
  const double total = console::NumericValue(reported.substr(reported.find('$') + 1));
  EXPECT_LT(total, 0) << reported;
  // Both numbers have two decimals, so half a cent allows only for conversion error, not for a
  // different amount.
  EXPECT_NEAR(console::NumericValue(shown), total, 0.005);
}

TEST(Worksheet, WorkedExampleTypedInShowsTheTotal) {
  CavelHarness run;
  // Each Y or N returns to the child number for the next child. Three bare Enters then pass rows
  // 7, 9 and 11 to reach the mortgage on row 14. The 15000 on row 22 wraps to row 3, from where
  // five Downs and Right lead to the right-hand fields.
  run.Run(
      "1 48000 Enter 1 Enter 5 Enter Y 2 Enter 10 Enter Y 3 Enter 19 Enter N "
      "Enter Enter Enter 800 Enter 300 Enter 200 Enter 10000 Enter 15000 Enter "
      "Down Down Down Down Down Right 600 Enter 20000 Enter 5000 Enter");
  EXPECT_EQ(std::lround(console::NumericValue(run.Text(9, 59, 10))), 316531);
  // Press goes on from the present state, whereas Run would start over and lose everything typed.
  run.Press("F6");
  EXPECT_EQ(run.PrintedLine("TOTAL COLLEGE COSTS:"), "    TOTAL COLLEGE COSTS: $ 72169.86");
  EXPECT_EQ(run.PrintedLine("CHILD:"), "        CHILD:    1    2    3");
}

}  // namespace
}  // namespace cavel_testing
