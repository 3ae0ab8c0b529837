// The keyboard as the programs see it: keys are byte strings, one character
// or character 0 plus a scan code; function keys deliver the strings the
// program assigned to them, several characters arriving as several keys.
// Each key also tells whether a function key delivered it, so that an
// assigned character and the same character typed as text stay apart.
#pragma once

#include <array>
#include <chrono>
#include <deque>
#include <string>

#include "console/screen.h"
#include "console/terminal.h"

namespace console {

// One key: its text (one character, or character 0 and a scan code), and
// whether a function key delivered it (a character of its assignment, or
// the extended code of an unassigned one).
struct Key {
  std::string text;
  bool function = false;

  bool empty() const { return text.empty(); }
  // The first character as a code page 437 byte (0 for no key).
  unsigned char code() const { return text.empty() ? 0 : static_cast<unsigned char>(text[0]); }
  bool operator==(const Key&) const = default;
};

class Keyboard {
 public:
  Keyboard(Terminal& terminal, const Screen& screen) : terminal_(terminal), screen_(screen) {}

  // Assigns `text` to function key `n` (1..10); an empty text undoes it.
  void AssignFunctionKey(int n, std::string text);
  void ClearAssignments();

  // The next key if one is waiting, else an empty key at once.
  Key Poll();
  // The next key, blocking until one comes.
  Key Read();
  // The next key, blocking until one comes, `wake` is notified or `timeout`
  // has passed: an empty key for the last two.
  Key ReadWithin(std::chrono::milliseconds timeout, WakeUp& wake);
  // Blocks for one keystroke and returns its first character.
  char WaitForKey();
  // Discards one waiting keystroke, if there is one.
  void DiscardOne();

 private:
  Key Deliver(const KeyEvent& event);

  Terminal& terminal_;
  const Screen& screen_;
  std::array<std::string, 11> assigned_{};
  std::deque<char> pending_;  // rest of a multi-character assignment: function-key characters
};

// Helpers for key strings.
inline bool IsExtended(const std::string& key) { return key.size() == 2; }
inline bool IsExtended(const Key& key) { return IsExtended(key.text); }
inline int ExtendedCode(const std::string& key) {
  return static_cast<unsigned char>(key.back());
}
inline int ExtendedCode(const Key& key) { return ExtendedCode(key.text); }
inline std::string ExtendedKey(std::uint8_t scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}
inline std::string CharKey(int c) { return std::string(1, static_cast<char>(c)); }

}  // namespace console
