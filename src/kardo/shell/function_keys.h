// KARDO's function keys: F1 to F9 deliver the characters 169 to 177, F10
// ESC and then Enter. The keyboard tells a key pressed as a function key
// from the same character typed as text ("½" is 171, as F3 is), and only
// the function key acts as one.
#pragma once

#include <string>

#include "console/keys.h"

namespace kardo {

// The character function key `n` (1..9) delivers.
constexpr unsigned char FunctionKeyCode(int n) { return static_cast<unsigned char>(168 + n); }

// Which of F1 to F9 `key` is, or 0 for any other key (typed text included).
inline int FunctionKeyNumber(const console::Key& key) {
  for (int n = 1; n <= 9; ++n) {
    if (console::IsAssignedFunctionKey(key, FunctionKeyCode(n))) return n;
  }
  return 0;
}

inline bool IsFunctionKey(const console::Key& key, int n) { return FunctionKeyNumber(key) == n; }

// ESC, typed or the first keystroke of F10.
inline bool IsEscKey(const console::Key& key) { return console::IsEsc(key); }

}  // namespace kardo
