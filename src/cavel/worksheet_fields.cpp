/*
 * Holds the table of worksheet fields and works out where the field cursor goes next. A vertical
 * move steps through the row cycle, wrapping at both ends, and then picks a column that exists in
 * the new row. FieldAt matches positions exactly, so the columns returned by the moves must agree
 * with those in kFields.
 */
#include "cavel/worksheet_fields.h"

#include <array>

namespace cavel {
namespace {

constexpr FieldLimit kTwelve{12, "THE MAXIMUM NUMBER ALLOWED IS 12.           Push any key to continue...     ", "12"};
constexpr FieldLimit kFiveNines{99999.99, "THE MAXIMUM VALUE ALLOWED IS $99999.99      Push any key to continue...     ",
                                "99999.99"};
constexpr FieldLimit kSixNines{999999.99, "THE MAXIMUM VALUE ALLOWED IS $999999.99      Push any key to continue...    ",
                               "999999.99"};

constexpr int kRightColumn = 64;

// The college entry has zero width and zero typed length because a single key answers it.
constexpr std::array<FieldLayout, 12> kFields{{
    {WorksheetField::kIncome, 3, 35, 9, 9, &kSixNines},
    {WorksheetField::kChildNumber, 7, 29, 2, 2, &kTwelve},
    {WorksheetField::kAge, 9, 29, 2, 2, nullptr},
    {WorksheetField::kCollege, 11, 29, 0, 0, nullptr},
    {WorksheetField::kMortgageRent, 14, 31, 8, 8, &kFiveNines},
    {WorksheetField::kCarPayments, 16, 31, 8, 8, &kFiveNines},
    {WorksheetField::kOtherMonthly, 18, 31, 8, 8, &kFiveNines},
    {WorksheetField::kLumpSum, 20, 30, 9, 8, &kSixNines},
    {WorksheetField::kFinalExpenses, 22, 31, 8, 8, &kFiveNines},
    {WorksheetField::kSocialSecurity, 16, 64, 9, 9, &kFiveNines},
    {WorksheetField::kFamilyAssets, 18, 64, 9, 9, &kSixNines},
    {WorksheetField::kOtherAssets, 20, 64, 9, 9, &kSixNines},
}};

constexpr std::array<int, 9> kRowCycle{3, 7, 9, 11, 14, 16, 18, 20, 22};

std::size_t CycleIndex(int row) {
  for (std::size_t i = 0; i < kRowCycle.size(); ++i)
    if (kRowCycle[i] == row) return i;
  // A row outside the cycle counts as row 3.
  return 0;
}

// The column a move up or down lands on in `row`, coming from `old_col`.
int ColumnAfterMove(int row, int old_col) {
  // Only rows 16, 18 and 20 have a right-hand field, so down from (20, 64) lands on (22, 31) and
  // up from (16, 64) on (14, 31).
  switch (row) {
    case 3:
      return 35;
    case 7:
    case 9:
    case 11:
      return 29;
    case 16:
    case 18:
      return old_col == kRightColumn ? kRightColumn : 31;
    case 20:
      return old_col == kRightColumn ? kRightColumn : 30;
    default:  // 14 and 22
      return 31;
  }
}

}  // namespace

const FieldLayout& FieldAt(const FieldCursor& cursor) {
  for (const FieldLayout& layout : kFields)
    if (layout.row == cursor.row && layout.col == cursor.col) return layout;
  return kFields.front();
}

FieldCursor MovedDown(const FieldCursor& cursor) {
  const int row = kRowCycle[(CycleIndex(cursor.row) + 1) % kRowCycle.size()];
  return {row, ColumnAfterMove(row, cursor.col)};
}

FieldCursor MovedUp(const FieldCursor& cursor) {
  // Adding the size before subtracting keeps the unsigned index from going below zero: from row 3,
  // (0 + 9 - 1) % 9 is 8, which is row 22.
  const int row = kRowCycle[(CycleIndex(cursor.row) + kRowCycle.size() - 1) % kRowCycle.size()];
  return {row, ColumnAfterMove(row, cursor.col)};
}

FieldCursor MovedSideways(const FieldCursor& cursor) {
  switch (cursor.row) {
    case 16:
    case 18:
      return {cursor.row, cursor.col == kRightColumn ? 31 : kRightColumn};
    case 20:
      return {cursor.row, cursor.col == kRightColumn ? 30 : kRightColumn};
    default:
      return cursor;
  }
}

}  // namespace cavel
