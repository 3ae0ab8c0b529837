// The planner menu: the worksheet or the policy records, or back to KARDO.
#include <string>

#include "cavel/function_keys.h"
#include "cavel/screens.h"
#include "console/menu.h"
#include "console/screen_parts.h"

namespace cavel {
namespace {

constexpr int kItemColumn = 28;
constexpr int kPromptRow = 12;

console::Menu PlannerItems(Cavel& cavel) {
  return console::Menu(cavel, kItemColumn, {{5, " <1> Life Insurance Planner "}, {7, " <2> Policy Records "}},
                       cavel.state.planner_item);
}

void DrawMenu(Cavel& cavel, console::Menu& menu) {
  cavel.NormalColours();
  cavel.con.Clear();
  console::DrawTitleBar(cavel.con, " INSURANCE PLANNING ", console::glyph::kMediumShade);
  // The highlight goes back to the first item on every entry, and this has to be set before the
  // items are drawn.
  cavel.state.planner_item = 1;
  menu.Draw();
  console::DrawLegend(cavel, {{2, " F2 - HELP "}, {60, " F10 - MAIN MENU "}});
  cavel.con.At(kPromptRow, 31, "Select one: ");
  cavel.con.ShowCursor();
}

// Every item other than 1 leads to the policy list, so a third menu item would need its own case
// here.
Step StepOfItem(int item) { return item == 1 ? Step::kWorksheet : Step::kPolicyList; }

}  // namespace

Step PlannerMenu(Cavel& cavel) {
  console::Menu menu = PlannerItems(cavel);
  DrawMenu(cavel, menu);
  for (;;) {
    // Column 43 is the one just after the 12-character prompt that starts at 31. The cursor is
    // placed again on each pass, so that every key is awaited there.
    cavel.con.Locate(kPromptRow, 43);
    const console::Key key = cavel.con.keys().Read();
    // Extended keys end their pass here, so neither the function-key switch nor ChosenBy gets to
    // see them.
    if (console::IsExtended(key)) {
      menu.MoveBy(key);
      continue;
    }
    switch (FunctionKeyOf(key)) {
      case 9:
      case 10:
        return Step::kHandBack;
      case 2:
        return Step::kMenuHelp;
      default:
        break;
    }
    // ChosenBy gives 0 for a key that picks nothing, and the loop then waits for the next one.
    if (const int item = menu.ChosenBy(key)) return StepOfItem(item);
  }
}

}  // namespace cavel
