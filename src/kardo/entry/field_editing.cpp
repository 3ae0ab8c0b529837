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

void MoveToField(KardoState& s, int step) {
  const auto fields = TypedFields(s.current_page);
  const int count = static_cast<int>(fields.size());
  int at = 0;
  for (int i = 0; i < count; ++i)
    if (fields[static_cast<std::size_t>(i)]->screen_row == s.cursor_row) at = i;
  const FieldSlot& next = *fields[static_cast<std::size_t>((at + step + count) % count)];
  s.cursor_row = next.screen_row;
  s.cursor_column = next.first_column;
}

}  // namespace

const FieldSlot& CursorField(const KardoState& s) { return FieldAt(s.current_page, s.cursor_row); }

void PlaceCursor(Kardo& k) { k.con.Locate(k.state.cursor_row, k.state.cursor_column); }

void TypeCharacter(Kardo& k, std::uint8_t c) {
  KardoState& s = k.state;
  const FieldSlot& slot = CursorField(s);
  if (s.cursor_column > slot.last_column()) {
    k.con.Beep();
    return;
  }
  k.NormalColours();
  const std::string text(1, static_cast<char>(c));
  k.con.At(s.cursor_row, s.cursor_column, text);
  s.CellGrid[static_cast<std::size_t>(slot.grid_row)][static_cast<std::size_t>(s.cursor_column)] = text;
  ++s.cursor_column;
}

void MoveLeft(Kardo& k) {
  KardoState& s = k.state;
  --s.cursor_column;
  if (s.cursor_column < CursorField(s).first_column) {
    k.con.Beep();
    ++s.cursor_column;
  }
}

void MoveRight(Kardo& k) {
  KardoState& s = k.state;
  const int end = CursorField(s).last_column();
  ++s.cursor_column;
  while (s.cursor_column > end) {
    k.con.Beep();
    --s.cursor_column;
  }
}

void MoveTab(Kardo& k) {
  k.state.cursor_column += 4;
  MoveRight(k);
}

void NextField(KardoState& s) { MoveToField(s, +1); }
void PreviousField(KardoState& s) { MoveToField(s, -1); }

}  // namespace kardo
