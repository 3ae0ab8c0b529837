// Editing the policy grid: the cell cursor and its cycles, typing over a
// cell with its text history, saving the table, clearing a slot. The file
// changes only when the table is saved.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "cavel/function_keys.h"
#include "cavel/policy_cells.h"
#include "cavel/policy_list.h"
#include "cavel/screen_areas.h"
#include "cavel/screens.h"
#include "console/numbers.h"
#include "console/screen_parts.h"

namespace cavel {
namespace {

// The value as a number text that reads back as the same value: the
// shortest decimal digits, without an exponent.
std::string ValueText(double value) {
  char digits[400];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
  if (error != std::errc{}) return "0";
  return std::string(digits, end);
}

PolicyRow& RowUnderCursor(Cavel& cavel) {
  const int slot = SlotOfScreenRow(cavel.state.cell_cursor.row);
  return cavel.state.policies[static_cast<std::size_t>(slot - 1)];
}

// Draws the cell under the cell cursor in the current colours.
void DrawCurrentCell(Cavel& cavel) {
  const CellCursor& cursor = cavel.state.cell_cursor;
  const PolicyCellLayout& layout = CellAt(cursor.col);
  cavel.con.At(cursor.row, layout.col, FormatCell(layout, RowUnderCursor(cavel)));
}

// The current cell goes back to normal colours, the cursor moves, and the
// next cell is drawn in reverse colours by the editing loop.
void MoveCellCursor(Cavel& cavel, CellCursor (*move)(const CellCursor&)) {
  cavel.NormalColours();
  DrawCurrentCell(cavel);
  cavel.state.cell_cursor = move(cavel.state.cell_cursor);
  cavel.ReverseColours();
}

void DrawEditingLegend(Cavel& cavel) {
  cavel.NormalColours();
  cavel.con.Blank(kLegendRow, 1, kFrameWidth);
  cavel.ReverseColours();
  console::WriteLegendItems(cavel.con, {{3, " F1 - Save "}, {17, " F4 - Delete "}, {40, " F2 - Help "}, {62, " F9 - Edit Off "}});
}

// Writes the whole table to the file, each record read first so that its
// reserved bytes are written back as they were.
void SaveTable(Cavel& cavel) {
  cavel.ReverseColours();
  cavel.con.At(kMessageRow, 2, " SAVING POLICY LISTING ");
  cavel.con.terminal().Flush(cavel.con.screen());
  for (int slot = 1; slot <= kPolicySlots; ++slot) {
    const auto n = static_cast<std::uint32_t>(slot);
    const std::string record = cavel.policy_file->Read(n);
    cavel.policy_file->Write(n, EncodePolicyRecord(cavel.state.policies[static_cast<std::size_t>(slot - 1)], record));
  }
  cavel.NormalColours();
  cavel.con.Blank(kMessageRow, 1, 30);
}

void ClearSlot(Cavel& cavel) {
  cavel.NormalColours();
  DrawCurrentCell(cavel);
  PolicyRow& row = RowUnderCursor(cavel);
  row = PolicyRow{};
  cavel.con.At(cavel.state.cell_cursor.row, kPolicyRowColumn, FormatPolicyRow(row));
  cavel.ReverseColours();
}

// Typing replaces the cell's content: texts[k] is the text after k kept
// characters, and at k = 0 the old content is back (the old value written
// as a number text for the value cell). A value cell holds the numeric
// value of its text.
void TypeIntoCell(Cavel& cavel, char first) {
  const PolicyCellLayout& layout = CellAt(cavel.state.cell_cursor.col);
  PolicyRow& row = RowUnderCursor(cavel);
  const bool is_value = layout.cell == PolicyCell::kValue;
  const double old_value = row.value;
  const std::string old_stored_value = row.stored_value;
  const std::string old_text = is_value ? ValueText(old_value) : CellText(row, layout.cell);
  auto set_content = [&](std::size_t n, const std::string& text) {
    if (is_value) {
      row.value = n == 0 ? old_value : console::NumericValue(text);
      row.stored_value = n == 0 ? old_stored_value : std::string();
    } else {
      CellText(row, layout.cell) = n == 0 ? old_text : text;
    }
  };

  cavel.ReverseColours();
  std::vector<std::string> texts{old_text, std::string(1, first)};
  std::size_t n = 1;
  set_content(n, texts[n]);
  for (;;) {
    DrawCurrentCell(cavel);
    const console::Key pressed = cavel.con.keys().Read();
    const std::string& key = pressed.text;
    const bool extended = console::IsExtended(key);
    if (IsTakeBackKey(key)) {
      if (n > 0) --n;
      set_content(n, texts[n]);
      continue;
    }
    if (extended) continue;
    if (console::IsEnter(pressed)) {
      cavel.NormalColours();
      DrawCurrentCell(cavel);
      MoveCellCursor(cavel, MovedRight);
      return;
    }
    if (n == layout.max_typed) continue;
    texts.resize(n + 1);
    texts.push_back(texts[n] + key[0]);
    ++n;
    set_content(n, texts[n]);
  }
}

// Acts on one key of the editing loop; returns the step to leave for, or
// nothing to stay in editing.
std::optional<Step> ActOnKey(Cavel& cavel, const console::Key& pressed) {
  const std::string& key = pressed.text;
  if (console::IsExtended(key)) {
    switch (console::ExtendedCode(key)) {
      case console::scan::kUp:
        MoveCellCursor(cavel, MovedUp);
        break;
      case console::scan::kDown:
        MoveCellCursor(cavel, MovedDown);
        break;
      case console::scan::kLeft:
        MoveCellCursor(cavel, MovedLeft);
        break;
      case console::scan::kRight:
        MoveCellCursor(cavel, MovedRight);
        break;
      default:
        break;
    }
    return std::nullopt;
  }
  if (console::IsEnter(pressed)) {
    MoveCellCursor(cavel, MovedDown);
    return std::nullopt;
  }
  switch (FunctionKeyOf(pressed)) {
    case 1:
      SaveTable(cavel);
      return std::nullopt;
    case 4:
      ClearSlot(cavel);
      return std::nullopt;
    case 9:
      return Step::kPolicyList;
    case 2:
      return Step::kPolicyEditingHelp;
    case 10:
      return Step::kHandBack;
    default:
      TypeIntoCell(cavel, key[0]);
      return std::nullopt;
  }
}

}  // namespace

Step PolicyEditing(Cavel& cavel, bool resume) {
  if (resume) {
    DrawPolicyScreen(cavel, false);
  } else {
    cavel.state.cell_cursor = CellCursor{5, 5};
  }
  DrawEditingLegend(cavel);
  for (;;) {
    cavel.con.HideCursor();
    DrawCurrentCell(cavel);
    if (const std::optional<Step> next = ActOnKey(cavel, cavel.con.keys().Read())) return *next;
  }
}

}  // namespace cavel
