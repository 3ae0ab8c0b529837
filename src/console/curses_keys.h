// Decoding of what the curses keyboard read (wget_wch) returns into the key
// events of the console, kept apart from the terminal so it can be tested
// without one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "console/terminal.h"

namespace console {

// What one read of the keyboard stands for.
struct KeyInput {
  enum class Kind : std::uint8_t {
    kKey,      // a key for the program: `key`
    kRefused,  // a typed character code page 437 cannot hold: ring the bell
    kResize,   // the terminal changed its size: redraw, no key
    kIgnored,  // a key the programs have no use for (F11, mouse ...)
  };
  Kind kind = Kind::kIgnored;
  KeyEvent key;

  bool operator==(const KeyInput&) const = default;
};

// A function or editing key: wget_wch returned KEY_CODE_YES and `key_code`.
KeyInput DecodeKeyCode(int key_code);

// A character: wget_wch returned OK and `character`, a Unicode code point
// (control characters included).
KeyInput DecodeCharacter(std::uint32_t character);

// Escape sequences that some terminals send for keys their terminal
// description does not list under the TERM in use (tmux sends "\x1b[1~" for
// Home whatever TERM says, the Linux console "\x1b[[A" for F1 ...). The
// terminal teaches each to curses when curses does not know it already.
struct KeySequence {
  const char* sequence;
  int key_code;  // the curses key code it stands for
};
std::span<const KeySequence> FallbackKeySequences();

// The curses key code of a fallback sequence, or nothing.
std::optional<int> FallbackKeyCode(std::string_view sequence);

}  // namespace console
