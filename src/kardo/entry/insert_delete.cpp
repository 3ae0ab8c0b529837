// Insert and delete work on what the screen shows on the cursor's row, so
// that loaded text (in reverse video) and typed text move alike; the cells
// are then set from the screen.
#include "kardo/entry/insert_delete.h"

#include "console/keyboard.h"
#include "kardo/entry/field_editing.h"
#include "kardo/shell/function_keys.h"

namespace kardo {
namespace {

constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kDarkShade = 178;
constexpr int kInsCode = 82;

// What a screen character stands for in a cell: an empty position (medium
// shade) and a never-written byte (shown as a blank) are a blank.
char CellFromScreen(std::uint8_t shown) {
  if (shown == kMediumShade || shown == 0) return ' ';
  return static_cast<char>(shown);
}

void PutShown(Kardo& k, const FieldSlot& slot, int col, std::uint8_t ch) {
  k.con.At(slot.screen_row, col, std::string(1, static_cast<char>(ch)));
  k.state.screen.cells.Set(slot.grid_row, col, CellFromScreen(ch));
}

void DeleteAtCursor(Kardo& k, const FieldSlot& slot) {
  const auto& screen = k.con.screen();
  const int row = slot.screen_row;
  k.NormalColours();
  for (int col = k.state.screen.cursor_column; col < slot.last_column(); ++col)
    PutShown(k, slot, col, screen.CharAt(row, col + 1));
  PutShown(k, slot, slot.last_column(), kMediumShade);
}

// Prints `c` at the cursor with the rest of the field moved one column
// right (the last character drops off), then sets the cells from what the
// screen shows.
void InsertAtCursor(Kardo& k, const FieldSlot& slot, std::uint8_t c) {
  KardoState& s = k.state;
  const auto& screen = k.con.screen();
  const int row = slot.screen_row;
  const int at = s.screen.cursor_column;
  std::string moved;
  for (int col = at; col < slot.last_column(); ++col) moved.push_back(static_cast<char>(screen.CharAt(row, col)));
  k.con.At(row, at, std::string(1, static_cast<char>(c)));
  k.con.Write(moved);
  for (int col = at; col <= slot.last_column(); ++col)
    s.screen.cells.Set(slot.grid_row, col, CellFromScreen(screen.CharAt(row, col)));
  ++s.screen.cursor_column;
}

// Ends insert mode on a control key, an extended key or a function key; a
// character typed as text is inserted whatever its code.
bool EndsInsertMode(const console::Key& key) {
  return console::IsExtended(key) || key.code() < 31 || FunctionKeyNumber(key) != 0;
}

console::Key InsertMode(Kardo& k, const FieldSlot& slot) {
  KardoState& s = k.state;
  k.ReverseColours();
  k.con.At(1, 1, " INS ");
  k.NormalColours();
  for (;;) {
    PlaceCursor(k);
    const console::Key key = k.con.keys().Read();
    if (EndsInsertMode(key)) return key;
    InsertAtCursor(k, slot, key.code());
    if (s.screen.cursor_column > slot.last_column()) return {};
  }
}

console::Key KeptKey(const console::Key& key) {
  const int n = FunctionKeyNumber(key);
  return (n >= 5 && n <= 8) || IsEscKey(key) ? key : console::Key{};
}

}  // namespace

console::Key InsertDelete(Kardo& k, int code) {
  KardoState& s = k.state;
  const FieldSlot& slot = CursorField(s.screen);
  console::Key key;
  if (s.screen.cursor_column <= slot.last_column()) {
    if (code != kInsCode) {
      DeleteAtCursor(k, slot);
      return {};
    }
    key = InsertMode(k, slot);
  }
  k.NormalColours();
  k.con.Locate(1, 1);
  k.con.screen().Fill(kDarkShade, 6);
  return KeptKey(key);
}

}  // namespace kardo
