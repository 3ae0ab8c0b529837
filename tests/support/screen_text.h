// Reading the screen model in tests: rows as text, cells as colours.
#pragma once

#include <string>

#include "console/screen.h"

namespace testing_support {

// Row `row` (1..25) of the visible page as its 80 bytes.
inline std::string RowText(const console::Screen& screen, int row) {
  std::string text;
  for (int col = 1; col <= console::kColumns; ++col) text.push_back(static_cast<char>(screen.CellAt(screen.visible_page(), row, col).ch));
  return text;
}

// `length` characters of the visible page from (row, col).
inline std::string TextAt(const console::Screen& screen, int row, int col, int length) {
  return RowText(screen, row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(length));
}

// Whether `text` stands anywhere on the visible page.
inline bool ScreenShows(const console::Screen& screen, const std::string& text) {
  for (int row = 1; row <= console::kRows; ++row)
    if (RowText(screen, row).find(text) != std::string::npos) return true;
  return false;
}

// The visible page as text, for messages of failing tests.
inline std::string ScreenDump(const console::Screen& screen) {
  std::string text;
  for (int row = 1; row <= console::kRows; ++row) text += RowText(screen, row) + "\n";
  return text;
}

}  // namespace testing_support
