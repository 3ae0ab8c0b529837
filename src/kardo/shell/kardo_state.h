// KARDO's program state: one instance for the run of the program, owned by
// the program object, in parts that are each handed only to the code that
// needs them. Names follow the program's own vocabulary.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "console/files.h"
#include "console/numbered_array.h"

#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/entry_keys.h"
#include "catalog/entry_writing.h"
#include "catalog/entry_number.h"
#include "catalog/field_table.h"
#include "catalog/header_file.h"

namespace kardo {

// Entry numbers are the catalog's (catalog::EntryNumber, 1 for the first
// record); 0 stands for "no entry" where the program needs one (a key
// without an entry, no copy offered yet).

// What the entry screen is showing, which decides its legend, what its
// function keys do and where a save goes on.
enum class ScreenMode {
  kNewEntry = 0,           // the new-entry workflow (also the menu's rest state)
  kEditEntry = 1,          // the edit workflow
  kSearchScreenDrawn = 4,  // the print/search screen while it is being drawn
  kSearchScreen = 5,       // the print/search screen taking criteria
  kSearchResult = 6,       // an entry found by the normal search
  kSortedListing = 7,      // an entry shown by the sorted listing
  kDeletedSearch = 8,      // an entry found by the deleted-entries search
  kSortedListingStart = 9, // the sorted listing looking for its first key
};

// Whether `mode` shows an entry a search or listing has put out: the
// search-result view with its own legend and keys.
constexpr bool ShowsSearchResult(ScreenMode mode) {
  return mode == ScreenMode::kSearchResult || mode == ScreenMode::kSortedListing ||
         mode == ScreenMode::kDeletedSearch || mode == ScreenMode::kSortedListingStart;
}

// The character grid of the entry screen: grid rows 1..29 by screen
// columns 1..70. A field occupies the cells of one grid row from its first
// to its last screen column. A cell is empty or holds one character; no
// character that reaches a cell is NUL (loaded text is sanitised, no key
// delivers NUL alone, the screen's unwritten NUL is taken as a blank), so
// NUL marks the empty cell.
inline constexpr int kGridRows = 29;
inline constexpr int kGridColumns = 70;
inline constexpr char kEmptyCell = '\0';

class CellGrid {
 public:
  char At(int grid_row, int column) const { return cells_[Index(grid_row, column)]; }
  void Set(int grid_row, int column, char c) { cells_[Index(grid_row, column)] = c; }
  void Empty(int grid_row, int column) { Set(grid_row, column, kEmptyCell); }
  // The non-empty cells from `first` to `last` column, in column order.
  std::string Text(int grid_row, int first, int last) const {
    std::string text;
    for (int col = first; col <= last; ++col)
      if (const char c = At(grid_row, col); c != kEmptyCell) text.push_back(c);
    return text;
  }

 private:
  static std::size_t Index(int grid_row, int column) {
    assert(grid_row >= 1 && grid_row <= kGridRows && column >= 1 && column <= kGridColumns);
    return static_cast<std::size_t>((grid_row - 1) * kGridColumns + (column - 1));
  }

  std::array<char, static_cast<std::size_t>(kGridRows * kGridColumns)> cells_{};
};

// The field texts of the entry loaded last, one per grid row (1..29).
using RowTextArray = console::NumberedArray<std::string, kGridRows>;

// One search criterion: the typed text, whether it takes part, and for
// VALUE the minimum value.
struct SearchCriterion {
  std::string text;
  bool active = false;
  float minimum = 0;
};
inline constexpr int kCriteriaCount = 21;
using SearchCriteriaArray = console::NumberedArray<SearchCriterion, kCriteriaCount>;  // 1..21

// The keys of an entry's DESCRIPTION, MODEL# and ID MARK (index 1 to 3)
// as the catalog makes them (catalog::KeysOfRecord): as they were when it
// was loaded, the keys the indexes hold for it until it is saved again.
using IndexKeys = std::array<std::string, kIndexCount>;

// Where the results of a search or listing go.
enum class OutputMode {
  kMonitor = 1,
  kContinuous = 2,
  kSingle = 3,
  kDisk = 4,
  kLineCp = 5,
  kLineDsk = 6,
};

// The output F2 turns to after `mode`: the next one, after LINE - DSK
// MONITOR again.
constexpr OutputMode NextOutputMode(OutputMode mode) {
  return mode == OutputMode::kLineDsk ? OutputMode::kMonitor : static_cast<OutputMode>(static_cast<int>(mode) + 1);
}

// The display and the main menu (the colours are the program context's).
struct DisplayState {
  bool single_page = false;
  bool first_start = false;
  int menu_item = 1;
};

// The catalog named by the settings, as the settings reload opened it.
struct CatalogState {
  CatalogNames names;
  bool index_in_use = false;
  bool index_configured = false;
  bool index_file_missing = false;  // the last opening of the indexes found a file missing
  std::int16_t level = 0;
  std::string level_name;
  EntryNumber entry_count{0};
  EntryNumber last_saved_entry{1};
  Labels labels{};
};

// The records of an entry as the catalog writes them, each as long as its
// record from the start (zero bytes, as in a record never written).
inline EntryRecords BlankEntryRecords() {
  return {std::string(main_record::kLength, '\0'), std::string(second_record::kLength, '\0'),
          std::string(third_record::kLength, '\0')};
}

// The edit number prompt keeps the typed text after each accepted key, so
// that Backspace can step back through it: history[n] is the text after n
// keys, history[0] the empty text.
inline constexpr int kTypedNumberKeys = 22;
struct EditNumberPrompt {
  std::string typed_number;
  std::array<std::string, kTypedNumberKeys + 1> history{};
  int typed_keys = 0;  // keys accepted so far
  const std::string& TextAfter(int keys) const { return history[static_cast<std::size_t>(keys)]; }
  void Keep(int keys, const std::string& text) { history[static_cast<std::size_t>(keys)] = text; }
};

// The entry screen: the entry it shows, its cells and pages, the field
// editor's cursor.
class EntryScreenState {
 public:
  // Whether page 1, 2 or 3 stands drawn on its video page, so that showing
  // it again needs no drawing. What changes a page's frame (another mode,
  // title or entry) forgets it.
  bool PageDrawn(int page) const { return page_drawn_[page]; }
  void MarkPageDrawn(int page) { page_drawn_[page] = true; }
  void ForgetPage(int page) { page_drawn_[page] = false; }
  // Pages 2 and 3 show the entry last loaded: another entry's showing, or a
  // scan past entries, forgets them.
  void ForgetDetailPages() {
    ForgetPage(2);
    ForgetPage(3);
  }
  void ForgetDrawnPages() { page_drawn_ = {}; }

  EntryNumber current_entry{1};
  int current_page = 1;
  CellGrid cells;
  RowTextArray row_text{};
  std::string title;                              // the screen title on row 1
  int cursor_row = 4;                             // the logical cursor of the field editor
  int cursor_column = 14;
  EntryRecords buffers = BlankEntryRecords();  // the records of the entry read or written last
  IndexKeys old_index_keys;
  EntryNumber entry_to_copy{0};                  // the number F3 offers next; 0: none yet
  EditNumberPrompt number_prompt;
  // The notice of the last save whose VALUE does not read whole as a
  // number, until the screen after the save shows it; empty: none.
  std::string value_notice;

 private:
  console::NumberedArray<bool, kPageCount> page_drawn_{};  // pages 1..3 drawn on their video page
};

// The entry a printed or disk listing put out last, while its showing on
// the entry screen waits for the terminal to be due to show the screen or
// for the listing to stop (kardo/search/listed_entry.h).
struct WaitingEntry {
  enum class Kind { kNone, kMatch, kRange };
  Kind kind = Kind::kNone;
  EntryNumber entry{0};
  std::string main;              // its main record as the listing read it
  bool searching_shown = false;  // "SEARCHING..." has been due after it
};

// The search or listing under way and its report.
struct SearchRun {
  SearchCriteriaArray criteria{};
  OutputMode output_mode = OutputMode::kMonitor;
  int page_line_count = 0;
  EntryNumber search_position{1};           // the entry a search or listing is at; 0: none
  // The records of the entry at the search position as the search or
  // listing read them (the detail records only where it needed them): the
  // entry screen is handed an entry it is to show.
  EntryRecords records = BlankEntryRecords();
  EntryNumber search_start_entry{1};
  bool criterion_seen = false;               // an active criterion was tested on the entry
  double running_total = 0;                  // running value total of shown entries
  bool print_job_open = false;               // a printed report is under way
  // The report file of the last disk report: open until the next one, or
  // until the program ends or hands over.
  std::unique_ptr<console::TextFile> report_file;
  WaitingEntry waiting;
};

// The range and sorted listings.
struct ListingState {
  int sorted_index = 1;          // the index the sorted listing walks
  EntryNumber range_start{0};   // the numbers of the range listing
  EntryNumber range_end{0};
  // Entries saved while the sorted listing showed them, with the index keys
  // they had before: brought up to date when the listing is over.
  std::map<EntryNumber, IndexKeys> listed_entries_saved;
};

struct KardoState {
  ScreenMode screen_mode = ScreenMode::kNewEntry;
  DisplayState display;
  CatalogState catalog;
  EntryScreenState screen;
  SearchRun search;
  ListingState listing;

  // The error handler's codes, reset by every menu redisplay.
  int correction_count = 0;       // name corrections of the error handler
  int start_over_code = 0;        // the code of the last start over, 0 once the menu shows

  // Set once the program is ending: from then on any failure ends it silently.
  bool ending = false;
};

}  // namespace kardo
