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
  int shown = 0;  // characters echoed: ESC is taken in but not shown
  const std::size_t limit = max_length ? max_length : static_cast<std::size_t>(kColumns - screen_.col() + 1);
  ShowCursor();
  for (;;) {
    std::string key = keyboard_.Read();
    if (IsExtended(key)) continue;
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c == 13) return text;
    if (c == 8) {
      if (!text.empty()) {
        const bool is_shown = static_cast<unsigned char>(text.back()) != 27;
        text.pop_back();
        if (is_shown) {
          --shown;
          screen_.WriteAt(row, start + shown, " ");
          screen_.Locate(row, start + shown);
        }
      }
      continue;
    }
    if (text.size() >= limit) {
      Beep();
      continue;
    }
    text.push_back(static_cast<char>(c));
    if (c != 27) {
      screen_.Write(key.substr(0, 1));
      ++shown;
    }
  }
}

}  // namespace console
