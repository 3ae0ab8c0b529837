// The planner menu: the worksheet or the policy records, or back to KARDO.
#include <string>

#include "cavel/function_keys.h"
#include "cavel/screens.h"

namespace cavel {
namespace {

constexpr const char* kItemOne = " <1> Life Insurance Planner ";
constexpr const char* kItemTwo = " <2> Policy Records ";
constexpr int kItemOneRow = 5;
constexpr int kItemTwoRow = 7;
constexpr int kItemColumn = 28;

void DrawMenu(Cavel& cavel) {
  cavel.NormalColours();
  cavel.con.Clear();
  const std::string shade(30, static_cast<char>(177));
  cavel.con.At(1, 1, shade + " INSURANCE PLANNING " + shade);
  cavel.con.At(kItemTwoRow, kItemColumn, kItemTwo);
  cavel.ReverseColours();
  cavel.con.At(kItemOneRow, kItemColumn, kItemOne);
  cavel.state.planner_item = 1;
  cavel.con.At(25, 60, " F10 - MAIN MENU ");
  cavel.NormalColours();
  cavel.con.At(12, 31, "Select one: ");
  cavel.con.ShowCursor();
}

// Moves the highlight to the other item.
void SwitchItem(Cavel& cavel) {
  const bool one_was_highlighted = cavel.state.planner_item == 1;
  cavel.NormalColours();
  cavel.con.At(one_was_highlighted ? kItemOneRow : kItemTwoRow, kItemColumn,
               one_was_highlighted ? kItemOne : kItemTwo);
  cavel.ReverseColours();
  cavel.con.At(one_was_highlighted ? kItemTwoRow : kItemOneRow, kItemColumn,
               one_was_highlighted ? kItemTwo : kItemOne);
  cavel.NormalColours();
  cavel.state.planner_item = one_was_highlighted ? 2 : 1;
}

}  // namespace

Step PlannerMenu(Cavel& cavel) {
  DrawMenu(cavel);
  for (;;) {
    cavel.con.Locate(12, 43);
    const std::string key = cavel.con.keys().Read().text;
    if (console::IsExtended(key)) {
      const int code = console::ExtendedCode(key);
      if (code == console::scan::kUp || code == console::scan::kDown) SwitchItem(cavel);
      continue;
    }
    switch (static_cast<unsigned char>(key[0])) {
      case key_code::kF9:
      case key_code::kF10:
        return Step::kHandBack;
      case '1':
        return Step::kWorksheet;
      case '2':
        return Step::kPolicyList;
      case key_code::kEnter:
        return cavel.state.planner_item == 1 ? Step::kWorksheet : Step::kPolicyList;
      default:
        break;
    }
  }
}

}  // namespace cavel
