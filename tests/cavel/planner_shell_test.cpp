/*
 * Drives the planner through CavelHarness with strings of keys separated by blanks, then checks
 * the menu, its colours, its frames and its key handling on the screen left behind. A Run starts
 * from the menu again, while the harness keeps its directory, so a file written before Run is what
 * the program finds. The later tests separate a typed character from the function key that
 * delivers the same code, because only the key may act as a command.
 */
#include <gtest/gtest.h>

#include "cavel/start_up.h"
#include "cavel_harness.h"
#include "console/concat.h"
#include "console/numbers.h"

namespace cavel_testing {
namespace {

using cavel::ColourPair;

// An "INV-MEM.DAT" whose record 9 holds `fore` and `back`.
std::string ColourFile(std::int16_t fore, std::int16_t back) {
  // Eight filler records of 126 bytes come first, so record 9 starts at offset 8 * 126 = 1008.
  // Neither filler is zero, so a colour read at a wrong offset gives a wrong number instead of a
  // plausible 0.
  std::string bytes(9 * 126, 'x');
  std::string record(126, '\x55');
  console::PutInt16(record, 0, fore);
  // The background sits at byte 17, apart from the foreground in bytes 0 and 1.
  console::PutInt16(record, 17, back);
  bytes.replace(8 * 126, 126, record);
  return bytes;
}

// An empty `file` stands for no file at all: the test then writes nothing before the run.
struct ColourCase {
  std::string file;
  ColourPair expected;
};

class ColoursOfRecordNine : public ::testing::TestWithParam<ColourCase> {};

TEST_P(ColoursOfRecordNine, GiveCavelsColours) {
  CavelHarness run;
  const ColourCase c = GetParam();
  if (!c.file.empty()) run.dir.Write("INV-MEM.DAT", c.file);
  run.Run("");
  // Cell (7, 28) begins the second menu item and (12, 31) the prompt. Item 1 would not do here,
  // because it starts highlighted with its colours swapped.
  EXPECT_EQ(run.CellAt(7, 28).fg, c.expected.fore) << "an item not highlighted";
  EXPECT_EQ(run.CellAt(7, 28).bg, c.expected.back);
  EXPECT_EQ(run.CellAt(12, 31).fg, c.expected.fore);
  EXPECT_EQ(run.CellAt(12, 31).bg, c.expected.back);
  EXPECT_EQ(run.dir.Read("INV-MEM.DAT"), c.file) << "the colour file is never written";
}

// A pair with one colour out of range is dropped as a whole: 14 on 16 gives 7 on 0, not 14 on 0.
// Equal colours keep the background and get 7 in front, so 4 on 4 becomes 7 on 4 and the text
// stays readable.
INSTANTIATE_TEST_SUITE_P(
    Files, ColoursOfRecordNine,
    ::testing::Values(ColourCase{"", {7, 0}},                        // missing: created empty
                      ColourCase{std::string(8 * 126 + 10, '\0'), {7, 0}},  // record 9 cut short
                      ColourCase{ColourFile(4, 4), {7, 4}},          // the same colour twice
                      ColourCase{ColourFile(15, 1), {15, 1}},
                      ColourCase{ColourFile(30, 2), {30, 2}},        // blinking foreground
                      ColourCase{ColourFile(-1, 1), {7, 0}},         // not a colour
                      ColourCase{ColourFile(14, 16), {7, 0}},        // no such background
                      ColourCase{ColourFile(300, 0), {7, 0}}));

TEST(PlannerShell, StartsOnTheMenuWithItemOneHighlighted) {
  CavelHarness run;
  run.Run("");
  EXPECT_EQ(run.Row(1), std::string(30, '\xB1') + " INSURANCE PLANNING " + std::string(30, '\xB1'));
  EXPECT_EQ(run.Text(5, 28, 28), " <1> Life Insurance Planner ");
  EXPECT_EQ(run.Text(7, 28, 20), " <2> Policy Records ");
  EXPECT_EQ(run.Text(25, 60, 17), " F10 - MAIN MENU ");
  EXPECT_EQ(run.Text(12, 31, 12), "Select one: ");
  EXPECT_EQ(run.CellAt(5, 28).fg, 0);  // reverse: 0 on 7
  EXPECT_EQ(run.CellAt(5, 28).bg, 7);
  EXPECT_EQ(run.CellAt(7, 28).fg, 7);
  // The prompt starts at column 31 and is 12 characters long, so the cursor waits at 31 + 12 = 43.
  EXPECT_EQ(run.screen().row(), 12);
  EXPECT_EQ(run.screen().col(), 43);
  EXPECT_TRUE(run.screen().cursor_visible());
  EXPECT_TRUE(run.dir.Exists("CAVEL.DAT"));
  EXPECT_TRUE(run.dir.Exists("BB-HELP.DAT"));
}

TEST(PlannerShell, UpAndDownMoveTheHighlightAndEnterFollowsIt) {
  CavelHarness run;
  run.Run("Down");
  EXPECT_EQ(run.HighlightedItem(), 2);
  EXPECT_EQ(run.CellAt(7, 28).bg, 7);
  EXPECT_EQ(run.CellAt(5, 28).bg, 0);
  run.Run("Down Up");
  EXPECT_EQ(run.HighlightedItem(), 1);
  EXPECT_EQ(run.CellAt(5, 28).bg, 7);
  // Up from item 1 wraps round to item 2, so Enter opens the policy list.
  run.Run("Up Enter");
  EXPECT_TRUE(run.Shows("< POLICY RECORDS >"));
  run.Run("Enter");
  EXPECT_TRUE(run.Shows("< INSURANCE PLANNING >"));
  // Right, x, p and 3 leave the menu as it is; the 2 then opens the policy list at once, without
  // Enter.
  run.Run("Down Right x p 3 2");  // other keys are ignored
  EXPECT_TRUE(run.Shows("< POLICY RECORDS >"));
}

// Down moves the highlight to item 2 before the digit opens item 1, so a selection kept across the
// worksheet would show on return. The second run checks the choice behind the drawing, as the two
// could disagree.
TEST(PlannerShell, TheMenuIsDrawnWithItemOneHighlightedEachTime) {
  CavelHarness run;
  run.Run("Down 1 F9");
  EXPECT_EQ(run.HighlightedItem(), 1);
  EXPECT_EQ(run.CellAt(5, 28).bg, 7);
  run.Run("Down 1 F9 Enter");
  EXPECT_TRUE(run.Shows("< INSURANCE PLANNING >")) << "Enter follows the item drawn highlighted";
}

TEST(PlannerShell, F9AndF10HandBackToKardo) {
  for (const char* key : {"F9", "F10"}) {
    CavelHarness run;
    EXPECT_EQ(run.Run(key), RunState::kHandedOver);
    // Stops the test on a wrong size, since the next line reads the first element.
    ASSERT_EQ(run.hand_over.started.size(), 1u);
    EXPECT_EQ(run.hand_over.started[0], "KARDO");
    EXPECT_EQ(run.Text(1, 1, 18), "LOADING MAIN MENU ");
  }
}

TEST(PlannerShell, FramesAreDrawnInTheHighlightColour) {
  CavelHarness run;
  run.dir.Write("INV-MEM.DAT", ColourFile(15, 1));
  run.Run("1");
  const std::string top = run.Row(1).substr(0, 79);
  // The widths add up to 1 + 27 + 22 + 28 + 1 = 79. The frame ends at column 79, so column 80 is
  // cut off before comparing.
  EXPECT_EQ(top, console::Concat({"\xDA", std::string(27, '\xC4'), "< INSURANCE PLANNING >", std::string(28, '\xC4'), "\xBF"}));
  EXPECT_EQ(run.Row(23).substr(0, 79), console::Concat({"\xC0", std::string(77, '\xC4'), "\xD9"}));
  for (int row = 2; row <= 22; ++row) {
    EXPECT_EQ(run.Text(row, 1, 1), "\xB3");
    EXPECT_EQ(run.Text(row, 79, 1), "\xB3");
  }
  // With 15 on 1 the frame is drawn in 10 and the total's label in 14, while ordinary text keeps
  // 15.
  EXPECT_EQ(run.CellAt(1, 30).fg, 10);
  EXPECT_EQ(run.CellAt(1, 30).bg, 1);
  EXPECT_EQ(run.CellAt(12, 1).fg, 10);
  EXPECT_EQ(run.CellAt(3, 2).fg, 15);  // the text inside
  EXPECT_EQ(run.CellAt(7, 50).fg, 14);  // the total's label
  EXPECT_EQ(run.CellAt(9, 48).fg, 14);

  run.Run("2");
  EXPECT_EQ(run.Row(1).substr(0, 79),
            console::Concat({"\xDA", std::string(29, '\xC4'), "< POLICY RECORDS >", std::string(30, '\xC4'), "\xBF"}));
  EXPECT_EQ(run.CellAt(1, 1).fg, 10);

  // A second harness has its own directory and colour file. With 7 on 0 the frame and the label
  // get no colour of their own and stay 7.
  CavelHarness plain;
  plain.dir.Write("INV-MEM.DAT", ColourFile(7, 0));
  plain.Run("1");
  EXPECT_EQ(plain.CellAt(1, 30).fg, 7);
  EXPECT_EQ(plain.CellAt(7, 50).fg, 7);
}

}  // namespace
}  // namespace cavel_testing

namespace cavel_testing {
namespace {

// The characters CAVEL's function keys deliver, typed as text, are text:
// "Σ" is not F1, "σ" not F2, "░" not F4, "┌" not F9, "┘" not F10. (A "P"
// typed is F6 on purpose; the existing tests keep that.)
TEST(PlannerShell, TypedCharactersOfFunctionKeysAreNotFunctionKeys) {
  struct Case {
    const char* keys;
    const char* screen_shown;  // a text of the screen the keys must leave showing
    const char* what;
  };
  // Each element names Case so that the braced list has a type the loop can deduce.
  for (const Case& c : {
           Case{"\xE5", "Select one:", "a typed sigma on the menu is not help"},
           Case{"\xD9", "Select one:", "a typed corner on the menu does not hand back"},
           Case{"\xDA", "Select one:", "a typed corner on the menu does not hand back"},
           Case{"2 \xE4", " F1 - Add/Edit ", "a typed Sigma on the policy list does not start editing"},
           Case{"2 \xE5", " F1 - Add/Edit ", "a typed sigma on the policy list is not help"},
           Case{"2 \xDA", " F1 - Add/Edit ", "a typed corner on the policy list is not the menu"},
           Case{"1 \xE5", "< INSURANCE PLANNING >", "a typed sigma on the worksheet is not help"},
           Case{"1 \xD9", "< INSURANCE PLANNING >", "a typed corner on the worksheet does not hand back"},
           Case{"2 F1 \xDA", " F9 - Edit Off ", "a typed corner while editing does not end editing"},
           Case{"2 F1 \xE5", " F9 - Edit Off ", "a typed sigma while editing is not help"},
       }) {
    CavelHarness run;
    // The program must still be waiting for a key: a character mistaken for F9 or F10 on the menu
    // would have handed over instead.
    EXPECT_EQ(run.Run(c.keys), RunState::kWaitingForKey) << c.what;
    EXPECT_TRUE(run.hand_over.started.empty()) << c.what;
    EXPECT_FALSE(run.Shows("HELP  SCREEN")) << c.what;
    EXPECT_TRUE(run.Shows(c.screen_shown)) << c.what;
  }
}

TEST(PlannerShell, TypedCharactersWhileEditingGoIntoTheCell) {
  // "Σ" typed is kept as text (not a save), "░" typed is kept (not a clear).
  CavelHarness run;
  // Enter has to end the typing before F1 can save, because F1 pressed inside a cell is itself
  // typed as a character.
  run.Run("2 F1 A \xE4 \xB0 Enter F1 F9");
  EXPECT_EQ(run.Text(5, 5, 3), "A\xE4\xB0");
  EXPECT_EQ(run.dir.Read("CAVEL.DAT").substr(0, 3), "A\xE4\xB0") << "F1 saved what was typed";
}

}  // namespace
}  // namespace cavel_testing
