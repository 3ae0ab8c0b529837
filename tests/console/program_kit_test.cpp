// The parts of the program kit that decide something: which item a menu
// key chooses and where the bar goes, which text a failure code gets, and
// the colours the settings' pair is shown in.
#include <gtest/gtest.h>

#include <string>

#include "console/failure_screen.h"
#include "console/files.h"
#include "console/hand_over.h"
#include "console/keys.h"
#include "console/menu.h"
#include "console/program_context.h"
#include "console/scripted_terminal.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"

namespace {

// The order of the members matters, since they are initialised from top to bottom: files needs the
// path of dir, and program is built from the four members before it.
struct Kit {
  testing_support::TempDir dir;
  console::PosixFileSystem files{console::FileNaming{dir.str(), {}}};
  console::ScriptedTerminal terminal;
  console::FixedClock clock;
  console::RecordingHandOver hand_over;
  console::ProgramContext program{terminal, files, clock, hand_over};
};

// The flag false says that the key was typed itself and not delivered as the text of a function
// key.
console::Key Typed(char c) { return {std::string(1, c), false}; }
console::Key Extended(std::uint8_t scan) { return {console::ExtendedKey(scan), false}; }

TEST(Menu, EnterChoosesTheHighlightedItemAndADigitItsItem) {
  Kit kit;
  int highlighted = 2;
  console::Menu menu(kit.program, 10, {{4, " <1> One "}, {6, " <2> Two "}, {8, " <3> Three "}}, highlighted);
  struct Case {
    console::Key key;
    int chosen;
  };
  // Digits with no item, here 0 and 4, choose nothing, and nothing chosen is reported as 0. Down
  // only moves the bar, so it chooses nothing either. The last case is a carriage return delivered
  // by a function key, which counts like Enter.
  for (const Case& c : {Case{Typed('\r'), 2}, Case{Typed('1'), 1}, Case{Typed('3'), 3}, Case{Typed('4'), 0},
                        Case{Typed('0'), 0}, Case{Typed('x'), 0}, Case{Extended(console::scan::kDown), 0},
                        Case{{"\r", true}, 2}}) {
    EXPECT_EQ(menu.ChosenBy(c.key), c.chosen) << static_cast<int>(c.key.code());
  }
}

TEST(Menu, UpAndDownMoveTheBarAroundTheEndsAndRedrawBothItems) {
  Kit kit;
  int highlighted = 1;
  console::Menu menu(kit.program, 10, {{4, " <1> One "}, {6, " <2> Two "}, {8, " <3> Three "}}, highlighted);
  menu.Draw();
  const auto& screen = kit.program.con.screen();
  // Background 7 in the item's first column is what marks the bar; the items sit on rows 4, 6 and
  // 8.
  const auto bar_on = [&](int row) { return screen.CellAt(screen.visible_page(), row, 10).bg == 7; };
  EXPECT_TRUE(bar_on(4));
  // The result tells whether the key was one that moves the bar. The menu writes the new position
  // into the caller's highlighted variable, which is why that can be checked directly.
  EXPECT_TRUE(menu.MoveBy(Extended(console::scan::kUp)));
  EXPECT_EQ(highlighted, 3) << "Up on the first item goes to the last";
  EXPECT_FALSE(bar_on(4));
  EXPECT_TRUE(bar_on(8));
  EXPECT_TRUE(menu.MoveBy(Extended(console::scan::kDown)));
  EXPECT_EQ(highlighted, 1) << "Down on the last item goes to the first";
  EXPECT_FALSE(menu.MoveBy(Extended(console::scan::kLeft)));
  EXPECT_FALSE(menu.MoveBy(Typed('2')));
  EXPECT_EQ(highlighted, 1);
  EXPECT_EQ(testing_support::TextAt(screen, 6, 10, 9), " <2> Two ");
}

constexpr console::FailureText kNamed[] = {{61, "DISK FULL"}, {71, "NOT READY"}};
constexpr console::FailureTable kTable{kNamed, "SOMETHING FAILED"};

// Handed to the failure screen below as the function that joins the table's text and the code into
// the line shown.
std::string Worded(std::string_view text, int code) { return std::string(text) + " #" + std::to_string(code); }

TEST(FailureScreen, NamedCodesGetTheirTextAndEveryOtherCodeTheTableDefault) {
  struct Case {
    int code;
    std::string_view text;
  };
  // Code 62 lies between the two named codes and -1 below them, so a lookup that took the nearest
  // entry would be caught.
  for (const Case& c : {Case{61, "DISK FULL"}, Case{71, "NOT READY"}, Case{0, "SOMETHING FAILED"},
                        Case{62, "SOMETHING FAILED"}, Case{-1, "SOMETHING FAILED"}}) {
    EXPECT_EQ(kTable.TextOf(c.code), c.text) << c.code;
  }
}

TEST(FailureScreen, TheReverseBarIsClearedAfterTheKeyAndTheRowsStayUntilTheNextScreen) {
  for (const console::FailureLook look : {console::FailureLook::kReverseBar, console::FailureLook::kMessageRows}) {
    Kit kit;
    // The key must be in the script before ShowFailure runs, since that call waits for one and
    // returns only after it.
    kit.terminal.Type("x");
    // Row 22 is two below the failure row 20. The bar must leave this text alone, while the
    // message rows write their prompt over it.
    kit.program.con.At(22, 1, "UNDERNEATH");
    const console::FailureScreen screen{kTable, Worded, look, 20};
    console::ShowFailure(kit.program, screen, 99);
    const auto& shown = kit.program.con.screen();
    EXPECT_EQ(kit.terminal.keys_left(), 0u) << "one key was waited for";
    if (look == console::FailureLook::kReverseBar) {
      // Only the first 79 columns are compared, so the test makes no demand on the last one.
      EXPECT_EQ(testing_support::RowText(shown, 20).substr(0, 79), std::string(79, ' '));
      EXPECT_EQ(testing_support::TextAt(shown, 22, 1, 10), "UNDERNEATH");
    } else {
      EXPECT_EQ(testing_support::TextAt(shown, 20, 1, 20), "SOMETHING FAILED #99");
      EXPECT_EQ(testing_support::TextAt(shown, 22, 1, 15), "Push any key...");
    }
  }
}

TEST(ProgramContext, SettingsColoursThatCannotBeShownFallBack) {
  struct Case {
    std::int16_t fore, back;
    console::Palette shown;
  };
  // A background of 31 or -1 falls back to 0, while 30 is still accepted. A foreground of 31 or -4
  // falls back to 7, and so does one equal to the background, as 3 on 3 would be invisible. In
  // these cases the third colour repeats the foreground shown, except that 15 gives 14.
  for (const Case& c : {Case{7, 0, {7, 0, 7}}, Case{15, 1, {15, 1, 14}}, Case{3, 3, {7, 3, 7}}, Case{31, 1, {7, 1, 7}},
                        Case{2, 31, {2, 0, 2}}, Case{-4, 2, {7, 2, 7}}, Case{2, -1, {2, 0, 2}}, Case{30, 30, {7, 30, 7}},
                        Case{0, 7, {0, 7, 0}}}) {
    EXPECT_EQ(console::PaletteFromSettings(c.fore, c.back), c.shown) << c.fore << " on " << c.back;
  }
}

// The byte 0xE4 is the same in both keys; only the flag tells a function key's text from a typed
// character.
TEST(Keys, AFunctionKeysCharacterIsTheFunctionKeyOnlyWhenAFunctionKeyDeliveredIt) {
  const console::Key pressed{"\xE4", true};
  const console::Key typed{"\xE4", false};
  EXPECT_TRUE(console::IsAssignedFunctionKey(pressed, 0xE4));
  EXPECT_FALSE(console::IsAssignedFunctionKey(typed, 0xE4));
  EXPECT_FALSE(console::IsAssignedFunctionKey(pressed, 0xE5));
  // On the PC, F1 to F10 have the scan codes 59 to 68, so 68 is F10 and 67 is F9.
  EXPECT_TRUE(console::IsUnassignedFunctionKey({console::ExtendedKey(68), true}, 10));
  EXPECT_FALSE(console::IsUnassignedFunctionKey({console::ExtendedKey(67), true}, 10));
  EXPECT_FALSE(console::IsUnassignedFunctionKey({std::string(1, 68), false}, 10)) << "a typed D is no F10";
}

}  // namespace
