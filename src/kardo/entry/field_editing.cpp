/*
 * Keeps a logical cursor in EntryScreenState and writes typed characters to both the screen and
 * the cell grid. The current page and cursor row select the field, and that field gives the column
 * bounds. The moves change only this state; the visible cursor follows when PlaceCursor runs.
 */
#include "kardo/entry/field_editing.h"

#include <vector>

namespace kardo {
namespace {

// The typed fields of the current page, in screen order, and the position
// of the cursor's field among them.
std::vector<const FieldSlot*> TypedFields(int page) {
  std::vector<const FieldSlot*> fields;
  for (const FieldSlot& slot : FieldsOfPage(page))
    if (slot.typed) fields.push_back(&slot);
  return fields;
}

void MoveToField(EntryScreenState& screen, int step) {
  const auto fields = TypedFields(screen.current_page);
  const int count = static_cast<int>(fields.size());
  // Stays 0 when no typed field is on the cursor's row, so the move then counts from the page's
  // first typed field.
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (fields[static_cast<std::size_t>(i)]->screen_row == screen.cursor_row) at = i;
  // Adding count keeps the index from going negative: with 5 fields, Up from 0 gives (0 - 1 + 5) %
  // 5 = 4.
  const FieldSlot& next = *fields[static_cast<std::size_t>((at + step + count) % count)];
  screen.cursor_row = next.screen_row;
  screen.cursor_column = next.first_column;
}

}  // namespace

const FieldSlot& CursorField(const EntryScreenState& screen) { return FieldAt(screen.current_page, screen.cursor_row); }

void PlaceCursor(console::Console& con, const EntryScreenState& screen) {
  con.Locate(screen.cursor_row, screen.cursor_column);
}

void TypeCharacter(console::ProgramContext& program, EntryScreenState& screen, std::uint8_t c) {
  const FieldSlot& slot = CursorField(screen);
  if (screen.cursor_column > slot.last_column()) {
    program.con.Beep();
    return;
  }
  program.NormalColours();
  const std::string text(1, static_cast<char>(c));
  program.con.At(screen.cursor_row, screen.cursor_column, text);
  screen.cells.Set(slot.grid_row, screen.cursor_column, static_cast<char>(c));
  // After the last column is filled the cursor rests one past it, which the check above relies on.
  ++screen.cursor_column;
}

void MoveLeft(console::Console& con, EntryScreenState& screen) {
  --screen.cursor_column;
  if (screen.cursor_column < CursorField(screen).first_column) {
    con.Beep();
    ++screen.cursor_column;
  }
}

void MoveRight(console::Console& con, EntryScreenState& screen) {
  const int end = CursorField(screen).last_column();
  ++screen.cursor_column;
  // Beeps once per column of overshoot: with end 20, a cursor at 21 becomes 22, beeps twice and
  // stops at 20.
  while (screen.cursor_column > end) {
    con.Beep();
    --screen.cursor_column;
  }
}

void MoveTab(console::Console& con, EntryScreenState& screen) {
  // May overshoot the field; MoveRight adds a fifth column and then pulls the cursor back.
  screen.cursor_column += 4;
  MoveRight(con, screen);
}

void NextField(EntryScreenState& screen) { MoveToField(screen, +1); }
void PreviousField(EntryScreenState& screen) { MoveToField(screen, -1); }

}  // namespace kardo
