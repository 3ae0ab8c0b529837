// Where the entry screen puts its parts. The same screen serves the
// new-entry and edit workflows, the print/search screen and the
// search-result view, so the places are shared by the entry and the
// search folders alike.
#pragma once

#include <string_view>

#include "console/console.h"

namespace kardo {

// A block of screen rows from `first_row` to `last_row`, `width` columns
// from `column`.
struct ScreenArea {
  int first_row;
  int last_row;
  int column;
  int width;
};

// The message area right of the page-1 fields: what a search, a listing or
// a save says, and the prompts it waits at.
inline constexpr ScreenArea kMessageArea{14, 23, 48, 30};
// Some clearings of the message area take one or two columns more, up to
// the screen's edge: they stay as wide as they are.
inline constexpr int kMessageAreaWideWidth = 31;
inline constexpr int kMessageAreaToEdgeWidth = 32;

// The message line a search or listing says what it does on, and the save
// leaves its notice on.
inline constexpr int kProgressRow = 16;

// The entry number on the title row: " ENTRY: " and the number (the
// scan writes its running number over the number's place).
inline constexpr int kTitleRow = 1;
inline constexpr int kEntryNumberColumn = 60;
inline constexpr int kScanNumberColumn = 68;
// "LISTING: " in front of the number the range listing is at.
inline constexpr int kListingLabelColumn = 59;

// Blanks row `row` of the message area over its width.
inline void BlankMessageRow(console::Console& con, int row) { con.Blank(row, kMessageArea.column, kMessageArea.width); }
// Writes `text` at the start of row `row` of the message area.
inline void WriteMessage(console::Console& con, int row, std::string_view text) {
  con.At(row, kMessageArea.column, text);
}

}  // namespace kardo
