/*
 * Decides from a table's header row what an import does with each column. MapColumns strips the
 * export's mark from each heading and hands it to MapColumn, which tries the fixed columns,
 * Homebox's names, the catalog's own captions and then the default captions; the first match wins.
 * The resulting ImportColumn carries the use and, where a field is concerned, its slot. CellText
 * later relies on the homebox flag set here to read the cells under that heading.
 */
#include "exchange/import_columns.h"

#include <algorithm>
#include <cctype>

#include "catalog/catalog.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "catalog/maintenance/captions.h"
#include "exchange/csv_writer.h"
#include "exchange/exchange_columns.h"

namespace exchange {
namespace {

namespace m = catalog::main_record;
namespace s2 = catalog::second_record;
namespace s3 = catalog::third_record;
using R = catalog::EntryRecord;

// One Homebox heading with the use of its cells; record and offset together lead MapColumn to the
// field's slot through FieldSlotOf.
struct HomeboxColumn {
  const char* heading;
  ColumnUse use;
  R record;
  std::size_t offset;
};

// Homebox's export columns and where they go; HB.notes, HB.purchase_price
// and HB.archived have rules of their own.
constexpr HomeboxColumn kHomebox[] = {
    {"HB.name", ColumnUse::kText, R::kMain, m::kDescription.offset},
    {"HB.model_number", ColumnUse::kText, R::kMain, m::kModel.offset},
    {"HB.asset_id", ColumnUse::kText, R::kMain, m::kIdMark.offset},
    {"HB.serial_number", ColumnUse::kText, R::kMain, m::kSerial.offset},
    {"HB.description", ColumnUse::kText, R::kMain, m::kLabel1Field.offset},
    {"HB.purchase_price", ColumnUse::kPrice, R::kMain, m::kValue.offset},
    {"HB.location", ColumnUse::kText, R::kSecond, s2::kLabel3Field.offset},
    {"HB.manufacturer", ColumnUse::kText, R::kSecond, s2::kLabel4Field.offset},
    {"HB.labels", ColumnUse::kText, R::kSecond, s2::kLabel5Field.offset},
    {"HB.purchase_time", ColumnUse::kDate, R::kSecond, s2::kLabel6Field.offset},
    {"HB.notes", ColumnUse::kNotes, R::kSecond, s2::kLabel8Field.offset},
    {"HB.purchase_from", ColumnUse::kText, R::kThird, s3::kPurchasedFrom.offset},
    {"HB.archived", ColumnUse::kArchived, R::kMain, m::kStatus},
};

// Makes headings comparable whatever their case or outer blanks, so " Model no " and "MODEL NO"
// match. The cast to unsigned char is needed because toupper is undefined for negative values,
// which bytes above 127 can be.
std::string Folded(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The offset alone does not identify a field, as each record counts its own from the start; the
// record must match too.
bool IsAmountField(const catalog::FieldSlot& slot) {
  return (slot.record == R::kMain && slot.place.offset == m::kValue.offset) ||
         (slot.record == R::kThird && slot.place.offset == s3::kOriginalCost.offset);
}

// A field of the catalog by its heading under `labels`.
const catalog::FieldSlot* FieldByCaption(const std::string& folded, const catalog::Labels& labels) {
  // Searches the fields of the complete level, so that a field the catalog does not keep is still
  // recognized and reported as outside its level, not as unknown.
  for (const FieldColumn& column : FieldColumns(catalog::Level::kComplete, labels)) {
    if (Folded(column.caption) == folded) return column.slot;
  }
  return nullptr;
}

ImportColumn CaptionColumn(const std::string& heading, const catalog::FieldSlot& slot, catalog::Level level) {
  // The level is tested first, so a field that is both outside the level and not typed counts as
  // outside.
  if (!LevelKeeps(level, slot)) return {heading, ColumnUse::kOutsideLevel, &slot};
  if (!slot.typed) return {heading, ColumnUse::kNotRead, &slot};  // UPDATED: every save stamps it
  return {heading, IsAmountField(slot) ? ColumnUse::kTypedAmount : ColumnUse::kText, &slot};
}

// Turns one heading, already without its mark, into its column. The order matters: a catalog's own
// caption is preferred to a default one, so a caption moved to another field follows the catalog's
// present meaning.
ImportColumn MapColumn(const std::string& heading, catalog::Level level, const catalog::Labels& labels) {
  const std::string folded = Folded(heading);
  // Attachments are files, not fields: an import leaves them to `attach`.
  if (folded == kEntryColumn || folded == kValueAmountColumn || folded == kAttachmentsColumn)
    return {heading, ColumnUse::kNotRead};
  if (folded == kStatusColumn) return {heading, ColumnUse::kStatus};
  for (const HomeboxColumn& hb : kHomebox) {
    // Homebox headings are compared as written, not folded: "hb.name" does not match here and goes
    // on to the captions.
    if (heading != hb.heading) continue;
    // This use carries no slot, so the record and offset of its row are not looked up and the
    // level plays no part.
    if (hb.use == ColumnUse::kArchived) return {heading, ColumnUse::kArchived, nullptr, true};
    const catalog::FieldSlot& slot = FieldSlotOf(hb.record, hb.offset);
    if (!LevelKeeps(level, slot)) return {heading, ColumnUse::kOutsideLevel, &slot, true};
    return {heading, hb.use, &slot, true};
  }
  if (const catalog::FieldSlot* slot = FieldByCaption(folded, labels)) return CaptionColumn(heading, *slot, level);
  if (const catalog::FieldSlot* slot = FieldByCaption(folded, catalog::DefaultCaptions())) {
    return CaptionColumn(heading, *slot, level);
  }
  return {heading, ColumnUse::kUnknown};
}

}  // namespace

std::vector<ImportColumn> MapColumns(const std::vector<std::string>& header, catalog::Level level, const catalog::Labels& labels) {
  std::vector<ImportColumn> columns;
  for (const std::string& heading : header) columns.push_back(MapColumn(UnmarkedCsvText(heading), level, labels));
  return columns;
}

std::string CellText(const ImportColumn& column, const std::string& cell) {
  return column.homebox ? cell : UnmarkedCsvText(cell);
}

// False for an empty header too. STATUS or HB.archived alone is enough to make it true, though
// neither fills a field's text.
bool AnyColumnRead(const std::vector<ImportColumn>& columns) {
  return std::any_of(columns.begin(), columns.end(), [](const ImportColumn& c) {
    return c.use != ColumnUse::kNotRead && c.use != ColumnUse::kUnknown && c.use != ColumnUse::kOutsideLevel;
  });
}

// Unlike the headings of FieldColumns, this caption gets no occurrence number, so two fields with
// the same caption have the same name here.
std::string FieldName(const catalog::FieldSlot& slot, const catalog::Labels& labels) {
  return catalog::TrimRight(catalog::CaptionOf(slot, labels));
}

}  // namespace exchange
