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
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (fields[static_cast<std::size_t>(i)]->screen_row == screen.cursor_row) at = i;
  const FieldSlot& next = *fields[static_cast<std::size_t>((at + step + count) % count)];
  screen.cursor_row = next.screen_row;
  screen.cursor_column = next.first_column;
}

}  // namespace

const FieldSlot& CursorField(const EntryScreenState& screen) { return FieldAt(screen.current_page, screen.cursor_row); }

void PlaceCursor(Kardo& k) { k.con.Locate(k.state.screen.cursor_row, k.state.screen.cursor_column); }

void TypeCharacter(Kardo& k, std::uint8_t c) {
  EntryScreenState& s = k.state.screen;
  const FieldSlot& slot = CursorField(s);
  if (s.cursor_column > slot.last_column()) {
    k.con.Beep();
    return;
  }
  k.NormalColours();
  const std::string text(1, static_cast<char>(c));
  k.con.At(s.cursor_row, s.cursor_column, text);
  s.cells.Set(slot.grid_row, s.cursor_column, static_cast<char>(c));
  ++s.cursor_column;
}

void MoveLeft(Kardo& k) {
  EntryScreenState& s = k.state.screen;
  --s.cursor_column;
  if (s.cursor_column < CursorField(s).first_column) {
    k.con.Beep();
    ++s.cursor_column;
  }
}

void MoveRight(Kardo& k) {
  EntryScreenState& s = k.state.screen;
  const int end = CursorField(s).last_column();
  ++s.cursor_column;
  while (s.cursor_column > end) {
    k.con.Beep();
    --s.cursor_column;
  }
}

void MoveTab(Kardo& k) {
  k.state.screen.cursor_column += 4;
  MoveRight(k);
}

void NextField(EntryScreenState& screen) { MoveToField(screen, +1); }
void PreviousField(EntryScreenState& screen) { MoveToField(screen, -1); }

}  // namespace kardo
