// The device behind the console: renders the visible page and delivers key
// events. Two backends: the ncursesw terminal and the scripted one of tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "console/screen.h"
#include "console/wake_up.h"

namespace console {

// One key as the terminal decoded it, before the program's function-key
// assignments are applied.
struct KeyEvent {
  enum class Kind : std::uint8_t {
    kChar,      // a code page 437 byte (Enter 13, ESC 27, Backspace 8, Tab 9 ...)
    kFunction,  // F1..F10: code 1..10
    kExtended,  // a key without a character: code is its PC scan code
  };
  Kind kind = Kind::kChar;
  std::uint8_t code = 0;

  static KeyEvent Char(std::uint8_t c) { return {Kind::kChar, c}; }
  static KeyEvent Function(int n) { return {Kind::kFunction, static_cast<std::uint8_t>(n)}; }
  static KeyEvent Extended(std::uint8_t scan) { return {Kind::kExtended, scan}; }
  bool operator==(const KeyEvent&) const = default;
};

// PC scan codes of the extended keys.
namespace scan {
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kF1 = 59;  // F1..F10 are 59..68 when unassigned
}  // namespace scan

class Terminal {
 public:
  virtual ~Terminal() = default;

  // 4, or 1 for a display with a single page.
  virtual int page_count() const = 0;

  // Returns a key if one is waiting, else nothing, at once. May bring the
  // display up to date with `screen` (at most about 60 times a second).
  virtual std::optional<KeyEvent> Poll(const Screen& screen) = 0;

  // Whether a Poll or Flush now would bring the display up to date, so
  // that a figure which changes faster than anyone can read it (a scan's
  // entry number) needs writing only then. A terminal that draws at every
  // look says yes.
  virtual bool RefreshDue() { return true; }

  // Brings the display up to date with `screen`, then blocks until a key.
  virtual KeyEvent Wait(const Screen& screen) = 0;

  // Brings the display up to date with `screen`, then blocks until a key
  // comes, `wake` is notified or `timeout` has passed; nothing for the last
  // two. A notification that came before the call counts.
  virtual std::optional<KeyEvent> WaitFor(const Screen& screen, std::chrono::milliseconds timeout,
                                          WakeUp& wake) = 0;

  // Sounds the bell.
  virtual void Beep() = 0;

  // Brings the display up to date without reading a key (before a program
  // ends, so its last screen is seen).
  virtual void Flush(const Screen& screen) = 0;

  // Leaves full-screen mode and restores the terminal (before the program
  // ends or hands over to another program). A non-empty `closing_line` is
  // written on the restored terminal, so it stays visible after the program
  // has left. Restoring twice does nothing the second time.
  virtual void Restore(std::string_view closing_line = {}) = 0;
};

}  // namespace console
