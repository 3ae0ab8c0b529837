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
  const int mode = k.state.ScreenMode;
  if (mode == 0) {
    PrintItems(k, {{1, " F3 - COPY LAST ENTRY "}, {41, " F5 - SAVE "}, {67, " F10 - MENU "}});
  } else if (mode == 1) {
    PrintItems(k, {{1, " F1/2 - BWD/FWD "},
                   {18, " F4 - DELETE "},
                   {32, " F5 - SAVE "},
                   {58, " F9 - NEW "},
                   {69, " F10 - MENU "}});
  } else if (mode == 4 || mode == 5) {
    PrintItems(k, {{1, " F1 - HELP "},
                   {15, " F2 - MONITOR    "},
                   {35, " F3/4 ALL "},
                   {48, " F6/7/8 - START "},
                   {68, " F10 - EXIT "}});
  } else if (mode >= 6 && mode <= 10) {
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
  k.con.At(1, 18, k.state.title);
  if (k.state.ScreenMode != 5) PrintEntryNumber(k);
}

// Caption, arrow marks and medium shades of one field. The arrow marks
// stand in `arrow_colour` on the page being edited and in normal colours
// on the context rows.
void DrawFieldFrame(Kardo& k, const FieldSlot& slot, bool arrow_colour) {
  KardoState& s = k.state;
  auto& screen = k.con.screen();
  k.NormalColours();
  k.con.At(slot.screen_row, 1, CaptionOf(slot, s.labels));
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
  const auto& row = k.state.CellGrid[static_cast<std::size_t>(slot.grid_row)];
  for (int col = slot.first_column; col <= slot.last_column(); ++col) {
    const std::string& cell = row[static_cast<std::size_t>(col)];
    if (!cell.empty()) k.con.Write(cell);
  }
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

bool HasPageTwo(const KardoState& s) { return HasSecondFile(s.level); }
bool HasPageThree(const KardoState& s) { return HasThirdFile(s.level); }

void PrintEntryNumber(Kardo& k) {
  k.con.At(1, 60, console::FormatTemplate(" ENTRY: #########,", k.state.current_entry));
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
  s.cursor_row = first.screen_row;
  s.cursor_column = first.first_column;
  if (!s.single_page) {
    k.ShowPage(page);
    if (s.page_drawn[static_cast<std::size_t>(page)]) return;
  }
  PrintTitleBar(k);
  if (page == 1) {
    k.ReverseColours();
    PrintLegend(k);
    k.NormalColours();
  }
  s.page_drawn[static_cast<std::size_t>(page)] = true;
  for (const FieldSlot& slot : FieldsOfPage(page)) DrawFieldFrame(k, slot, true);
  if (page == 1 && HasPageTwo(s)) ReverseHint(k, 17, kNextPageHint);
  if (page >= 2) ReverseHint(k, 17, kPreviousPageHint);
  if (page == 2 && HasPageThree(s)) ReverseHint(k, 18, kNextPageHint);
}

void PrintPageCells(Kardo& k, int page) {
  k.NormalColours();
  if (page == 2) PrintContextRows(k, 2);
  if (page == 3) PrintContextRows(k, 3);
  k.ReverseColours();
  for (const FieldSlot& slot : FieldsOfPage(page)) PrintCells(k, slot);
  k.NormalColours();
}

void ClearCells(Kardo& k, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) {
    auto& row = k.state.CellGrid[static_cast<std::size_t>(slot.grid_row)];
    for (int col = slot.first_column; col <= slot.last_column(); ++col) row[static_cast<std::size_t>(col)].clear();
  }
}

void ClearCellsOfLevel(Kardo& k) {
  ClearCells(k, 1);
  if (HasPageTwo(k.state)) ClearCells(k, 2);
  if (HasPageThree(k.state)) ClearCells(k, 3);
}

std::string& RecordBuffer(KardoState& s, EntryRecord record) {
  switch (record) {
    case EntryRecord::kMain: return s.main_buffer;
    case EntryRecord::kSecond: return s.second_buffer;
    case EntryRecord::kThird: return s.third_buffer;
  }
  return s.main_buffer;
}

std::string FieldText(const KardoState& s, const FieldSlot& slot) {
  std::string text;
  const auto& row = s.CellGrid[static_cast<std::size_t>(slot.grid_row)];
  for (int col = slot.first_column; col <= slot.last_column(); ++col) text += row[static_cast<std::size_t>(col)];
  return text;
}

void InstallEntryPageRedraw(Kardo& k) {
  k.redraw_entry_page = [&k] {
    k.state.page_drawn[1] = false;
    DrawPage(k, 1);
  };
}

}  // namespace kardo
