/*
 * Keeps text pages as arrays of cells and applies the cursor, wrapping and scrolling rules to what
 * is written. Write, Fill and WriteNumber reach the cells through PutChar, which stores one cell
 * in the active page and moves the column on. PutChar and ScrollUp do not count a change
 * themselves, so their callers call Touch once the cells are in place.
 */
#include "console/screen.h"

#include <algorithm>

#include "console/device_error.h"
#include "console/templates.h"

namespace console {

Screen::Screen(int page_count) : pages_(static_cast<std::size_t>(page_count < 1 ? 1 : page_count)) {}

void Screen::SetActivePage(int page) {
  if (page < 0 || page >= page_count()) throw DeviceError(error_code::kIllegalCall);
  active_ = page;
}

void Screen::SetVisiblePage(int page) {
  if (page < 0 || page >= page_count()) throw DeviceError(error_code::kIllegalCall);
  if (visible_ != page) Touch();
  visible_ = page;
}

void Screen::SetPages(int active, int visible) {
  // Both numbers are checked before either is set, so a bad visible page leaves the active page
  // unchanged.
  if (active < 0 || active >= page_count() || visible < 0 || visible >= page_count())
    throw DeviceError(error_code::kIllegalCall);
  SetActivePage(active);
  SetVisiblePage(visible);
}

void Screen::SetColour(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 31) & 15;  // a background cannot blink
}

void Screen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kColumns);
  Touch();
}

void Screen::SetCursorShape(int start_line, int end_line) {
  cursor_start_ = start_line;
  cursor_end_ = end_line;
  Touch();
}

void Screen::Clear() {
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  active_page_cells().fill(blank);
  row_ = 1;
  col_ = 1;
  Touch();
}

void Screen::ScrollUp() {
  Page& p = active_page_cells();
  // The ranges overlap, but the destination starts before the source, so std::copy moves rows
  // 2..25 to 1..24 intact.
  std::copy(p.begin() + kColumns, p.end(), p.begin());
  Cell blank{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  std::fill(p.end() - kColumns, p.end(), blank);
}

void Screen::NewLine() {
  col_ = 1;
  if (row_ == kRows) {
    ScrollUp();
  } else {
    ++row_;
  }
  Touch();
}

void Screen::PutChar(std::uint8_t ch) {
  // Writing column 80 leaves col_ at 81 on the same row. Wrapping only when another character
  // comes lets a text fill row 25 to its end without scrolling the page.
  if (col_ > kColumns) NewLine();  // the wrap deferred from the last column
  Cell& cell = active_page_cells()[static_cast<std::size_t>((row_ - 1) * kColumns + (col_ - 1))];
  cell = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  ++col_;
}

void Screen::Write(std::string_view text) {
  for (char c : text) PutChar(static_cast<std::uint8_t>(c));
  Touch();
}

void Screen::NextZone() {
  int c = col_ > kColumns ? kColumns + 1 : col_;
  // From column 20, (19 / 14 + 1) * 14 + 1 gives 29; from column 71 it gives 85, past the row, so
  // the next row is used.
  int next = ((c - 1) / kZoneWidth + 1) * kZoneWidth + 1;
  if (next > kColumns) {
    NewLine();
    return;
  }
  // The gap is passed over, not written: the zones only move the cursor.
  col_ = next;
  Touch();
}

void Screen::WriteNumber(double value) {
  std::string text = RunningNumber(value);
  // A number that does not fit on the rest of the row starts on the next.
  int room = kColumns - (col_ > kColumns ? kColumns : col_ - 1);
  // At column 78 the room is 80 - 77 = 3, so a four-character number moves down. At column 1 it
  // stays, as a new row would offer no more room.
  if (static_cast<int>(text.size()) > room && col_ > 1) NewLine();
  Write(text);
}

void Screen::WriteAt(int row, int col, std::string_view text) {
  Locate(row, col);
  Write(text);
}

void Screen::Fill(std::uint8_t ch, int count) {
  for (int i = 0; i < count; ++i) PutChar(ch);
  Touch();
}

const Cell& Screen::CellAt(int page, int row, int col) const {
  const Page& p = pages_.at(static_cast<std::size_t>(page));
  // A page out of range makes at() throw std::out_of_range, while row and column are clamped to
  // the nearest edge.
  return p[static_cast<std::size_t>((std::clamp(row, 1, kRows) - 1) * kColumns + (std::clamp(col, 1, kColumns) - 1))];
}

std::uint8_t Screen::CharAt(int row, int col) const { return CellAt(active_, row, col).ch; }

}  // namespace console
