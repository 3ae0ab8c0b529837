// KARDO's program state: one instance for the run of the program, owned by
// the program object. Names follow the program's own vocabulary.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "console/files.h"

#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"

namespace kardo {

// The character grid of the entry screen: 30 grid rows by 71 columns; a
// cell is empty ("") or holds one character. A field occupies the cells of
// one grid row from its first to its last screen column.
inline constexpr int kGridRows = 30;
inline constexpr int kGridColumns = 71;
using CellGridArray = std::array<std::array<std::string, kGridColumns>, kGridRows>;

// The field texts of the entry loaded last, one per grid row (1..29).
using RowTextArray = std::array<std::string, kGridRows>;

// One search criterion: the typed text, whether it takes part, and for
// VALUE the minimum value.
struct SearchCriterion {
  std::string text;
  bool active = false;
  float minimum = 0;
};
inline constexpr int kCriteriaCount = 21;
using SearchCriteriaArray = std::array<SearchCriterion, kCriteriaCount + 1>;  // [1]..[21]

// The DESCRIPTION, MODEL# and ID MARK of an entry as they were when it was
// loaded: the keys the index holds for it until it is saved again.
struct OldIndexKeys {
  std::string description;
  std::string model;
  std::string id_mark;
};

// The edit number prompt keeps the typed text after each accepted key, so
// that Backspace can step back through it: history[0] is the empty text.
inline constexpr int kTypedNumberKeys = 22;
using TypedNumberHistory = std::array<std::string, kTypedNumberKeys + 1>;

// Where the results of a search or listing go.
enum OutputMode : int {
  kMonitor = 1,
  kContinuous = 2,
  kSingle = 3,
  kDisk = 4,
  kLineCp = 5,
  kLineDsk = 6,
};

struct KardoState {
  // Display.
  bool single_page = false;
  bool first_start = false;

  // The current catalog.
  std::string data_file_name;
  std::string short_name;
  std::string da2_name, da3_name, inv_name;
  bool index_in_use = false;
  bool index_configured = false;
  bool index_file_missing = false;  // the last opening of the indexes found a file missing
  std::int16_t level = 0;
  std::string level_name;
  double entry_count = 0;
  double current_entry = 1;
  double last_saved_entry = 1;
  Labels labels{};

  // Main menu.
  int menu_item = 1;
  int ScreenMode = 0;

  // Screen state reset by every menu redisplay.
  bool index_search_in_progress = false;
  int current_page = 1;                      // page of the entry screen
  std::array<bool, 4> page_drawn{};          // [1]..[3]: the entry-screen pages drawn
  std::int16_t index_result = 0;             // the shared index result code
  double running_total = 0;                  // running value total of shown entries
  int correction_count = 0;                  // name corrections of the error handler
  int start_over_code = 0;                   // the code of the last start over, 0 once the menu shows
  double search_start_entry = 1;

  // The entry screen.
  CellGridArray CellGrid{};
  RowTextArray RowText{};
  std::string title;                         // the screen title on row 1
  int cursor_row = 4;                        // the logical cursor of the field editor
  int cursor_column = 14;
  // The records of the entry read or written last; a record is written
  // from its buffer, so the reserved bytes travel with it.
  std::string main_buffer = std::string(main_record::kLength, '\0');
  std::string second_buffer = std::string(second_record::kLength, '\0');
  std::string third_buffer = std::string(third_record::kLength, '\0');
  OldIndexKeys old_index_keys;
  double entry_to_copy = 0;                  // the number F3 offers next; 0: none yet

  // The edit number prompt.
  std::string typed_number;
  TypedNumberHistory typed_history{};
  int typed_keys = 0;                        // keys accepted so far

  // The search.
  SearchCriteriaArray SearchCriteria{};
  int output_mode = kMonitor;
  int page_line_count = 0;
  double search_position = 1;                // the entry a search or listing is at
  bool criterion_seen = false;               // an active criterion was tested on the entry
  int index_direction = 0;                   // 0 look up, 1 next, -1 previous
  int sorted_index = 1;                      // the index the sorted listing walks
  double range_start = 0;                    // the numbers of the range listing
  double range_end = 0;
  bool print_job_open = false;               // a printed report is under way
  // The report file of the last disk report: open until the next one, or
  // until the program ends or hands over.
  std::unique_ptr<console::TextFile> report_file;
  // Entries saved while the sorted listing showed them, with the index keys
  // they had before: brought up to date when the listing is over.
  std::map<double, OldIndexKeys> listed_entries_saved;

  // Set once the program is ending: from then on any failure ends it silently.
  bool ending = false;
};

}  // namespace kardo
