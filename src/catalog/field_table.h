// The field table of the entry screen: every field of the three pages, where
// it stands, its grid row in the CellGrid and the record field it comes from
// and goes to.
#pragma once

#include <span>
#include <string>

#include "catalog/header_file.h"
#include "catalog/catalog_records.h"
#include "catalog/level.h"

namespace catalog {

struct FieldSlot {
  int page;
  int screen_row;
  int grid_row;
  const char* caption;    // the fixed caption, or nullptr for a user label
  int label;              // the label number when `caption` is nullptr
  int left_arrow_column;
  int first_column;
  int width;             // as wide as its record field (`place`)
  EntryRecord record;
  FieldPlace place;
  bool typed;             // false for UPDATED: shown, never typed into
  bool dollar;            // VALUE: a "$" between the arrow mark and the field

  int last_column() const { return first_column + width - 1; }
  int right_arrow_column() const { return first_column + width; }
};

inline constexpr int kPageCount = 3;

// All fields of the screen, page by page.
std::span<const FieldSlot> AllFields();
// The fields of page 1, 2 or 3 in screen order.
std::span<const FieldSlot> FieldsOfPage(int page);
// The field on `screen_row` of `page`.
const FieldSlot& FieldAt(int page, int screen_row);
// The field that a page starts on (DrawPage puts the logical cursor there).
const FieldSlot& FirstFieldOf(int page);

// Whether a field's record belongs to the files of `level`.
constexpr bool LevelKeeps(Level level, const FieldSlot& slot) { return LevelHasRecord(level, slot.record); }

// The caption as printed from column 1: the fixed text, or the label
// padded to its place, so that it always ends right before the arrow mark.
std::string CaptionOf(const FieldSlot& slot, const Labels& labels);

}  // namespace catalog
