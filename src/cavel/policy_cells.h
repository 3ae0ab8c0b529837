// The cells of the policy grid: the five columns of a slot row, how each
// is shown while editing and how much can be typed into it, and the moves
// of the cell cursor.
#pragma once

#include <string>
#include <string_view>

#include "cavel/cavel_state.h"

namespace cavel {

enum class PolicyCell { kInsured, kCompany, kPolicyNumber, kPolicyType, kValue };

struct PolicyCellLayout {
  PolicyCell cell;
  int col;
  std::string_view shown_with;  // template while editing
  std::size_t max_typed;
};

const PolicyCellLayout& CellAt(int col);

// The cell as it is drawn while editing, from `row` of the table.
std::string FormatCell(const PolicyCellLayout& layout, const PolicyRow& row);

// The text field of `row` that `cell` holds (not for the value).
const std::string& CellText(const PolicyRow& row, PolicyCell cell);
std::string& CellText(PolicyRow& row, PolicyCell cell);

// Right: 5 -> 17 -> 38 -> 56 -> 68 -> 5; Left the other way. Down:
// 5 -> 6 ... 9 -> 11 ... 15 -> 17 ... 21 -> 5; Up the other way.
CellCursor MovedRight(const CellCursor& cursor);
CellCursor MovedLeft(const CellCursor& cursor);
CellCursor MovedDown(const CellCursor& cursor);
CellCursor MovedUp(const CellCursor& cursor);

}  // namespace cavel
