/*
 * Holds the worksheet's field table and answers from it which layout belongs to a field or a
 * cursor position, and where the cursor goes on a move. The column alone tells the two sides of
 * the screen apart. The cycle of rows is derived from the table at compile time; a move up or down
 * picks the row from that cycle first, then the column within it. The moves change no state but
 * return a new cursor.
 */
#include "cavel/worksheet_fields.h"

#include <array>

namespace cavel {
namespace {

// The replacement spells the maximum itself, so number, message and replacement must change
// together. Twelve is also kMaxChildren, the highest index of the per-child arrays.
constexpr FieldLimit kTwelve{12, "THE MAXIMUM NUMBER ALLOWED IS 12.           Push any key to continue...     ", "12"};
constexpr FieldLimit kFiveNines{99999.99, "THE MAXIMUM VALUE ALLOWED IS $99999.99      Push any key to continue...     ",
                                "99999.99"};
constexpr FieldLimit kSixNines{999999.99, "THE MAXIMUM VALUE ALLOWED IS $999999.99      Push any key to continue...    ",
                               "999999.99"};

constexpr int kRightColumn = 64;

using W = WorksheetState;

// The left-hand entries must stay sorted by row, as kRowCycle takes over their order unsorted.
constexpr std::array<FieldLayout, 12> kFields{{
    {WorksheetField::kIncome, 3, 35, 9, 9, &kSixNines, "###,###.##", "######.##  ", &W::income},
    {WorksheetField::kChildNumber, 7, 29, 2, 2, &kTwelve, "##", "##  ", &W::child_number},
    {WorksheetField::kAge, 9, 29, 2, 2, nullptr, "##", "## ", {}},
    {WorksheetField::kCollege, 11, 29, 0, 0, nullptr, "", "", {}},
    {WorksheetField::kMortgageRent, 14, 31, 8, 8, &kFiveNines, "#####.##", "#####.##", &W::mortgage_rent},
    {WorksheetField::kCarPayments, 16, 31, 8, 8, &kFiveNines, "#####.##", "#####.##  ", &W::car_payments},
    {WorksheetField::kOtherMonthly, 18, 31, 8, 8, &kFiveNines, "#####.##", "#####.##  ", &W::other_monthly},
    {WorksheetField::kLumpSum, 20, 30, 9, 8, &kSixNines, "######.##", "######.##  ", &W::lump_sum},
    {WorksheetField::kFinalExpenses, 22, 31, 8, 8, &kFiveNines, "#####.##", "#####.##  ", &W::final_expenses},
    {WorksheetField::kSocialSecurity, 16, 64, 9, 9, &kFiveNines, "######.##", "######.##  ", &W::social_security},
    {WorksheetField::kFamilyAssets, 18, 64, 9, 9, &kSixNines, "######.##", "######.##  ", &W::family_assets},
    {WorksheetField::kOtherAssets, 20, 64, 9, 9, &kSixNines, "######.##", "######.##  ", &W::other_assets},
}};

constexpr bool OnTheLeft(const FieldLayout& layout) { return layout.col != kRightColumn; }

constexpr std::size_t LeftFieldCount() {
  std::size_t count = 0;
  for (const FieldLayout& layout : kFields) count += OnTheLeft(layout) ? 1 : 0;
  return count;
}

// The rows the cursor cycles through: those of the left-hand fields, each
// row having one, top to bottom.
constexpr auto kRowCycle = [] {
  std::array<int, LeftFieldCount()> rows{};
  std::size_t n = 0;
  for (const FieldLayout& layout : kFields)
    if (OnTheLeft(layout)) rows[n++] = layout.row;
  return rows;
}();

// A row outside the cycle counts as the first, so a move down from it lands on row 7.
std::size_t CycleIndex(int row) {
  for (std::size_t i = 0; i < kRowCycle.size(); ++i)
    if (kRowCycle[i] == row) return i;
  return 0;
}

const FieldLayout* FieldOfRow(int row, bool right) {
  for (const FieldLayout& layout : kFields)
    if (layout.row == row && OnTheLeft(layout) != right) return &layout;
  return nullptr;
}

// The column a move up or down lands on in `row`, coming from `old_col`:
// a right-hand field stays on the right where the row has one.
int ColumnAfterMove(int row, int old_col) {
  if (old_col == kRightColumn && FieldOfRow(row, true)) return kRightColumn;
  // Needs a `row` taken from kRowCycle, whose rows each have a left-hand field to point to. Moving
  // down from row 20, column 64, finds no right-hand field in row 22 and lands on column 31.
  return FieldOfRow(row, false)->col;
}

}  // namespace

std::span<const FieldLayout> WorksheetFields() { return kFields; }

const FieldLayout& LayoutOf(WorksheetField field) {
  for (const FieldLayout& layout : kFields)
    if (layout.field == field) return layout;
  return kFields.front();
}

const FieldLayout& FieldAt(const FieldCursor& cursor) {
  for (const FieldLayout& layout : kFields)
    if (layout.row == cursor.row && layout.col == cursor.col) return layout;
  // A position without a field falls back to the income field, so the reference returned is into
  // the static table either way.
  return kFields.front();
}

FieldCursor MovedDown(const FieldCursor& cursor) {
  const int row = kRowCycle[(CycleIndex(cursor.row) + 1) % kRowCycle.size()];
  return {row, ColumnAfterMove(row, cursor.col)};
}

FieldCursor MovedUp(const FieldCursor& cursor) {
  // Adding the size before taking one off keeps the unsigned index from wrapping below zero: from
  // row 3, (0 + 9 - 1) % 9 is 8, which is row 22.
  const int row = kRowCycle[(CycleIndex(cursor.row) + kRowCycle.size() - 1) % kRowCycle.size()];
  return {row, ColumnAfterMove(row, cursor.col)};
}

FieldCursor MovedSideways(const FieldCursor& cursor) {
  const FieldLayout* right = FieldOfRow(cursor.row, true);
  if (!right) return cursor;
  return {cursor.row, cursor.col == kRightColumn ? FieldOfRow(cursor.row, false)->col : kRightColumn};
}

}  // namespace cavel
