// Loading an entry onto the entry screen: its fields into the CellGrid and
// RowText, its page-1 fields and status onto page 1, its value into the
// running total.
#include "console/numbers.h"
#include "kardo/entry/entry_screen.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/record_fields.h"

namespace kardo {
namespace {

// Every character of the record field, sanitised, into the field's cells
// and its RowText.
void LoadFieldCells(KardoState& s, const FieldSlot& slot) {
  const std::string stored = GetText(RecordBuffer(s, slot.record), slot.place.offset, slot.place.width);
  auto& row = s.CellGrid[static_cast<std::size_t>(slot.grid_row)];
  std::string& text = s.RowText[static_cast<std::size_t>(slot.grid_row)];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const char c = static_cast<char>(Sanitise(static_cast<std::uint8_t>(stored[i])));
    // Assigned in place: the cells keep their storage from entry to entry.
    row[static_cast<std::size_t>(slot.first_column) + i].assign(1, c);
    text.push_back(c);
  }
}

void LoadPageCells(KardoState& s, int page) {
  for (const FieldSlot& slot : FieldsOfPage(page)) LoadFieldCells(s, slot);
}

void ShowStatusMessage(Kardo& k, std::int16_t status) {
  k.ReverseColours();
  if (status < 1 || status > 10) {
    k.con.At(22, 12, " NO INFORMATION HAS BEEN ENTERED ");
  } else if (status == kStatusDeleted) {
    k.con.At(4, 60, " ENTRY DELETED ");
  } else {
    k.NormalColours();
    k.con.Blank(4, 60, 15);
  }
}

// The stored bytes themselves go to the screen; every byte is a glyph
// there, so none can disturb the terminal.
void PrintStoredPageOne(Kardo& k) {
  k.ReverseColours();
  for (const FieldSlot& slot : FieldsOfPage(1))
    k.con.At(slot.screen_row, slot.first_column, GetText(k.state.main_buffer, slot.place.offset, slot.place.width));
}

void KeepOldIndexKeys(KardoState& s) {
  s.old_index_keys = {GetText(s.main_buffer, main_record::kDescription.offset, main_record::kDescription.width),
                      GetText(s.main_buffer, main_record::kModel.offset, main_record::kModel.width),
                      GetText(s.main_buffer, main_record::kIdMark.offset, main_record::kIdMark.width)};
}

}  // namespace

std::uint8_t Sanitise(std::uint8_t c) {
  const bool kept = (c >= 32 && c <= 175) || (c >= 224 && c <= 253);
  return kept ? c : ' ';
}

void ShowEntry(Kardo& k, double entry) {
  KardoState& s = k.state;
  k.catalog->ReadMain(entry, s.main_buffer);
  s.current_entry = entry;
  k.NormalColours();
  PrintEntryNumber(k);
  ShowLoadedEntry(k, entry);
}

void ShowLoadedEntry(Kardo& k, double entry) {
  KardoState& s = k.state;
  k.NormalColours();
  k.con.Blank(22, 12, 35);
  k.con.At(20, 5, "LOADING... ");
  s.RowText.fill({});

  k.ReverseColours();
  LoadPageCells(s, 1);
  ShowStatusMessage(k, console::GetInt16(s.main_buffer, main_record::kStatus));
  PrintStoredPageOne(k);
  KeepOldIndexKeys(s);
  s.running_total += console::NumericValue(s.RowText[static_cast<std::size_t>(FieldAt(1, 14).grid_row)]);

  if (HasPageTwo(s)) {
    k.catalog->ReadSecond(entry, s.second_buffer);
    LoadPageCells(s, 2);
  }
  if (HasPageThree(s)) {
    k.catalog->ReadThird(entry, s.third_buffer);
    LoadPageCells(s, 3);
  }
  k.NormalColours();
  k.con.Blank(20, 3, 20);
  s.page_drawn[2] = false;
  s.page_drawn[3] = false;
}

}  // namespace kardo
