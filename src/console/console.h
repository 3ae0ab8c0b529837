// The console the screens work with: the screen model, the keyboard and the
// terminal behind them, with the few conveniences every screen uses.
#pragma once

#include <string>
#include <string_view>

#include "console/keyboard.h"
#include "console/screen.h"
#include "console/terminal.h"

namespace console {

class Console {
 public:
  explicit Console(Terminal& terminal);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Keyboard& keys() { return keyboard_; }
  Terminal& terminal() { return terminal_; }

  // Writing (forwarded to the screen model).
  void At(int row, int col, std::string_view text) { screen_.WriteAt(row, col, text); }
  void Write(std::string_view text) { screen_.Write(text); }
  void NewLine() { screen_.NewLine(); }
  void Locate(int row, int col) { screen_.Locate(row, col); }
  void Colour(int fg, int bg) { screen_.SetColour(fg, bg); }
  void Clear() { screen_.Clear(); }
  // Writes `count` blanks at (row, col) in the current colours.
  void Blank(int row, int col, int count);

  // The visible cursor with the half-block shape of scan lines 4 to 7.
  void ShowCursor();
  void HideCursor() { screen_.SetCursorVisible(false); }

  // Sounds the bell.
  void Beep() { terminal_.Beep(); }

  // Blocks for one keystroke and returns its first character.
  char WaitForKey() { return keyboard_.WaitForKey(); }

  // Line input at the cursor: typed characters are echoed, Backspace takes
  // back the last one, Enter ends the input (the result is without it). ESC
  // is taken into the text as character 27 (shown as nothing), so F10
  // yields ESC alone. Extended keys are ignored. `max_length` limits what is
  // kept (0: a line of kLongestLine characters); only what fits on the row
  // is echoed, the rest is kept unseen.
  std::string LineInput(std::size_t max_length = 0);
  static constexpr std::size_t kLongestLine = 255;

 private:
  Terminal& terminal_;
  Screen screen_;
  Keyboard keyboard_;
};

}  // namespace console
