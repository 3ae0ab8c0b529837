#include "console/console.h"

namespace console {

Console::Console(Terminal& terminal)
    : terminal_(terminal), screen_(terminal.page_count()), keyboard_(terminal, screen_) {}

void Console::Blank(int row, int col, int count) {
  screen_.Locate(row, col);
  screen_.Fill(' ', count);
}

void Console::ShowCursor() {
  screen_.SetCursorVisible(true);
  screen_.SetCursorShape(4, 7);
}

std::string Console::LineInput(std::size_t max_length) {
  std::string text;
  const int row = screen_.row();
  const int start = screen_.col();
  // Only what fits on the row is echoed; what is typed beyond it is kept
  // all the same, so that a rule on the length sees the whole answer.
  const int room = kColumns - start + 1;
  int shown = 0;  // characters echoed: ESC is taken in but not shown
  int hidden = 0;  // characters kept past the end of the row
  const std::size_t limit = max_length ? max_length : kLongestLine;
  ShowCursor();
  for (;;) {
    const std::string key = keyboard_.Read().text;
    if (IsExtended(key)) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) return text;
    if (c == 8) {
      if (text.empty()) continue;
      const bool was_esc = static_cast<unsigned char>(text.back()) == 27;
      text.pop_back();
      if (was_esc) continue;
      if (hidden > 0) {
        --hidden;
        continue;
      }
      --shown;
      screen_.WriteAt(row, start + shown, " ");
      screen_.Locate(row, start + shown);
      continue;
    }
    if (text.size() >= limit) {
      Beep();
      continue;
    }
    text.push_back(static_cast<char>(c));
    if (c == 27) continue;
    if (shown < room) {
      screen_.Write(key.substr(0, 1));
      ++shown;
    } else {
      ++hidden;
    }
  }
}

}  // namespace console
