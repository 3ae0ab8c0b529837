// The fields of the worksheet: where each stands, how much of it is shown
// and typed, the templates it is drawn and accepted with, where its value
// is kept, the limit it is checked against, and how the field cursor moves
// between them. The drawing, the typing and the accepting of a field all
// read its place from this one table.
#pragma once

#include <span>
#include <string_view>
#include <variant>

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

// Where the worksheet keeps a field's value, in the field's own precision;
// none for the fields of the selected child (its age and college answer),
// which are kept per child.
using StoredValue = std::variant<std::monostate, double WorksheetState::*, float WorksheetState::*>;

struct FieldLayout {
  WorksheetField field;
  int row;
  int col;
  int width;      // columns the typed text is shown in
  int max_typed;  // characters that can be typed
  const FieldLimit* limit;  // none for the age and the college answer
  std::string_view drawn;     // template of the value when the worksheet is drawn
  std::string_view accepted;  // template of the value once accepted; its blanks cover a longer typed text
  StoredValue stored;
};

// Every field, in the order the worksheet is drawn.
std::span<const FieldLayout> WorksheetFields();
const FieldLayout& LayoutOf(WorksheetField field);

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
