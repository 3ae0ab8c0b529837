// The keyboard as the programs see it: keys are byte strings, one character
// or character 0 plus a scan code; function keys deliver the strings the
// program assigned to them, several characters arriving as several keys.
#pragma once

#include <array>
#include <deque>
#include <string>

#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class Keyboard {
 public:
  Keyboard(Terminal& terminal, const Screen& screen) : terminal_(terminal), screen_(screen) {}

  // Assigns `text` to function key `n` (1..10); an empty text undoes it.
  void AssignFunctionKey(int n, std::string text);
  void ClearAssignments();

  // The next key if one is waiting, else "" at once.
  std::string Poll();
  // The next key, blocking until one comes.
  std::string Read();
  // Blocks for one keystroke and returns its first character.
  char WaitForKey();
  // Discards one waiting keystroke, if there is one.
  void DiscardOne();

 private:
  std::string Deliver(const KeyEvent& event);

  Terminal& terminal_;
  const Screen& screen_;
  std::array<std::string, 11> assigned_{};
  std::deque<char> pending_;  // rest of a multi-character assignment
};

// Helpers for key strings.
inline bool IsExtended(const std::string& key) { return key.size() == 2; }
inline int ExtendedCode(const std::string& key) {
  return static_cast<unsigned char>(key.back());
}
inline std::string ExtendedKey(std::uint8_t scan_code) {
  return std::string(1, '\0') + static_cast<char>(scan_code);
}
inline std::string CharKey(int c) { return std::string(1, static_cast<char>(c)); }

}  // namespace console
