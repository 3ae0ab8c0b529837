/*
 * Builds the column headings of an exchanged table and ties them to the catalog's fields.
 * FieldColumns walks the field table in its order, drops what the level does not keep and makes
 * each caption unique; HeaderRow puts the fixed columns around the result. Import matches headings
 * against the same FieldColumns, so a change to the captions here changes what an import
 * recognizes.
 */
#include "exchange/exchange_columns.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/record_fields.h"

namespace exchange {
namespace {

// A heading that repeats an earlier one gets the number of its occurrence.
std::string Distinct(const std::string& caption, const std::vector<std::string>& earlier) {
  // The number goes up until the heading is free: with NOTE and NOTE (2) taken, a third NOTE
  // becomes NOTE (3).
  std::string heading = caption;
  for (int n = 2; std::find(earlier.begin(), earlier.end(), heading) != earlier.end(); ++n) {
    heading = caption + " (" + std::to_string(n) + ")";
  }
  return heading;
}

}  // namespace

const catalog::FieldSlot& FieldSlotOf(catalog::EntryRecord record, std::size_t offset) {
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    if (slot.record == record && slot.place.offset == offset) return slot;
  }
  // An offset that matches no field yields the table's first field, so callers must pass the exact
  // start of a field.
  return catalog::AllFields().front();
}

std::vector<FieldColumn> FieldColumns(catalog::Level level, const catalog::Labels& labels) {
  // Seeded with the fixed headings, so a field captioned STATUS becomes STATUS (2) and cannot be
  // mistaken for the real one.
  std::vector<std::string> headings = {kEntryColumn, kStatusColumn};
  std::vector<FieldColumn> columns;
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    if (!LevelKeeps(level, slot)) continue;
    std::string caption = catalog::TrimRight(catalog::CaptionOf(slot, labels));
    caption = Distinct(caption, headings);
    headings.push_back(caption);
    columns.push_back({&slot, caption});
  }
  return columns;
}

std::vector<std::string> HeaderRow(const std::vector<FieldColumn>& fields) {
  std::vector<std::string> row = {kEntryColumn, kStatusColumn};
  for (const FieldColumn& column : fields) row.push_back(column.caption);
  // Checked against the row built so far, so here the fixed column takes the number if a field
  // already bears its name.
  row.push_back(Distinct(kValueAmountColumn, row));
  row.push_back(Distinct(kAttachmentsColumn, row));
  return row;
}

}  // namespace exchange
