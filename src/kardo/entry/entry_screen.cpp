// Drawing the pages of the entry screen and printing their cells.
#include "kardo/entry/entry_screen.h"

#include <cstdio>

#include "console/concat.h"
#include "console/keys.h"
#include "console/numbers.h"
#include "console/screen_parts.h"
#include "console/templates.h"
#include "kardo/catalog_vocabulary.h"
#include "kardo/entry/entry_screen_areas.h"
#include "kardo/entry/key_actions.h"
#include "catalog/catalog.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

namespace glyph = console::glyph;

// Both hints are 22 characters long, so on page 2, where they stand one above the other, they form
// an even block from column 50 to 71.
constexpr const char* kNextPageHint = " PgDn - NEXT PAGE     ";
constexpr const char* kPreviousPageHint = " PgUp - PREVIOUS PAGE ";

// Row 25 of page 1, in reverse colours (the caller selected them).
void PrintLegend(console::ProgramContext& program, ScreenMode mode) {
  console::Console& con = program.con;
  if (mode == ScreenMode::kNewEntry) {
    console::WriteLegendItems(con, kNewEntryLegend);
  } else if (mode == ScreenMode::kEditEntry) {
    console::WriteLegendItems(con, kEditLegend);
  } else if (mode == ScreenMode::kSearchScreenDrawn || mode == ScreenMode::kSearchScreen) {
    console::WriteLegendItems(con, kSearchScreenLegend);
  } else if (ShowsSearchResult(mode)) {
    // Unlike the other legends this one sets its own colours and blanks part of the row first,
    // because it can also be printed over a page that is already drawn.
    PrintSearchResultLegend(program);
  }
}

// The title bar, the title and (except on the print/search screen) the
// entry number, on a cleared page.
void PrintTitleBar(console::ProgramContext& program, const EntryScreenState& screen, ScreenMode mode) {
  program.NormalColours();
  program.con.Clear();
  program.con.Locate(1, 1);
  program.con.screen().Fill(glyph::kDarkShade, 75);
  // Written after the shades, which would otherwise cover it; the entry number further right lies
  // over them in the same way.
  program.con.At(1, 18, screen.title);
  if (mode != ScreenMode::kSearchScreen) PrintEntryNumber(program.con, screen);
}

// Caption, arrow marks and medium shades of one field. The arrow marks
// stand in `arrow_colour` on the page being edited and in normal colours
// on the context rows.
void DrawFieldFrame(console::ProgramContext& program, const Labels& labels, const FieldSlot& slot, bool arrow_colour) {
  auto& screen = program.con.screen();
  program.NormalColours();
  program.con.At(slot.screen_row, 1, CaptionOf(slot, labels));
  if (arrow_colour) program.ArrowColours();
  screen.Locate(slot.screen_row, slot.left_arrow_column);
  screen.Fill(glyph::kLeftArrowMark, 1);
  program.NormalColours();
  if (slot.dollar) program.con.Write("$");
  // The shades get their own position because the dollar sign, where there is one, has moved the
  // cursor on. The right arrow mark has none: it goes wherever the shades end.
  screen.Locate(slot.screen_row, slot.first_column);
  screen.Fill(glyph::kMediumShade, slot.width);
  if (arrow_colour) program.ArrowColours();
  screen.Fill(glyph::kRightArrowMark, 1);
  program.NormalColours();
}

// A field's cells from its first column; empty cells print nothing, so the
// field text closes up and the shades remain after it.
void PrintCells(console::Console& con, const CellGrid& cells, const FieldSlot& slot) {
  con.Locate(slot.screen_row, slot.first_column);
  const std::string text = FieldText(cells, slot);
  if (!text.empty()) con.Write(text);
}

// Pages 2 and 3 repeat the first page-1 rows, in normal colours.
void PrintContextRows(console::ProgramContext& program, const Labels& labels, const CellGrid& cells, int count) {
  // `count` must not exceed the number of page 1 fields, since first() does not check it.
  for (const FieldSlot& slot : FieldsOfPage(1).first(static_cast<std::size_t>(count))) {
    DrawFieldFrame(program, labels, slot, false);
    PrintCells(program.con, cells, slot);
  }
}

void ReverseHint(console::ProgramContext& program, int row, const char* text) {
  program.ReverseColours();
  program.con.At(row, 50, text);
  program.NormalColours();
}

}  // namespace

bool HasPageTwo(const CatalogState& c) { return HasSecondFile(LevelOfFiles(c.level)); }
bool HasPageThree(const CatalogState& c) { return HasThirdFile(LevelOfFiles(c.level)); }

void PrintEntryNumber(console::Console& con, const EntryScreenState& screen) {
  con.At(kTitleRow, kEntryNumberColumn, console::FormatTemplate(" ENTRY: #########,", screen.current_entry.value()));
}

std::string ValueNotice(EntryNumber entry, const std::string& main_record) {
  const std::string typed =
      ::catalog::TrimRight(::catalog::GetText(main_record, main_record::kValue.offset, main_record::kValue.width));
  if (console::ReadsWhole(typed)) return "";
  // Has to agree with the width of kMessageArea, which is what BlankMessageRow clears before the
  // notice is shown.
  constexpr std::size_t kWidth = 30;
  char read[40];
  std::snprintf(read, sizeof read, "%.2f", console::NumericValue(typed));
  const std::string number = console::Concat({"#", entry.ToString(), " VALUE "});
  // The shorter forms for long numbers and texts: the area is 30 wide.
  for (const std::string& notice :
       {number + typed + " READ AS " + read, number + "READ AS " + read, number + "= " + read}) {
    if (notice.size() <= kWidth) return notice;
  }
  return (number + "= " + read).substr(0, kWidth);
}

void ShowValueNotice(console::Console& con, EntryScreenState& screen) {
  // With no notice the row is left untouched, so callers can call this on every pass without
  // wiping another message.
  if (screen.value_notice.empty()) return;
  BlankMessageRow(con, kProgressRow);
  WriteMessage(con, kProgressRow, screen.value_notice);
  screen.value_notice.clear();
}

void PrintSearchResultLegend(console::ProgramContext& program) {
  program.NormalColours();
  // Blanked in normal colours before switching to reverse, so no rest of a longer legend stays
  // behind; columns past 65 are kept.
  program.con.Blank(25, 1, 65);
  program.ReverseColours();
  console::WriteLegendItems(program.con, kSearchResultLegend);
}

void DrawPage(Kardo& k, int page) {
  KardoState& s = k.state;
  const FieldSlot& first = FirstFieldOf(page);
  // Set before the early return below, so that a page merely shown again also starts on its first
  // field.
  s.screen.cursor_row = first.screen_row;
  s.screen.cursor_column = first.first_column;
  if (!s.display.single_page) {
    k.ShowPage(page);
    // The flag counts only with several video pages; on a single page another page may have
    // overwritten this one, so it is drawn each time.
    if (s.screen.PageDrawn(page)) return;
  }
  PrintTitleBar(k, s.screen, s.screen_mode);
  if (page == 1) {
    k.ReverseColours();
    PrintLegend(k, s.screen_mode);
    k.NormalColours();
  }
  s.screen.MarkPageDrawn(page);
  // This lays shades over the whole width of each field, so the cells have to be printed after
  // DrawPage, not before.
  for (const FieldSlot& slot : FieldsOfPage(page)) DrawFieldFrame(k, s.catalog.labels, slot, true);
  if (page == 1 && HasPageTwo(s.catalog)) ReverseHint(k, 17, kNextPageHint);
  if (page >= 2) ReverseHint(k, 17, kPreviousPageHint);
  if (page == 2 && HasPageThree(s.catalog)) ReverseHint(k, 18, kNextPageHint);
}

void DrawNewEntryPageOne(Kardo& k) {
  KardoState& s = k.state;
  s.screen.title = " INFORMATION ENTRY SCREEN ";
  s.screen_mode = ScreenMode::kNewEntry;
  s.screen.current_entry = s.catalog.entry_count.Next();
  s.screen.current_page = 1;
  // Without this, a page 1 already marked as drawn would only be shown again, with its former
  // title, legend and entry number. Title, mode and entry must be set before DrawPage, which
  // prints them.
  s.screen.ForgetDrawnPages();
  k.NormalColours();
  DrawPage(k, 1);
}

void PrintPageCells(console::ProgramContext& program, const Labels& labels, const CellGrid& cells, int page) {
  program.NormalColours();
  if (page == 2) PrintContextRows(program, labels, cells, 2);
  if (page == 3) PrintContextRows(program, labels, cells, 3);
  program.ReverseColours();
  // Nothing is blanked here: a text shorter than the one on screen leaves the old tail standing
  // unless the frame was drawn again first. The context rows above redraw their own frames.
  for (const FieldSlot& slot : FieldsOfPage(page)) PrintCells(program.con, cells, slot);
  program.NormalColours();
}

void ClearCells(CellGrid& cells, int page) {
  // Only the grid changes; the screen keeps its characters until the page is drawn or printed
  // again.
  for (const FieldSlot& slot : FieldsOfPage(page))
    for (int col = slot.first_column; col <= slot.last_column(); ++col) cells.Empty(slot.grid_row, col);
}

void ClearCellsOfLevel(CellGrid& cells, const CatalogState& c) {
  ClearCells(cells, 1);
  if (HasPageTwo(c)) ClearCells(cells, 2);
  if (HasPageThree(c)) ClearCells(cells, 3);
}

namespace {

// A template so that one switch serves both overloads of RecordBuffer: const buffers yield a const
// reference, others a writable one into the caller's own records.
template <typename Buffers>
auto& BufferOf(Buffers& buffers, EntryRecord record) {
  switch (record) {
    case EntryRecord::kMain: return buffers.main;
    case EntryRecord::kSecond: return buffers.second;
    case EntryRecord::kThird: return buffers.third;
  }
  // Reached only by a value that no case names.
  return buffers.main;
}

}  // namespace

std::string& RecordBuffer(EntryRecords& buffers, EntryRecord record) { return BufferOf(buffers, record); }
const std::string& RecordBuffer(const EntryRecords& buffers, EntryRecord record) { return BufferOf(buffers, record); }

std::string FieldText(const CellGrid& cells, const FieldSlot& slot) {
  // Cells are found by the field's grid row, while printing uses its screen row; the last column
  // is included.
  return cells.Text(slot.grid_row, slot.first_column, slot.last_column());
}

void InstallEntryPageRedraw(Kardo& k) {
  // The callback is stored in `k` and refers back to it, so `k` must stay where it is for as long
  // as the callback can run.
  k.redraw_entry_page = [&k] {
    // Forgetting the page forces a real redraw, as DrawPage may otherwise return early. Only the
    // frame comes back, not the text of the cells.
    k.state.screen.ForgetPage(1);
    DrawPage(k, 1);
  };
}

}  // namespace kardo
