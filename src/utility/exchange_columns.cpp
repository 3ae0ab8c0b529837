/*
 * Decides which fields an exchanged table has and what its columns are called. FieldColumns()
 * walks AllFields() in order, drops the slots whose record the level does not keep, and gives the
 * rest distinct headings. HeaderRow() puts the entry and status columns before them and the value
 * amount after them, the order in which ExportCsv() fills its rows.
 */
#include "utility/exchange_columns.h"

#include <algorithm>

#include "kardo/storage/catalog.h"
#include "kardo/storage/record_fields.h"

namespace utility {
namespace {

// A heading that repeats an earlier one gets the number of its occurrence.
std::string Distinct(const std::string& caption, const std::vector<std::string>& earlier) {
  std::string heading = caption;
  // With "NOTE" and "NOTE (2)" already taken, a third "NOTE" fails at n = 2 and becomes "NOTE
  // (3)".
  for (int n = 2; std::find(earlier.begin(), earlier.end(), heading) != earlier.end(); ++n) {
    heading = caption + " (" + std::to_string(n) + ")";
  }
  return heading;
}

}  // namespace

const kardo::FieldSlot& FieldSlotOf(kardo::EntryRecord record, std::size_t offset) {
  for (const kardo::FieldSlot& slot : kardo::AllFields()) {
    if (slot.record == record && slot.place.offset == offset) return slot;
  }
  return kardo::AllFields().front();
}

bool LevelKeeps(int level, const kardo::FieldSlot& slot) {
  switch (slot.record) {
    case kardo::EntryRecord::kMain: return true;
    case kardo::EntryRecord::kSecond: return kardo::HasSecondFile(level);
    case kardo::EntryRecord::kThird: return kardo::HasThirdFile(level);
  }
  return false;
}

std::vector<FieldColumn> FieldColumns(int level, const kardo::Labels& labels) {
  // The two fixed headings count as taken from the start, so a user's label that matches one of
  // them gets a number.
  std::vector<std::string> headings = {kEntryColumn, kStatusColumn};
  std::vector<FieldColumn> columns;
  for (const kardo::FieldSlot& slot : kardo::AllFields()) {
    if (!LevelKeeps(level, slot)) continue;
    std::string caption = kardo::TrimRight(kardo::CaptionOf(slot, labels));
    caption = Distinct(caption, headings);
    headings.push_back(caption);
    // The column points at the slot instead of copying it, so it relies on the storage behind
    // AllFields() outliving it.
    columns.push_back({&slot, caption});
  }
  return columns;
}

std::vector<std::string> HeaderRow(const std::vector<FieldColumn>& fields) {
  std::vector<std::string> row = {kEntryColumn, kStatusColumn};
  for (const FieldColumn& column : fields) row.push_back(column.caption);
  row.push_back(Distinct(kValueAmountColumn, row));
  return row;
}

}  // namespace utility
