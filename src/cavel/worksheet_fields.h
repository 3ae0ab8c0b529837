// The fields of the worksheet: where each stands, how much of it is shown
// and typed, the limit it is checked against, and how the field cursor
// moves between them.
#pragma once

#include <string_view>

#include "cavel/worksheet_state.h"

namespace cavel {

enum class WorksheetField {
  kIncome,
  kChildNumber,
  kAge,
  kCollege,
  kMortgageRent,
  kCarPayments,
  kOtherMonthly,
  kLumpSum,
  kFinalExpenses,
  kSocialSecurity,
  kFamilyAssets,
  kOtherAssets,
};

// A limit check: a value above `maximum` is refused with `message` and the
// typed text becomes `replacement`.
struct FieldLimit {
  double maximum;
  std::string_view message;
  std::string_view replacement;
};

struct FieldLayout {
  WorksheetField field;
  int row;
  int col;
  int width;      // columns the typed text is shown in
  int max_typed;  // characters that can be typed
  const FieldLimit* limit;  // none for the age and the college answer
};

// The field under the cursor (every position the cursor can reach has one).
const FieldLayout& FieldAt(const FieldCursor& cursor);

// Moves of the field cursor over the cycle of rows 3, 7, 9, 11, 14, 16, 18,
// 20, 22; a right-hand field (column 64) moves to the next right-hand one.
FieldCursor MovedDown(const FieldCursor& cursor);
FieldCursor MovedUp(const FieldCursor& cursor);
// Left and Right: between the two fields of rows 16, 18 and 20; elsewhere
// the cursor stays.
FieldCursor MovedSideways(const FieldCursor& cursor);

}  // namespace cavel
