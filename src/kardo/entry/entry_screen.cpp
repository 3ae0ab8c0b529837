// Drawing the pages of the entry screen and printing their cells.
#include "kardo/entry/entry_screen.h"

#include "console/templates.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog.h"

namespace kardo {
namespace {

constexpr std::uint8_t kLeftArrow = 17;
constexpr std::uint8_t kRightArrow = 16;
constexpr std::uint8_t kMediumShade = 177;
constexpr std::uint8_t kDarkShade = 178;
constexpr const char* kNextPageHint = " PgDn - NEXT PAGE     ";
constexpr const char* kPreviousPageHint = " PgUp - PREVIOUS PAGE ";

struct LegendItem {
  int column;
  const char* text;
};

void PrintItems(Kardo& k, std::initializer_list<LegendItem> items) {
  for (const LegendItem& item : items) k.con.At(25, item.column, item.text);
}

// Row 25 of page 1, in reverse colours (the caller selected them).
void PrintLegend(Kardo& k) {
  const ScreenMode mode = k.state.screen_mode;
  if (mode == ScreenMode::kNewEntry) {
    PrintItems(k, {{1, " F3 - COPY LAST ENTRY "}, {41, " F5 - SAVE "}, {67, " F10 - MENU "}});
  } else if (mode == ScreenMode::kEditEntry) {
    PrintItems(k, {{1, " F1/2 - BWD/FWD "},
                   {18, " F4 - DELETE "},
                   {32, " F5 - SAVE "},
                   {58, " F9 - NEW "},
                   {69, " F10 - MENU "}});
  } else if (mode == ScreenMode::kSearchScreenDrawn || mode == ScreenMode::kSearchScreen) {
    PrintItems(k, {{1, " F1 - HELP "},
                   {15, " F2 - MONITOR    "},
                   {35, " F3/4 ALL "},
                   {48, " F6/7/8 - START "},
                   {68, " F10 - EXIT "}});
  } else if (ShowsSearchResult(mode)) {
    PrintSearchResultLegend(k);
  }
}

// The title bar, the title and (except on the print/search screen) the
// entry number, on a cleared page.
void PrintTitleBar(Kardo& k) {
  k.NormalColours();
  k.con.Clear();
  k.con.Locate(1, 1);
  k.con.screen().Fill(kDarkShade, 75);
  k.con.At(1, 18, k.state.screen.title);
  if (k.state.screen_mode != ScreenMode::kSearchScreen) PrintEntryNumber(k);
}

// Caption, arrow marks and medium shades of one field. The arrow marks
// stand in `arrow_colour` on the page being edited and in normal colours
// on the context rows.
void DrawFieldFrame(Kardo& k, const FieldSlot& slot, bool arrow_colour) {
  KardoState& s = k.state;
  auto& screen = k.con.screen();
  k.NormalColours();
  k.con.At(slot.screen_row, 1, CaptionOf(slot, s.catalog.labels));
  if (arrow_colour) k.ArrowColours();
  screen.Locate(slot.screen_row, slot.left_arrow_column);
  screen.Fill(kLeftArrow, 1);
  k.NormalColours();
  if (slot.dollar) k.con.Write("$");
  screen.Locate(slot.screen_row, slot.first_column);
  screen.Fill(kMediumShade, slot.width);
  if (arrow_colour) k.ArrowColours();
  screen.Fill(kRightArrow, 1);
  k.NormalColours();
}

// A field's cells from its first column; empty cells print nothing, so the
// field text closes up and the shades remain after it.
void PrintCells(Kardo& k, const FieldSlot& slot) {
  k.con.Locate(slot.screen_row, slot.first_column);
  const std::string text = FieldText(k.state.screen.cells, slot);
  if (!text.empty()) k.con.Write(text);
}

// Pages 2 and 3 repeat the first page-1 rows, in normal colours.
void PrintContextRows(Kardo& k, int count) {
  for (const FieldSlot& slot : FieldsOfPage(1).first(static_cast<std::size_t>(count))) {
    DrawFieldFrame(k, slot, false);
    PrintCells(k, slot);
  }
}

void ReverseHint(Kardo& k, int row, const char* text) {
  k.ReverseColours();
  k.con.At(row, 50, text);
  k.NormalColours();
}

}  // namespace

bool HasPageTwo(const CatalogState& c) { return HasSecondFile(c.level); }
bool HasPageThree(const CatalogState& c) { return HasThirdFile(c.level); }

void PrintEntryNumber(Kardo& k) {
  k.con.At(1, 60, console::FormatTemplate(" ENTRY: #########,", k.state.screen.current_entry));
}

void PrintSearchResultLegend(Kardo& k) {
  k.NormalColours();
  k.con.Blank(25, 1, 65);
  k.ReverseColours();
  PrintItems(k, {{1, " F1 - SEARCH AGAIN "},
                 {27, " F5 - SAVE CHANGES "},
                 {49, " F9 - END SEARCH "},
                 {69, " F10 - EXIT "}});
}

void DrawPage(Kardo& k, int page) {
  KardoState& s = k.state;
  const FieldSlot& first = FirstFieldOf(page);
  s.screen.cursor_row = first.screen_row;
  s.screen.cursor_column = first.first_column;
  if (!s.display.single_page) {
    k.ShowPage(page);
    if (s.screen.page_drawn[page]) return;
  }
  PrintTitleBar(k);
  if (page == 1) {
    k.ReverseColours();
    PrintLegend(k);
    k.NormalColours();
  }
  s.screen.page_drawn[page] = true;
  for (const FieldSlot& slot : FieldsOfPage(page)) DrawFieldFrame(k, slot, true);
  if (page == 1 && HasPageTwo(s.catalog)) ReverseHint(k, 17, kNextPageHint);
  if (page >= 2) ReverseHint(k, 17, kPreviousPageHint);
  if (page == 2 && HasPageThree(s.catalog)) ReverseHint(k, 18, kNextPageHint);
}

void PrintPageCells(Kardo& k, int page) {
  k.NormalColours();
  if (page == 2) PrintContextRows(k, 2);
  if (page == 3) PrintContextRows(k, 3);
  k.ReverseColours();
  for (const FieldSlot& slot : FieldsOfPage(page)) PrintCells(k, slot);
  k.NormalColours();
}

void ClearCells(CellGrid& cells, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page))
    for (int col = slot.first_column; col <= slot.last_column(); ++col) cells.Empty(slot.grid_row, col);
}

void ClearCellsOfLevel(CellGrid& cells, const CatalogState& c) {
  ClearCells(cells, 1);
  if (HasPageTwo(c)) ClearCells(cells, 2);
  if (HasPageThree(c)) ClearCells(cells, 3);
}

namespace {

template <typename Buffers>
auto& BufferOf(Buffers& buffers, EntryRecord record) {
  switch (record) {
    case EntryRecord::kMain: return buffers.main;
    case EntryRecord::kSecond: return buffers.second;
    case EntryRecord::kThird: return buffers.third;
  }
  return buffers.main;
}

}  // namespace

std::string& RecordBuffer(EntryBuffers& buffers, EntryRecord record) { return BufferOf(buffers, record); }
const std::string& RecordBuffer(const EntryBuffers& buffers, EntryRecord record) { return BufferOf(buffers, record); }

std::string FieldText(const CellGrid& cells, const FieldSlot& slot) {
  return cells.Text(slot.grid_row, slot.first_column, slot.last_column());
}

void InstallEntryPageRedraw(Kardo& k) {
  k.redraw_entry_page = [&k] {
    k.state.screen.page_drawn[1] = false;
    DrawPage(k, 1);
  };
}

}  // namespace kardo
