// Loading an entry onto the entry screen: its fields into the cell grid and
// row texts, its page-1 fields and status onto page 1, its value into the
// running total.
#include <algorithm>
#include <array>

#include "console/numbers.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

// The characters of the record field as it stands in the screen's records.
std::string_view StoredField(const EntryScreenState& screen, const FieldSlot& slot) {
  return std::string_view(RecordBuffer(screen.buffers, slot.record)).substr(slot.place.offset, slot.place.width);
}

// Every character of the record field, sanitised, into the field's cells
// and its row text.
void LoadFieldCells(EntryScreenState& screen, const FieldSlot& slot) {
  std::string& text = screen.row_text[slot.grid_row];
  int col = slot.first_column;
  for (const char stored_char : StoredField(screen, slot)) {
    const char c = static_cast<char>(Sanitise(static_cast<std::uint8_t>(stored_char)));
    screen.cells.Set(slot.grid_row, col++, c);
    text.push_back(c);
  }
}

void LoadPageCells(EntryScreenState& screen, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) LoadFieldCells(screen, slot);
}

void ShowStatusMessage(console::ProgramContext& program, std::int16_t status) {
  program.ReverseColours();
  if (status < 1 || status > 10) {
    program.con.At(22, 12, " NO INFORMATION HAS BEEN ENTERED ");
  } else if (status == kStatusDeleted) {
    program.con.At(4, 60, " ENTRY DELETED ");
  } else {
    program.NormalColours();
    program.con.Blank(4, 60, 15);
  }
}

// The stored bytes themselves go to the screen; every byte is a glyph
// there, so none can disturb the terminal.
void PrintStoredPageOne(console::ProgramContext& program, const EntryScreenState& entry) {
  program.ReverseColours();
  const std::string& main = entry.buffers.main;
  for (const FieldSlot& slot : FieldsOfPage(1))
    program.con.At(slot.screen_row, slot.first_column, GetText(main, slot.place.offset, slot.place.width));
}

void KeepOldIndexKeys(EntryScreenState& screen) { screen.old_index_keys = KeysOfRecord(screen.buffers.main); }

}  // namespace

namespace {

constexpr bool KeptOnScreen(std::uint8_t c) { return (c >= 32 && c <= 175) || (c >= 224 && c <= 253); }

// Sanitise as a table: a report sanitises every character of the fields it
// writes, a million entries over.
constexpr std::array<std::uint8_t, 256> kSanitised = [] {
  std::array<std::uint8_t, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] = KeptOnScreen(static_cast<std::uint8_t>(c)) ? static_cast<std::uint8_t>(c) : ' ';
  }
  return table;
}();

}  // namespace

std::uint8_t Sanitise(std::uint8_t c) { return kSanitised[c]; }

namespace {

// What ShowLoadedEntry shows first: the loading message, the cells and row
// texts of page 1, the status and the page-1 fields.
void ShowPageOneOfEntry(Kardo& k) {
  KardoState& s = k.state;
  k.NormalColours();
  k.con.Blank(22, 12, 35);
  k.con.At(20, 5, "LOADING... ");
  // Emptied in place: the texts keep their storage from entry to entry.
  for (std::string& text : s.screen.row_text) text.clear();

  k.ReverseColours();
  LoadPageCells(s.screen, 1);
  ShowStatusMessage(k, console::GetInt16(s.screen.buffers.main, main_record::kStatus));
  PrintStoredPageOne(k, k.state.screen);
  KeepOldIndexKeys(s.screen);
}

void EndShowingEntry(console::ProgramContext& program, EntryScreenState& screen) {
  program.NormalColours();
  program.con.Blank(20, 3, 20);
  screen.ForgetDetailPages();
}

// The entry whose main record is in the screen's records, its detail
// records read, shown and counted.
void ShowLoadedEntry(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  ShowPageOneOfEntry(k);
  s.search.running_total += console::NumericValue(s.screen.row_text[FieldAt(1, 14).grid_row]);

  if (HasPageTwo(s.catalog)) {
    catalog.ReadSecond(entry, s.screen.buffers.second);
    LoadPageCells(s.screen, 2);
  }
  if (HasPageThree(s.catalog)) {
    catalog.ReadThird(entry, s.screen.buffers.third);
    LoadPageCells(s.screen, 3);
  }
  EndShowingEntry(k, k.state.screen);
}

}  // namespace

void ShowEntry(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  catalog.ReadMain(entry, s.screen.buffers.main);
  s.screen.current_entry = entry;
  k.NormalColours();
  PrintEntryNumber(k.con, k.state.screen);
  ShowLoadedEntry(k, catalog, entry);
}

void ShowEntryForKeys(Kardo& k, Catalog& catalog, EntryNumber entry) {
  KardoState& s = k.state;
  k.ShowPage(1);
  if (!s.screen.PageDrawn(1) || s.display.single_page) DrawPage(k, 1);
  ShowEntry(k, catalog, entry);
  k.NormalColours();
  const FieldSlot& first = FirstFieldOf(1);
  s.screen.cursor_row = first.screen_row;
  s.screen.cursor_column = first.first_column;
}

void ShowReadEntry(Kardo& k, Catalog& catalog, EntryNumber entry, const std::string& main) {
  k.state.screen.buffers.main = main;
  ShowLoadedEntry(k, catalog, entry);
}

// Every page's records are read before the cells are loaded: the cells
// and row texts are those of the showing, not of the report lines.
void ShowListedEntry(Kardo& k, EntryNumber entry, const std::string& main) {
  KardoState& s = k.state;
  s.screen.buffers.main = main;
  ReadDetailRecords(k.open_catalog().catalog(), s.catalog, entry, s.screen.buffers);
  ShowPageOneOfEntry(k);
  if (HasPageTwo(s.catalog)) LoadPageCells(s.screen, 2);
  if (HasPageThree(s.catalog)) LoadPageCells(s.screen, 3);
  EndShowingEntry(k, k.state.screen);
}

void ReadDetailRecords(Catalog& catalog, const CatalogState& c, EntryNumber entry, EntryRecords& records) {
  if (HasPageTwo(c)) catalog.ReadSecond(entry, records.second);
  if (HasPageThree(c)) catalog.ReadThird(entry, records.third);
}

std::string_view SanitisedField(const EntryRecords& buffers, const FieldSlot& slot, std::span<char> out) {
  const std::string_view stored =
      std::string_view(RecordBuffer(buffers, slot.record)).substr(slot.place.offset, slot.place.width);
  const std::size_t width = std::min(stored.size(), out.size());
  for (std::size_t i = 0; i < width; ++i) out[i] = static_cast<char>(kSanitised[static_cast<std::uint8_t>(stored[i])]);
  return {out.data(), width};
}

void LoadRowText(RowTextArray& row_text, const EntryRecords& records, const FieldSlot& slot) {
  std::string& text = row_text[slot.grid_row];
  text.resize(slot.place.width);
  text.resize(SanitisedField(records, slot, text).size());
}

void LoadRowTextsOfLevel(RowTextArray& row_text, const EntryRecords& records, const CatalogState& c) {
  for (int page = 1; page <= kPageCount; ++page) {
    if ((page == 2 && !HasPageTwo(c)) || (page == 3 && !HasPageThree(c))) continue;
    for (const FieldSlot& slot : FieldsOfPage(page)) LoadRowText(row_text, records, slot);
  }
}

}  // namespace kardo
