// Decoding of what the curses keyboard read (wgetch) returns into the key
// events of the console, kept apart from the terminal so it can be tested
// without one.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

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

// A function or editing key: wgetch returned the key code `key_code`.
KeyInput DecodeKeyCode(int key_code);

// A character: the Unicode code point `character` that the typed bytes made
// (control characters included).
KeyInput DecodeCharacter(std::uint32_t character);

// Typed text arrives as UTF-8 bytes, which the terminal decodes itself: a
// byte that cannot be UTF-8 (0x9B, 0xFF ...) is refused at once, where the
// curses decoding would hold back the keys after it until it gives up.
class Utf8Decoder {
 public:
  // What `byte` completes: nothing while a character is incomplete, the
  // character's input when it is whole (DecodeCharacter), a refusal for a
  // byte that cannot stand where it stands. A sequence cut short by a byte
  // that cannot continue it is refused, and that byte is decoded anew.
  std::vector<KeyInput> Feed(std::uint8_t byte);

 private:
  std::uint32_t value_ = 0;
  int length_ = 0;  // bytes of the character being read
  int missing_ = 0;  // continuation bytes still to come
};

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
