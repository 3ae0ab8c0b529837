// CAVEL's function keys: each delivers one character of its own. Only the
// function key acts as one; the same character typed is text (a "Σ" typed
// is not F1). The planner takes a "P" typed for F6 as well.
#pragma once

#include <string>

#include "console/keys.h"

namespace cavel {

namespace key_code {
inline constexpr unsigned char kF1 = 228;  // policy list: edit; policy editing: save
inline constexpr unsigned char kF2 = 229;  // help on every screen
inline constexpr unsigned char kF4 = 176;  // policy editing: clear the slot
inline constexpr unsigned char kF6 = 'P';  // printed report / print the list
inline constexpr unsigned char kF9 = 218;  // back to the planner menu
inline constexpr unsigned char kF10 = 217; // hand-back to KARDO
}  // namespace key_code

// The function keys CAVEL assigns, by number.
inline constexpr struct {
  int number;
  unsigned char code;
} kFunctionKeys[] = {{1, key_code::kF1}, {2, key_code::kF2}, {4, key_code::kF4},
                     {6, key_code::kF6}, {9, key_code::kF9}, {10, key_code::kF10}};

// Which of CAVEL's function keys `key` is (1, 2, 4, 6, 9 or 10), or 0 for
// any other key: typed text, Enter, an extended key.
inline int FunctionKeyOf(const console::Key& key) {
  if (console::IsChar(key, key_code::kF6)) return 6;
  for (const auto& assigned : kFunctionKeys) {
    if (console::IsAssignedFunctionKey(key, assigned.code)) return assigned.number;
  }
  return 0;
}

// Backspace or extended Left: while typing, both take back the last
// character.
inline bool IsTakeBackKey(const std::string& key) {
  if (console::IsExtended(key)) return console::ExtendedCode(key) == console::scan::kLeft;
  return static_cast<unsigned char>(key[0]) == console::key::kBackspace;
}

}  // namespace cavel
