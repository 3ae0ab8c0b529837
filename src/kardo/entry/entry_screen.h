// The entry screen: drawing its pages, loading an entry into the cell grid
// and onto page 1, printing and emptying the cells of a page, and moving
// between the pages. The same screen serves the new-entry and edit
// workflows, the print/search screen and the search-result view; what it
// shows depends on the screen mode and the level.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "kardo/catalog_vocabulary.h"
#include "catalog/field_table.h"
#include "kardo/shell/kardo.h"

namespace kardo {

// Whether the current level has page 2 (DETAIL and up) and page 3 (COMPLETE).
bool HasPageTwo(const CatalogState& c);
bool HasPageThree(const CatalogState& c);

// Draws the frame of page 1, 2 or 3 for the current screen mode, level and
// title, and puts the logical cursor on the page's first field. With
// several video pages a page whose drawn flag is set is only shown again.
void DrawPage(Kardo& k, int page);

// Reads entry `entry` into the entry screen's records, loads it into the
// cell grid and row texts, makes it the current entry and shows its page-1
// fields and status on page 1 (which must be visible and drawn), its value
// counted into the running total.
void ShowEntry(Kardo& k, Catalog& catalog, EntryNumber entry);
// ShowEntry on page 1 made visible (and drawn, also again on a single page,
// where another page may have been drawn over it since), the cursor on the
// first field: the entry waits for keys.
void ShowEntryForKeys(Kardo& k, Catalog& catalog, EntryNumber entry);
// The same loading and showing (without the entry number) for an entry
// whose main record `main` a search or listing has read: ShowReadEntry
// reads its detail records and counts its value; ShowListedEntry, for an
// entry a report has put out and counted, reads them again for the screen
// and does not count it again.
void ShowReadEntry(Kardo& k, Catalog& catalog, EntryNumber entry, const std::string& main);
void ShowListedEntry(Kardo& k, EntryNumber entry, const std::string& main);
// The entry's records of pages 2 and 3, as far as the level has them, into
// `records`.
void ReadDetailRecords(Catalog& catalog, const CatalogState& c, EntryNumber entry, EntryRecords& records);

// The new-entry screen for the entry after the stored count, its page 1
// drawn afresh over the cells as they are.
void DrawNewEntryPageOne(Kardo& k);

// The row text of one field, or of every field of the level, made from
// `records` as ShowEntry makes it from the screen's own, without the cells
// (for a report, whose lines read only the row texts).
void LoadRowText(RowTextArray& row_text, const EntryRecords& records, const FieldSlot& slot);
// The text a field's row text holds once loaded, made in `out` (as wide as
// the field at least) from the records in `buffers`.
std::string_view SanitisedField(const EntryRecords& buffers, const FieldSlot& slot, std::span<char> out);
void LoadRowTextsOfLevel(RowTextArray& row_text, const EntryRecords& records, const CatalogState& c);

// Prints the cells of a page's fields; pages 2 and 3 first reprint the
// page-1 context rows with their captions from `labels`.
void PrintPageCells(console::ProgramContext& program, const Labels& labels, const CellGrid& cells, int page);
// Empties the cells of a page's fields.
void ClearCells(CellGrid& cells, int page);
// Empties the cells of every page the level has.
void ClearCellsOfLevel(CellGrid& cells, const CatalogState& c);

// The buffer of the entry's record that a field belongs to.
std::string& RecordBuffer(EntryRecords& buffers, EntryRecord record);
const std::string& RecordBuffer(const EntryRecords& buffers, EntryRecord record);

// The text of a field: its non-empty cells in column order.
std::string FieldText(const CellGrid& cells, const FieldSlot& slot);

// " ENTRY: " and `current_entry` at (1, 60).
void PrintEntryNumber(console::Console& con, const EntryScreenState& screen);
// The legend of the search-result view on row 25, left in reverse colours.
void PrintSearchResultLegend(console::ProgramContext& program);

// The notice a save leaves when the entry's VALUE does not read whole as a
// number (it counts as what the reading takes: "1,500" as 1): "#12 VALUE
// 1,500 READ AS 1.00", shorter forms ("#12 VALUE READ AS 1.00", "#12
// VALUE = 1.00") where it would not fit 30 characters; empty when it
// reads whole.
std::string ValueNotice(EntryNumber entry, const std::string& main_record);
// Shows the notice left by the last save, if any, in the message area
// (row 16, column 48), once: it stands until that part of the screen is
// drawn again.
void ShowValueNotice(console::Console& con, EntryScreenState& screen);

// A loaded character that the screen cannot take as typed text becomes a
// blank.
std::uint8_t Sanitise(std::uint8_t c);

// Page changes of PgDn and PgUp.
void PageOneToTwo(Kardo& k);
void PageTwoToThree(Kardo& k);
void PageTwoToOne(Kardo& k);
void PageThreeToTwo(Kardo& k);

// Lets the error handler redraw page 1 from scratch (after out of paper).
void InstallEntryPageRedraw(Kardo& k);

}  // namespace kardo
