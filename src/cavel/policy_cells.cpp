/*
 * Keeps the five cells of a slot row in one table and works out from it how a cell is shown and
 * where a cursor move lands. Left and Right wrap through the table's index, Up and Down through
 * slot numbers. No state is kept: a move takes a cursor and returns a new one.
 */
#include "cavel/policy_cells.h"

#include <array>

#include "cavel/screen_areas.h"
#include "console/templates.h"

namespace cavel {
namespace {

constexpr std::array<PolicyCellLayout, 5> kCells{{
    {PolicyCell::kInsured, kPolicyRowColumn, "\\      \\", 8},
    {PolicyCell::kCompany, 17, "\\                \\", 18},
    {PolicyCell::kPolicyNumber, 38, "\\             \\", 15},
    {PolicyCell::kPolicyType, 56, "\\      \\", 8},
    {PolicyCell::kValue, 68, "########", 8},
}};

std::size_t CellIndex(int col) {
  for (std::size_t i = 0; i < kCells.size(); ++i)
    if (kCells[i].col == col) return i;
  // A column that starts no cell counts as the insured cell.
  return 0;
}

// The slot rows in the order of the Down cycle.
int NextSlotRow(int row, int step) {
  // Counting in slots steps over the gaps: row 9 is slot 5, and slot 6 is row 11.
  int slot = SlotOfScreenRow(row) + step;
  if (slot > kPolicySlots) slot = 1;
  if (slot < 1) slot = kPolicySlots;
  return ScreenRowOfSlot(slot);
}

}  // namespace

const PolicyCellLayout& CellAt(int col) { return kCells[CellIndex(col)]; }

std::string FormatCell(const PolicyCellLayout& layout, const PolicyRow& row) {
  if (layout.cell == PolicyCell::kValue) return ValueInCell(row.value);
  return console::FormatTemplate(layout.shown_with, ShownText(CellText(row, layout.cell)));
}

const std::string& CellText(const PolicyRow& row, PolicyCell cell) {
  switch (cell) {
    case PolicyCell::kCompany:
      return row.company;
    case PolicyCell::kPolicyNumber:
      return row.policy_number;
    case PolicyCell::kPolicyType:
      return row.policy_type;
    // The value would land here too, so FormatCell handles kValue before asking for a text.
    default:
      return row.insured;
  }
}

std::string& CellText(PolicyRow& row, PolicyCell cell) {
  return const_cast<std::string&>(CellText(static_cast<const PolicyRow&>(row), cell));
}

CellCursor MovedRight(const CellCursor& c) { return {c.row, kCells[(CellIndex(c.col) + 1) % kCells.size()].col}; }
CellCursor MovedLeft(const CellCursor& c) {
  // Adding the size first keeps the unsigned index from wrapping below zero: from column 5, (0 + 5
  // - 1) % 5 = 4, column 68.
  return {c.row, kCells[(CellIndex(c.col) + kCells.size() - 1) % kCells.size()].col};
}
CellCursor MovedDown(const CellCursor& c) { return {NextSlotRow(c.row, 1), c.col}; }
CellCursor MovedUp(const CellCursor& c) { return {NextSlotRow(c.row, -1), c.col}; }

}  // namespace cavel
