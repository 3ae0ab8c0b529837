// CAVEL's own function-key codes: each key delivers one character, which
// the screens compare against the first character of a key.
#pragma once

#include <string>

#include "console/keyboard.h"

namespace cavel {

namespace key_code {
inline constexpr unsigned char kF1 = 228;  // policy list: edit; policy editing: save
inline constexpr unsigned char kF2 = 229;  // help on every screen
inline constexpr unsigned char kF4 = 176;  // policy editing: clear the slot
inline constexpr unsigned char kF6 = 'P';  // printed report / print the list
inline constexpr unsigned char kF9 = 218;  // back to the planner menu
inline constexpr unsigned char kF10 = 217; // hand-back to KARDO
inline constexpr unsigned char kEnter = 13;
inline constexpr unsigned char kBackspace = 8;
}  // namespace key_code

// Backspace or extended Left: while typing, both take back the last
// character.
inline bool IsTakeBackKey(const std::string& key) {
  if (console::IsExtended(key)) return console::ExtendedCode(key) == console::scan::kLeft;
  return static_cast<unsigned char>(key[0]) == key_code::kBackspace;
}

}  // namespace cavel
