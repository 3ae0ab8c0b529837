// The terminal of tests: keys come from a script, the screen model is the
// display. A scenario reads as the keys a person presses.
//
// Script tokens, separated by blanks: F1..F10, Esc, Enter, Tab, Bksp, Up,
// Down, Left, Right, PgUp, PgDn, Home, End, Ins, Del, or literal text (each
// character one key; write a blank as "Space"). A token that starts with
// "~" was typed ahead: polls see it while the program is busy. Every other
// key is pressed only when the program next blocks for a key, so polls
// (discarding a waiting key, a scan's pause check) find nothing before it.
// When the script is used up, a poll finds no key and the next blocking
// read throws ScriptEnded: the program's run ends and the test looks at
// the screen, the files and the printer.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/terminal.h"

namespace console {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script used up") {}
};

// Parses one script into key events; `typed_ahead` marks "~" tokens.
struct ScriptedKey {
  KeyEvent event;
  bool typed_ahead = false;
};
std::vector<ScriptedKey> ParseKeyScript(std::string_view script);

class ScriptedTerminal : public Terminal {
 public:
  explicit ScriptedTerminal(int page_count = 4) : page_count_(page_count) {}

  // Appends keys to the script.
  void Type(std::string_view script);
  // Appends one literal character (any byte, blanks included).
  void TypeChar(std::uint8_t ch, bool typed_ahead = false);

  int page_count() const override { return page_count_; }
  std::optional<KeyEvent> Poll(const Screen& screen) override;
  KeyEvent Wait(const Screen& screen) override;
  // No time passes in a script: a notification that came is answered,
  // otherwise this is a blocking read (the next key, or ScriptEnded).
  std::optional<KeyEvent> WaitFor(const Screen& screen, std::chrono::milliseconds timeout, WakeUp& wake) override;
  void Beep() override { ++beeps_; }
  void Flush(const Screen&) override {}
  // The screen model is the display, and it is looked at only when the
  // program blocks or ends: no figure needs writing for a look in between.
  bool RefreshDue() override { return false; }
  void Restore(std::string_view closing_line = {}) override;

  int beeps() const { return beeps_; }
  bool restored() const { return restored_; }
  const std::string& closing_line() const { return closing_line_; }
  std::size_t keys_left() const { return script_.size(); }
  // How many blocking reads the program made (an idle program blocks).
  int waits() const { return waits_; }

 private:
  int page_count_;
  std::deque<ScriptedKey> script_;
  int beeps_ = 0;
  int waits_ = 0;
  bool restored_ = false;
  std::string closing_line_;
};

}  // namespace console
