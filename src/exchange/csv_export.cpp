/*
 * Writes the header and then one row for each entry that passes the status test, in a single pass
 * over the catalog. One column list, built first, gives both the captions and the field cells. The
 * attachment names are collected before the pass, so that each row needs only a lookup. A row is
 * put together in one string and then written whole.
 */
#include "exchange/csv_export.h"

#include <cstdio>
#include <map>

#include "attachments/attachment_store.h"
#include "console/numbers.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "catalog/catalog_reader.h"
#include "console/cp437_text.h"
#include "exchange/csv_writer.h"
#include "exchange/exchange_columns.h"

namespace exchange {
namespace {

std::string StoredText(std::string_view record, const catalog::FieldPlace& place) {
  return console::Cp437ToUtf8(catalog::TrimRight(record.substr(place.offset, place.width)));
}

// The names of each entry's attachments, as the ATTACHMENTS column holds them.
std::map<std::uint32_t, std::string> AttachmentNames(console::FileSystem& files, const catalog::VerbCatalog& catalog) {
  attachments::PosixStoreDisk disk;
  attachments::AttachmentStore store(attachments::AttachmentRoot(files.PathOf(catalog.names.data_file_name)), disk);
  std::map<std::uint32_t, std::string> names;
  for (const auto& [entry, list] : store.ListAll()) {
    std::string& text = names[entry];
    // The separator goes before each name but the first.
    for (const attachments::Attachment& a : list) text += (text.empty() ? "" : kAttachmentSeparator) + a.name;
  }
  return names;
}

}  // namespace

std::string ValueAmountText(std::string_view value_field) {
  // Adding 0.0 turns a negative zero into a plain one, so that an amount of zero is written as
  // 0.00 and not as -0.00.
  const double value = console::NumericValue(catalog::TrimRight(value_field)) + 0.0;
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", value == 0 ? 0.0 : value);
  return text;
}

CsvExportCount ExportCsv(console::FileSystem& files, const catalog::VerbCatalog& catalog, bool with_deleted,
                         FormulaText formulas, std::ostream& out) {
  const std::vector<FieldColumn> columns = FieldColumns(catalog.level, catalog.labels);
  const std::vector<std::string> headings = HeaderRow(columns);
  std::string header;
  for (std::size_t i = 0; i < headings.size(); ++i) {
    if (i > 0) header.push_back(',');
    AppendCsvText(header, headings[i], formulas);  // a caption is the user's text too
  }
  out << header << "\r\n";
  CsvExportCount count;
  const std::map<std::uint32_t, std::string> attached = AttachmentNames(files, catalog);
  catalog::CatalogReader reader(files, catalog.names, catalog.level);
  catalog::EntryPass scan(reader, catalog::EntryNumber{1}, catalog::EntryNumber{reader.MainRecordCount()});
  std::string row;
  while (scan.Next()) {
    const std::int16_t status = console::GetInt16(scan.main(), catalog::main_record::kStatus);
    const bool deleted = status == catalog::kStatusDeleted;
    // A deleted entry needs `with_deleted`; a record with a status other than saved or deleted is
    // passed over whatever the caller asks.
    if (status != catalog::kStatusSaved && !(deleted && with_deleted)) continue;
    row = scan.entry().ToString();
    row += deleted ? ",deleted" : ",saved";
    for (const FieldColumn& column : columns) {
      row.push_back(',');
      // The slot tells which of the entry's records holds the field, and its place tells where in
      // that record.
      AppendCsvText(row, StoredText(scan.record(column.slot->record), column.slot->place), formulas);
    }
    row.push_back(',');
    const auto& value = catalog::main_record::kValue;
    // The amount is made here and is not the user's text, so it goes in without AppendCsvText.
    row += ValueAmountText(scan.main().substr(value.offset, value.width));
    row.push_back(',');
    // The comma is already written, so an entry without attachments ends in an empty cell and
    // keeps the row's number of columns.
    if (auto names = attached.find(scan.entry().value()); names != attached.end()) {
      AppendCsvText(row, names->second, formulas);
    }
    row += "\r\n";
    out << row;
    ++(deleted ? count.deleted : count.saved);
  }
  return count;
}

}  // namespace exchange
