/*
 * Writes a catalog as CSV text: one header row, then a row for each entry that is saved, or
 * deleted when those are asked for. The columns are worked out once from the catalog's level and
 * labels, and both the header and the rows follow that list, so their order must stay in step.
 * Writing to the stream is not checked here; the caller looks at its state.
 */
#include "utility/csv_export.h"

#include <cstdio>

#include "console/numbers.h"
#include "kardo/storage/catalog_records.h"
#include "kardo/storage/record_fields.h"
#include "utility/catalog_scan.h"
#include "utility/cp437_text.h"
#include "utility/csv_writer.h"
#include "utility/exchange_columns.h"

namespace utility {
namespace {

std::string StoredText(std::string_view record, const kardo::FieldPlace& place) {
  // Width and offset count stored CP437 bytes, so the field is cut and trimmed before conversion,
  // which can turn one byte into several.
  return Cp437ToUtf8(kardo::TrimRight(record.substr(place.offset, place.width)));
}

}  // namespace

std::string ValueAmountText(std::string_view value_field) {
  const double value = console::NumericValue(kardo::TrimRight(value_field)) + 0.0;
  char text[64];
  // A negative zero compares equal to 0 and is replaced, so it prints as "0.00"; 12.5 prints as
  // "12.50".
  std::snprintf(text, sizeof text, "%.2f", value == 0 ? 0.0 : value);
  return text;
}

CsvExportCount ExportCsv(console::FileSystem& files, const VerbCatalog& catalog, bool with_deleted,
                         std::ostream& out) {
  const std::vector<FieldColumn> columns = FieldColumns(catalog.level, catalog.labels);
  out << CsvRow(HeaderRow(columns));
  CsvExportCount count;
  CatalogScan scan(files, catalog.names, catalog.level);
  std::string row;
  while (scan.Next()) {
    const std::int16_t status = console::GetInt16(scan.main(), kardo::main_record::kStatus);
    const bool deleted = status == kardo::kStatusDeleted;
    // An entry whose status is neither saved nor deleted is left out even with with_deleted.
    if (status != kardo::kStatusSaved && !(deleted && with_deleted)) continue;
    row = std::to_string(scan.entry());
    row += deleted ? ",deleted" : ",saved";
    for (const FieldColumn& column : columns) {
      row.push_back(',');
      AppendCsvField(row, StoredText(scan.record(column.slot->record), column.slot->place));
    }
    row.push_back(',');
    const auto& value = kardo::main_record::kValue;
    row += ValueAmountText(scan.main().substr(value.offset, value.width));
    row += "\r\n";
    out << row;
    ++(deleted ? count.deleted : count.saved);
  }
  return count;
}

}  // namespace utility
