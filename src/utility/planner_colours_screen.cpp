// Function 5: the planner's text and background colours. Up and Down
// choose which of the two, Left and Right change it, a sample shows the
// pair; Enter stores it in "INV-MEM.DAT", ESC or F10 leaves it as it was.
#include "console/concat.h"
#include "console/keyboard.h"
#include "utility/planner_colours.h"
#include "utility/screen_parts.h"
#include "utility/screens.h"

namespace utility {
namespace {

constexpr int kForeRow = 6;
constexpr int kBackRow = 8;
constexpr int kValueColumn = 24;
constexpr int kSampleRow = 11;
constexpr int kNoticeRow = 16;

// Blanks 40 columns first, as a shorter colour name would leave the tail of a longer one standing.
// Only the number between its arrows is reversed when chosen; the name follows it in normal
// colours.
void DrawValue(Utility& u, int row, int colour, bool chosen) {
  u.NormalColours();
  u.con.Blank(row, kValueColumn, 40);
  if (chosen) u.ReverseColours();
  std::string text = " < " + std::to_string(colour) + " > ";
  u.con.At(row, kValueColumn, text);
  u.NormalColours();
  u.con.Write(console::Concat({" ", ColourName(colour)}));
}

void DrawSample(Utility& u, const PlannerColours& colours) {
  u.con.Colour(colours.fore, colours.back);
  u.con.At(kSampleRow, 24, "                                ");
  u.con.At(kSampleRow + 1, 24, "   The planner will look so.    ");
  u.con.At(kSampleRow + 2, 24, "                                ");
  // Puts the normal colours back, or whatever is drawn next would take the sample's.
  u.NormalColours();
}

void Draw(Utility& u, const PlannerColours& colours, bool fore_chosen) {
  DrawValue(u, kForeRow, colours.fore, fore_chosen);
  DrawValue(u, kBackRow, colours.back, !fore_chosen);
  DrawSample(u, colours);
}

// Wraps round at both ends. Adding `range` keeps the sum from going below zero, where % would give
// a negative result: with range 32, 0 stepped by -1 is 31 % 32 = 31, and 31 stepped by 1 is 64 %
// 32 = 0. `value` must already lie in 0 to range - 1.
std::int16_t Stepped(std::int16_t value, int delta, int range) {
  return static_cast<std::int16_t>((value + delta + range) % range);
}

}  // namespace

Step PlannerColoursScreen(Utility& u) {
  DrawScreen(u, " PLANNER COLORS ");
  PlannerColours colours = ReadPlannerColours(u.files);
  bool fore_chosen = true;
  u.con.At(kForeRow, 3, "Text colour");
  u.con.At(kBackRow, 3, "Background colour");
  u.con.At(18, 1, "Up and Down choose the colour to change, Left and Right change it,");
  u.con.At(19, 1, "Enter stores the pair for the insurance planner.");
  DrawLegend(u, {{1, " ENTER - STORE "}, {60, " ESC/F10 - MENU "}});
  Draw(u, colours, fore_chosen);

  for (;;) {
    u.con.Locate(fore_chosen ? kForeRow : kBackRow, kValueColumn + 1);
    u.con.HideCursor();
    const std::string key = u.con.keys().Read().text;
    // Tested before the extended keys, whose branch goes back to reading whatever the code was.
    if (IsLeaveKey(key)) return Step::kMenu;
    if (console::IsExtended(key)) {
      const int code = console::ExtendedCode(key);
      // With two rows to choose from, Up and Down both come to the same: the other row.
      if (code == console::scan::kUp || code == console::scan::kDown) fore_chosen = !fore_chosen;
      const int delta = code == console::scan::kRight ? 1 : code == console::scan::kLeft ? -1 : 0;
      if (delta != 0 && fore_chosen) colours.fore = Stepped(colours.fore, delta, kForegroundColours);
      if (delta != 0 && !fore_chosen) colours.back = Stepped(colours.back, delta, kBackgroundColours);
      Draw(u, colours, fore_chosen);
      continue;
    }
    if (key[0] != '\r') {
      u.con.Beep();
      continue;
    }
    // An equal pair would not come back as stored, since ReadPlannerColours turns such a
    // foreground into 7: 4 on 4 would show as 7 on 4. Nothing is written, and the loop goes on
    // with the pair as chosen.
    if (colours.fore == colours.back) {
      u.con.Beep();
      ShowLines(u, kNoticeRow, {"The two colours must differ: the planner would show white text instead."});
      continue;
    }
    StorePlannerColours(u.files, colours);
    ShowLines(u, kNoticeRow, {"The planner's colours are stored."});
    // This is row 18, so the prompt takes the place of the first line of instructions.
    PushAnyKey(u, kNoticeRow + 2);
    return Step::kMenu;
  }
}

}  // namespace utility
