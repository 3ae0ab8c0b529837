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

// The action of function key `n` (1..9, as `FunctionKeyNumber` tells it;
// 0 for a function key delivering another character) on page `page` in
// `mode`. ESC, Enter, Backspace and Tab are the loops' own; a character
// typed as text is always typed.
KeyAction ActionOfKey(ScreenMode mode, int page, int n);

}  // namespace kardo
