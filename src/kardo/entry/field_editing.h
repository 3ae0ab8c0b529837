// The editing actions of the field editor, shared by the three page loops:
// typing into the cell under the logical cursor and moving the cursor
// within a field and from field to field. Moves past a field's bounds are
// refused with a beep.
#pragma once

#include <cstdint>

#include "console/program_context.h"
#include "kardo/catalog_vocabulary.h"
#include "kardo/shell/kardo_state.h"
#include "catalog/field_table.h"

namespace kardo {

// The field under the logical cursor on the current page.
const FieldSlot& CursorField(const EntryScreenState& screen);

// Prints `c` at the logical cursor, stores it in the cell and advances; a
// character one past the field's end is dropped with a beep.
void TypeCharacter(console::ProgramContext& program, EntryScreenState& screen, std::uint8_t c);
// Backspace and Left: one column back, never onto the left arrow mark.
void MoveLeft(console::Console& con, EntryScreenState& screen);
// Right: one column on, never past the last column.
void MoveRight(console::Console& con, EntryScreenState& screen);
// Tab: four columns, then Right.
void MoveTab(console::Console& con, EntryScreenState& screen);
// Enter and Down, Up: the next or previous field of the page, wrapping
// around; UPDATED on page 2 is passed over.
void NextField(EntryScreenState& screen);
void PreviousField(EntryScreenState& screen);

// The visible cursor at the logical cursor.
void PlaceCursor(console::Console& con, const EntryScreenState& screen);

}  // namespace kardo
