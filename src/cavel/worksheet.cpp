// The worksheet: drawing, the selection loop, typing a field with its text
// history and limit check, and accepting a field, which runs the needs
// calculation and shows the new total.
#include <string>
#include <variant>
#include <vector>

#include "cavel/function_keys.h"
#include "cavel/needs_calculation.h"
#include "cavel/screen_areas.h"
#include "cavel/screens.h"
#include "cavel/worksheet_fields.h"
#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"

namespace cavel {
namespace {

constexpr int kLabelHighlight = 14;  // on a bright white foreground

struct Label {
  int row;
  int col;
  const char* text;
};

constexpr Label kLabels[] = {
    {3, 2, "YOUR CURRENT BEFORE TAX INCOME: $             (YEARLY)"},
    {7, 15, "CHILD NUMBER:"},
    {9, 24, "AGE:"},
    {11, 14, "COLLEGE (Y/N):"},
    {14, 5, "MORTGAGE/RENT (MONTHLY): $"},
    {15, 47, "SOCIAL SECURITY"},
    {16, 6, "CAR PAYMENTS (MONTHLY): $"},
    {16, 47, "MONTHLY INCOME: $"},
    {18, 3, "OTHER MONTHLY LIABILITIES: $"},
    {18, 48, "FAMILY ASSETS: $"},
    {20, 7, "LUMP SUM LIABILITIES: $"},
    {20, 48, " OTHER ASSETS: $"},
    {22, 14, "FINAL EXPENSES: $"},
};

void WriteValue(Cavel& cavel, const FieldLayout& layout, std::string_view tmpl, double value) {
  cavel.con.At(layout.row, layout.col, console::FormatTemplate(tmpl, value));
}

void WriteTotal(Cavel& cavel, const std::string& shown) {
  cavel.con.At(kTotalNeededArea.row, kTotalNeededArea.col, shown);
}

// The value a field of the worksheet holds, as stored.
double StoredIn(const WorksheetState& w, const StoredValue& stored) {
  if (const auto* wide = std::get_if<double WorksheetState::*>(&stored)) return w.*(*wide);
  if (const auto* narrow = std::get_if<float WorksheetState::*>(&stored)) return w.*(*narrow);
  return 0;
}

// Stores `value` in the field's own precision and returns it as stored: a
// float field shows its float rounding.
double Store(WorksheetState& w, const StoredValue& stored, double value) {
  if (const auto* wide = std::get_if<double WorksheetState::*>(&stored)) return w.*(*wide) = value;
  if (const auto* narrow = std::get_if<float WorksheetState::*>(&stored)) return w.*(*narrow) = static_cast<float>(value);
  return value;
}

std::string CollegeShown(const WorksheetState& w, int child) {
  return w.child_college[static_cast<std::size_t>(child)] == "Y" ? "Y" : "N";
}

void DrawWorksheet(Cavel& cavel) {
  DrawFrame(cavel, "INSURANCE PLANNING");
  WorksheetState& w = cavel.state.worksheet;
  const FieldLayout& first = WorksheetFields().front();
  w.field_cursor = FieldCursor{first.row, first.col};
  w.child_number = 1;

  for (const Label& label : kLabels) cavel.con.At(label.row, label.col, label.text);
  cavel.HighlightColours(kLabelHighlight);
  cavel.con.At(7, 50, "TOTAL INSURANCE");
  cavel.con.At(9, 48, "  NEEDED: $");
  cavel.NormalColours();

  console::DrawLegend(cavel, {{2, " F6 - Printed Report "}, {35, " F2 - Help "}, {69, " F9 - Menu "}});

  const auto child = static_cast<std::size_t>(SelectedChild(w));
  for (const FieldLayout& layout : WorksheetFields()) {
    switch (layout.field) {
      case WorksheetField::kAge:
        WriteValue(cavel, layout, layout.drawn, w.child_age[child]);
        break;
      case WorksheetField::kCollege:
        cavel.con.At(layout.row, layout.col, w.child_college[child]);
        break;
      default:
        WriteValue(cavel, layout, layout.drawn, StoredIn(w, layout.stored));
    }
  }
  WriteTotal(cavel, console::FormatTemplate("#,###,###.##", w.total_needed));
}

// Runs the needs calculation and shows the total it gives. The drawing
// shows the total two columns wider than the calculation does; those two
// columns are blanked so that no digits of an earlier total stay behind.
void ShowNewTotal(Cavel& cavel) {
  WorksheetState& w = cavel.state.worksheet;
  const NeedsResult result = CalculateNeeds(w);
  w.total_college = result.total_college;
  w.total_needed = result.total_needed;
  WriteTotal(cavel, console::FormatTemplate("#######.##", w.total_needed) + "  ");
}

std::string FittedToWidth(const std::string& text, int width) {
  std::string shown = text.substr(0, static_cast<std::size_t>(width));
  shown.resize(static_cast<std::size_t>(width), ' ');
  return shown;
}

// Shows a refused value's message and waits for a key; the typed text then
// gives way to the limit.
void RefuseValue(Cavel& cavel, const FieldLimit& limit, std::string& text) {
  cavel.con.HideCursor();
  cavel.con.At(kMessageRow, 1, limit.message);
  cavel.con.WaitForKey();
  cavel.NormalColours();
  cavel.con.ShowCursor();
  cavel.con.Blank(kMessageRow, 1, 78);
  text = std::string(limit.replacement);
  cavel.ReverseColours();
}

void AcceptChildNumber(Cavel& cavel, double value) {
  WorksheetState& w = cavel.state.worksheet;
  if (w.child_number > w.child_count) w.child_count = w.child_number;
  // A negative child number selects no child of the worksheet: it is taken
  // as child 0.
  w.child_number = value < 0 ? 0.0f : static_cast<float>(value);
  const FieldLayout& number = LayoutOf(WorksheetField::kChildNumber);
  WriteValue(cavel, number, number.accepted, w.child_number);
  const int child = SelectedChild(w);
  const FieldLayout& age = LayoutOf(WorksheetField::kAge);
  WriteValue(cavel, age, age.drawn, w.child_age[static_cast<std::size_t>(child)]);
  const FieldLayout& college = LayoutOf(WorksheetField::kCollege);
  cavel.con.At(college.row, college.col, CollegeShown(w, child));
  if (w.child_number > w.child_count) w.child_count = w.child_number;
}

void AcceptChildAge(Cavel& cavel, double value) {
  WorksheetState& w = cavel.state.worksheet;
  w.child_age[static_cast<std::size_t>(SelectedChild(w))] = value;
  const FieldLayout& age = LayoutOf(WorksheetField::kAge);
  WriteValue(cavel, age, age.accepted, value);
  w.child_count = w.child_number;
}

// Stores the accepted value of the field and shows it as stored.
void StoreField(Cavel& cavel, const FieldLayout& layout, double value) {
  switch (layout.field) {
    case WorksheetField::kChildNumber:
      return AcceptChildNumber(cavel, value);
    case WorksheetField::kAge:
      return AcceptChildAge(cavel, value);
    case WorksheetField::kCollege:
      return;  // answered by one key, never typed
    default:
      WriteValue(cavel, layout, layout.accepted, Store(cavel.state.worksheet, layout.stored, value));
  }
}

void AcceptField(Cavel& cavel, const FieldLayout& layout, const std::string& text) {
  cavel.NormalColours();
  StoreField(cavel, layout, console::NumericValue(text));
  ShowNewTotal(cavel);
  WorksheetState& w = cavel.state.worksheet;
  w.field_cursor = MovedDown(w.field_cursor);
}

// Typing a field: texts[k] is the text after k kept characters, so
// Backspace goes back to the text before, a replaced one included.
void TypeField(Cavel& cavel, const FieldLayout& layout, char first) {
  std::vector<std::string> texts{"", std::string(1, first)};
  std::size_t n = 1;
  cavel.ReverseColours();
  for (;;) {
    cavel.con.HideCursor();
    cavel.con.At(layout.row, layout.col, FittedToWidth(texts[n], layout.width));
    const console::Key pressed = cavel.con.keys().Read();
    const std::string& key = pressed.text;
    const bool extended = console::IsExtended(key);
    if (IsTakeBackKey(key)) {
      if (n > 0) --n;
      continue;
    }
    if (extended) continue;
    if (console::IsEnter(pressed)) {
      AcceptField(cavel, layout, texts[n]);
      return;
    }
    if (n == static_cast<std::size_t>(layout.max_typed)) continue;
    texts.resize(n + 1);
    texts.push_back(texts[n] + key[0]);
    ++n;
    if (layout.limit && console::NumericValue(texts[n]) > layout.limit->maximum) RefuseValue(cavel, *layout.limit, texts[n]);
  }
}

// The college question: one key is the answer.
void AnswerCollege(Cavel& cavel, unsigned char key) {
  WorksheetState& w = cavel.state.worksheet;
  const std::string answer = (key == 'Y' || key == 'y') ? "Y" : "N";
  w.child_college[static_cast<std::size_t>(SelectedChild(w))] = answer;
  const FieldLayout& college = LayoutOf(WorksheetField::kCollege);
  cavel.con.At(college.row, college.col, answer);
  w.child_count = w.child_number;
  // Back to the child number: the field after the first.
  w.field_cursor.row = WorksheetFields().front().row;
  ShowNewTotal(cavel);
  w.field_cursor = MovedDown(w.field_cursor);
}

FieldCursor MovedByKey(const FieldCursor& cursor, int code) {
  switch (code) {
    case console::scan::kUp:
      return MovedUp(cursor);
    case console::scan::kDown:
      return MovedDown(cursor);
    case console::scan::kLeft:
    case console::scan::kRight:
      return MovedSideways(cursor);
    default:
      return cursor;
  }
}

Step SelectionLoop(Cavel& cavel) {
  WorksheetState& w = cavel.state.worksheet;
  for (;;) {
    cavel.NormalColours();
    cavel.con.Locate(w.field_cursor.row, w.field_cursor.col);
    cavel.con.ShowCursor();
    const console::Key pressed = cavel.con.keys().Read();
    const std::string& key = pressed.text;
    if (console::IsExtended(key)) {
      w.field_cursor = MovedByKey(w.field_cursor, console::ExtendedCode(key));
      continue;
    }
    const unsigned char c = static_cast<unsigned char>(key[0]);
    switch (FunctionKeyOf(pressed)) {
      case 10:
        return Step::kHandBack;
      case 9:
        return Step::kPlannerMenu;
      case 6:
        return Step::kInsuranceReport;
      case 2:
        return Step::kWorksheetHelp;
      case 4:
        continue;  // no meaning on the worksheet
      default:
        break;
    }
    if (console::IsEnter(pressed)) {
      w.field_cursor = MovedDown(w.field_cursor);
      continue;
    }
    const FieldLayout& layout = FieldAt(w.field_cursor);
    if (layout.field == WorksheetField::kCollege) {
      AnswerCollege(cavel, c);
    } else {
      TypeField(cavel, layout, key[0]);
    }
  }
}

}  // namespace

Step WorksheetScreen(Cavel& cavel) {
  DrawWorksheet(cavel);
  return SelectionLoop(cavel);
}

}  // namespace cavel
