// Insert and delete work on what the screen shows on the cursor's row, so
// that loaded text (in reverse video) and typed text move alike; the cells
// are then set from the screen.
#include "kardo/entry/insert_delete.h"

#include "console/keyboard.h"
#include "console/keys.h"
#include "kardo/entry/field_editing.h"
#include "kardo/shell/function_keys.h"

namespace kardo {
namespace {

namespace glyph = console::glyph;

// What a screen character stands for in a cell: an empty position (medium
// shade) and a never-written byte (shown as a blank) are a blank.
char CellFromScreen(std::uint8_t shown) {
  if (shown == glyph::kMediumShade || shown == 0) return ' ';
  return static_cast<char>(shown);
}

void PutShown(console::Console& con, CellGrid& cells, const FieldSlot& slot, int col, std::uint8_t ch) {
  con.At(slot.screen_row, col, std::string(1, static_cast<char>(ch)));
  cells.Set(slot.grid_row, col, CellFromScreen(ch));
}

void DeleteAtCursor(console::ProgramContext& program, EntryScreenState& entry, const FieldSlot& slot) {
  const auto& screen = program.con.screen();
  const int row = slot.screen_row;
  program.NormalColours();
  for (int col = entry.cursor_column; col < slot.last_column(); ++col)
    PutShown(program.con, entry.cells, slot, col, screen.CharAt(row, col + 1));
  PutShown(program.con, entry.cells, slot, slot.last_column(), glyph::kMediumShade);
}

// Prints `c` at the cursor with the rest of the field moved one column
// right (the last character drops off), then sets the cells from what the
// screen shows.
void InsertAtCursor(console::Console& con, EntryScreenState& entry, const FieldSlot& slot, std::uint8_t c) {
  const auto& screen = con.screen();
  const int row = slot.screen_row;
  const int at = entry.cursor_column;
  std::string moved;
  for (int col = at; col < slot.last_column(); ++col) moved.push_back(static_cast<char>(screen.CharAt(row, col)));
  con.At(row, at, std::string(1, static_cast<char>(c)));
  con.Write(moved);
  for (int col = at; col <= slot.last_column(); ++col)
    entry.cells.Set(slot.grid_row, col, CellFromScreen(screen.CharAt(row, col)));
  ++entry.cursor_column;
}

// Ends insert mode on a control key, an extended key or a function key; a
// character typed as text is inserted whatever its code.
bool EndsInsertMode(const console::Key& key) {
  return console::IsExtended(key) || key.code() < 31 || FunctionKeyNumber(key) != 0;
}

console::Key InsertMode(console::ProgramContext& program, EntryScreenState& entry, const FieldSlot& slot) {
  program.ReverseColours();
  program.con.At(1, 1, " INS ");
  program.NormalColours();
  for (;;) {
    PlaceCursor(program.con, entry);
    const console::Key key = program.con.keys().Read();
    if (EndsInsertMode(key)) return key;
    InsertAtCursor(program.con, entry, slot, key.code());
    if (entry.cursor_column > slot.last_column()) return {};
  }
}

console::Key KeptKey(const console::Key& key) {
  const int n = FunctionKeyNumber(key);
  return (n >= 5 && n <= 8) || IsEscKey(key) ? key : console::Key{};
}

}  // namespace

console::Key InsertDelete(console::ProgramContext& program, EntryScreenState& entry, int code) {
  const FieldSlot& slot = CursorField(entry);
  console::Key key;
  if (entry.cursor_column <= slot.last_column()) {
    if (code != console::scan::kIns) {
      DeleteAtCursor(program, entry, slot);
      return {};
    }
    key = InsertMode(program, entry, slot);
  }
  program.NormalColours();
  program.con.Locate(1, 1);
  program.con.screen().Fill(glyph::kDarkShade, 6);
  return KeptKey(key);
}

}  // namespace kardo
