// The screen model: up to four text pages of 25 x 80 cells, one written to
// (active) and one shown (visible), the cursor, the current colours and the
// running-text rules of writing. Positions are (row 1..25, column 1..80).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kZoneWidth = 14;  // print zones start at 1, 15, 29, 43, 57, 71

// One character cell: a code page 437 byte, a foreground (0..31, 16 and up
// blinking) and a background colour (0..15).
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

using Page = std::array<Cell, kRows * kColumns>;

class Screen {
 public:
  // A screen with `page_count` pages (4, or 1 for a single-page display).
  explicit Screen(int page_count = 4);

  int page_count() const { return static_cast<int>(pages_.size()); }

  // Page selection; a page the display does not have throws DeviceError 5.
  void SetActivePage(int page);
  void SetVisiblePage(int page);
  void SetPages(int active, int visible);
  int active_page() const { return active_; }
  int visible_page() const { return visible_; }

  // Colours used by the next writes.
  void SetColour(int fg, int bg);
  int fore() const { return fg_; }
  int back() const { return bg_; }

  // Cursor.
  void Locate(int row, int col);
  int row() const { return row_; }
  int col() const { return col_ > kColumns ? kColumns : col_; }
  void SetCursorVisible(bool visible) { cursor_visible_ = visible; }
  bool cursor_visible() const { return cursor_visible_; }
  void SetCursorShape(int start_line, int end_line);
  int cursor_start_line() const { return cursor_start_; }
  int cursor_end_line() const { return cursor_end_; }

  // Clears the active page with blanks in the current background colour and
  // puts the cursor at (1, 1).
  void Clear();

  // Running text at the cursor in the current colours: the cursor ends
  // behind it; a text that does not fit continues on the next row; writing
  // past row 25 scrolls the page up. Bytes are written as they are (byte 7
  // is an ordinary glyph here: the bell is the terminal's job).
  void Write(std::string_view text);
  // A line end: column 1 of the next row, scrolling past row 25.
  void NewLine();
  // The comma separator: to the next print zone, or the next row.
  void NextZone();
  // A number in running text: leading blank or "-", digits, trailing blank.
  void WriteNumber(double value);
  // Locate, then Write.
  void WriteAt(int row, int col, std::string_view text);
  // Writes `count` copies of `ch` at the cursor.
  void Fill(std::uint8_t ch, int count);

  // What a page holds.
  const Cell& CellAt(int page, int row, int col) const;
  // The character the active page shows at (row, col).
  std::uint8_t CharAt(int row, int col) const;
  const Page& page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  const Page& visible() const { return page(visible_); }

  // Counts every change, so a renderer can tell whether anything changed
  // since it last drew.
  std::uint64_t generation() const { return generation_; }

 private:
  Page& active_page_cells() { return pages_[static_cast<std::size_t>(active_)]; }
  void PutChar(std::uint8_t ch);
  void ScrollUp();
  void Touch() { ++generation_; }

  std::vector<Page> pages_;
  int active_ = 0;
  int visible_ = 0;
  int fg_ = 7;
  int bg_ = 0;
  int row_ = 1;
  int col_ = 1;  // kColumns + 1 after writing the last column: wraps at the next character
  bool cursor_visible_ = true;
  int cursor_start_ = 4;
  int cursor_end_ = 7;
  std::uint64_t generation_ = 0;
};

}  // namespace console
