// Ins and Del on the entry screen. Del closes up the field from the cursor;
// Ins runs insert mode until a key that is not a character or a full field.
#pragma once

#include <string>

#include "console/keyboard.h"
#include "console/program_context.h"
#include "kardo/shell/kardo_state.h"

namespace kardo {

// Runs Ins or Del (the extended code `code`) at the logical cursor and
// returns the key the loop goes on with: the key that ended insert mode
// when it is F5, F6, F7, F8 or ESC, otherwise an empty key.
console::Key InsertDelete(console::ProgramContext& program, EntryScreenState& entry, int code);

}  // namespace kardo
