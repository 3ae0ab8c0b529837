// What a one-character key does on a page of the entry screen in each
// screen mode: a jump to a workflow's step, typing, or nothing.
#pragma once

#include "kardo/shell/kardo_state.h"
#include "kardo/shell/step.h"

namespace kardo {

struct KeyAction {
  enum class Kind { kType, kIgnore, kRefuse, kJump };
  Kind kind = Kind::kType;
  Step step = Step::kFinished;  // for kJump

  static KeyAction Type() { return {Kind::kType, Step::kFinished}; }
  static KeyAction Ignore() { return {Kind::kIgnore, Step::kFinished}; }
  static KeyAction Refuse() { return {Kind::kRefuse, Step::kFinished}; }
  static KeyAction Jump(Step step) { return {Kind::kJump, step}; }
};

// The action of the function key that delivered character `c` (ESC,
// Enter, Backspace and Tab are the loops' own; a character typed as text is
// always typed) on page `page` in `mode`.
KeyAction ActionOfKey(ScreenMode mode, int page, unsigned char c);

}  // namespace kardo
