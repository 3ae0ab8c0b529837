/*
 * Lays out the entry screen as one constant table, ordered by page and then by screen row.
 * kPageStart cuts it into pages, and FieldsOfPage, FieldAt and FirstFieldOf all work on those
 * cuts, so a field added or moved between pages must change kPageStart too. The spans and
 * references handed out point into the table itself and stay valid while the program runs.
 */
#include "catalog/field_table.h"

#include <array>

#include "catalog/catalog.h"

namespace catalog {
namespace {

namespace mr = main_record;
namespace sr = second_record;
namespace tr = third_record;
using R = EntryRecord;

// A field is as wide on the screen as in its record.
constexpr FieldSlot Field(int page, int screen_row, int grid_row, const char* caption, int label, int left_arrow_column,
                          int first_column, EntryRecord record, FieldPlace place, bool typed, bool dollar) {
  // The width comes from the record field, so screen and file cannot differ: DESCRIPTION, 40 wide
  // from column 14, ends at column 53 with its right arrow at 54. Grid rows are given apart from
  // screen rows because pages 2 and 3 overlap on the screen: page 2 is shifted by -7 to rows 1 to
  // 17, page 3 by +9 to rows 19 to 29.
  return {page,   screen_row, grid_row, caption, label, left_arrow_column, first_column, static_cast<int>(place.width),
          record, place,      typed,    dollar};
}

// page, row, grid row, caption, label, left arrow, first column, record,
// record field, typed, dollar
constexpr std::array<FieldSlot, 21> kFields = {{
    Field(1, 4, 4, "DESCRIPTION ", 0, 13, 14, R::kMain, mr::kDescription, true, false),
    Field(1, 6, 6, "MODEL# ", 0, 8, 9, R::kMain, mr::kModel, true, false),
    Field(1, 8, 8, "ID MARK ", 0, 9, 10, R::kMain, mr::kIdMark, true, false),
    Field(1, 10, 10, "SERIAL NUM. ", 0, 13, 14, R::kMain, mr::kSerial, true, false),
    Field(1, 12, 12, nullptr, 1, 6, 7, R::kMain, mr::kLabel1Field, true, false),
    Field(1, 14, 14, "VALUE ", 0, 7, 9, R::kMain, mr::kValue, true, true),

    Field(2, 8, 1, nullptr, 2, 10, 11, R::kSecond, sr::kLabel2Field, true, false),
    Field(2, 10, 3, nullptr, 3, 10, 11, R::kSecond, sr::kLabel3Field, true, false),
    Field(2, 12, 5, nullptr, 4, 7, 8, R::kSecond, sr::kLabel4Field, true, false),
    Field(2, 14, 7, nullptr, 5, 6, 7, R::kSecond, sr::kLabel5Field, true, false),
    Field(2, 16, 9, nullptr, 6, 15, 16, R::kSecond, sr::kLabel6Field, true, false),
    Field(2, 18, 11, "UPDATED ", 0, 9, 10, R::kSecond, sr::kUpdated, false, false),
    Field(2, 20, 13, nullptr, 8, 10, 11, R::kSecond, sr::kLabel8Field, true, false),
    Field(2, 22, 15, nullptr, 9, 10, 11, R::kSecond, sr::kLabel9Field, true, false),
    Field(2, 24, 17, nullptr, 10, 10, 11, R::kSecond, sr::kLabel10Field, true, false),

    Field(3, 10, 19, "PUR. FROM ", 0, 11, 12, R::kThird, tr::kPurchasedFrom, true, false),
    Field(3, 12, 21, "ADDRESS ", 0, 9, 10, R::kThird, tr::kAddress, true, false),
    Field(3, 14, 23, "CITY/STATE ", 0, 12, 13, R::kThird, tr::kCityState, true, false),
    Field(3, 16, 25, "ORIGINAL COST $ ", 0, 17, 18, R::kThird, tr::kOriginalCost, true, false),
    Field(3, 18, 27, "NOTE ", 0, 6, 7, R::kThird, tr::kNote, true, false),
    Field(3, 20, 29, nullptr, 11, 10, 11, R::kThird, tr::kLabel11Field, true, false),
}};

// Where the fields of page 1, 2 and 3 start in the table, and where the
// last page's end.
constexpr std::array<std::size_t, kPageCount + 1> kPageStart = {0, 6, 15, kFields.size()};

}  // namespace

std::span<const FieldSlot> AllFields() { return kFields; }

std::span<const FieldSlot> FieldsOfPage(int page) {
  const auto p = static_cast<std::size_t>(page - 1);
  // Page 2 starts at 6 and takes 15 - 6 = 9 fields; page 3 starts at 15 and takes 21 - 15 = 6. The
  // page must be 1 to 3, as nothing here checks it.
  return std::span<const FieldSlot>(kFields).subspan(kPageStart[p], kPageStart[p + 1] - kPageStart[p]);
}

const FieldSlot& FieldAt(int page, int screen_row) {
  for (const FieldSlot& slot : FieldsOfPage(page))
    if (slot.screen_row == screen_row) return slot;
  // A row without a field gives the page's first one: row 5 of page 1 gives DESCRIPTION on row 4.
  return FirstFieldOf(page);
}

const FieldSlot& FirstFieldOf(int page) { return FieldsOfPage(page).front(); }

std::string CaptionOf(const FieldSlot& slot, const Labels& labels) {
  // The label number counts only without a fixed caption; fields that have one carry 0 there.
  std::string caption = slot.caption ? slot.caption : labels[slot.label];
  // Pads or cuts to the column before the arrow: label 1, with its arrow in column 6, gets 5
  // characters, so "NOTE" gains one blank and a longer label loses its end.
  caption.resize(static_cast<std::size_t>(slot.left_arrow_column - 1), ' ');
  return caption;
}

}  // namespace catalog
