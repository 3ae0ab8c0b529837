/*
 * Writes a catalog as one DBF table, a record per entry in number order. Layout builds two
 * parallel lists, the table's fields and their sources; ExportDbf fills field i from source i, so
 * both lists must grow together. CatalogDbfFields runs the same Layout, so the fields it reports
 * are those the export writes. The header goes out first and already holds the record count, so
 * the pass must cover the same range, 1 to last_entry.
 */
#include "exchange/dbf_export.h"

#include <algorithm>
#include <cctype>

#include "console/concat.h"
#include "console/numbers.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "catalog/catalog_reader.h"
#include "exchange/exchange_columns.h"
#include "catalog/maintenance/index_files.h"

namespace exchange {
namespace {

// A DBF header gives a field name 11 bytes, the last one a zero.
constexpr std::size_t kNameLength = 10;
// The width includes the point and any sign: 12 with 2 decimals leaves nine places before the
// point, so 999999999.99 is the largest amount.
constexpr std::uint8_t kAmountLength = 12;
constexpr std::uint8_t kAmountDecimals = 2;

// Where a field of the table comes from: a record field of the entry, or
// (slot nullptr) the numeric value of VALUE.
struct DbfSource {
  // Not owned; the slot must outlive the source lists.
  const catalog::FieldSlot* slot;
};

// Tells which slots Layout has already placed at the front. A new index target needs its offset
// here too, or its field would appear twice. The record is compared as well because offsets repeat
// from one record to another.
bool IsKeyOrValue(const catalog::FieldSlot& slot) {
  const auto offset = slot.place.offset;
  namespace m = catalog::main_record;
  return slot.record == catalog::EntryRecord::kMain &&
         (offset == m::kDescription.offset || offset == m::kModel.offset || offset == m::kIdMark.offset ||
          offset == m::kValue.offset);
}

const catalog::FieldSlot& MainSlot(std::size_t offset) { return FieldSlotOf(catalog::EntryRecord::kMain, offset); }

// The table's fields and where each comes from, side by side.
void Layout(const catalog::VerbCatalog& catalog, std::vector<DbfField>& fields, std::vector<DbfSource>& sources) {
  const auto targets = catalog::IndexTargetsOf(catalog.names.data_file_name);
  for (const catalog::IndexTarget& target : targets) {
    const catalog::FieldSlot& slot = MainSlot(target.field.offset);
    // A field's length is a single byte, so a slot may be at most 255 wide.
    fields.push_back({target.expression, 'C', static_cast<std::uint8_t>(slot.place.width), 0});
    sources.push_back({&slot});
  }
  const catalog::FieldSlot& value = MainSlot(catalog::main_record::kValue.offset);
  fields.push_back({"VALUE", 'C', static_cast<std::uint8_t>(value.place.width), 0});
  sources.push_back({&value});
  fields.push_back({"VALUE_AMT", 'N', kAmountLength, kAmountDecimals});
  sources.push_back({nullptr});

  // Starts with the fixed names, so a caption "Value" becomes VALUE_2 rather than a second VALUE.
  std::vector<std::string> taken;
  for (const DbfField& field : fields) taken.push_back(field.name);
  for (const catalog::FieldSlot& slot : catalog::AllFields()) {
    if (!LevelKeeps(catalog.level, slot) || IsKeyOrValue(slot)) continue;
    const std::string name = DbfFieldName(catalog::TrimRight(catalog::CaptionOf(slot, catalog.labels)), taken);
    taken.push_back(name);
    fields.push_back({name, 'C', static_cast<std::uint8_t>(slot.place.width), 0});
    sources.push_back({&slot});
  }
}

bool IsTaken(const std::string& name, const std::vector<std::string>& taken) {
  return std::find(taken.begin(), taken.end(), name) != taken.end();
}

}  // namespace

// "Serial number" becomes SERIAL_NUMBER, cut to SERIAL_NUM; if that is taken, the base is
// shortened to make room for the suffix, giving SERIAL_N_2.
std::string DbfFieldName(const std::string& caption, const std::vector<std::string>& taken) {
  std::string base;
  for (unsigned char c : caption) {
    if (std::isalnum(c) && c < 128) {
      base.push_back(static_cast<char>(std::toupper(c)));
    } else if (!base.empty() && base.back() != '_') {
      base.push_back('_');
    }
  }
  while (!base.empty() && base.back() == '_') base.pop_back();
  // The prefix goes on before the cut, so the length limit still holds: "2nd owner" gives
  // F2ND_OWNER.
  if (base.empty() || !std::isalpha(static_cast<unsigned char>(base[0]))) base = "F" + base;
  base.resize(std::min(base.size(), kNameLength));
  std::string name = base;
  for (int n = 2; IsTaken(name, taken); ++n) {
    const std::string suffix = console::Concat({"_", std::to_string(n)});
    name = base.substr(0, std::min(base.size(), kNameLength - suffix.size())) + suffix;
  }
  return name;
}

std::vector<DbfField> CatalogDbfFields(const catalog::VerbCatalog& catalog) {
  std::vector<DbfField> fields;
  std::vector<DbfSource> sources;
  Layout(catalog, fields, sources);
  return fields;
}

DbfExportCount ExportDbf(console::FileSystem& files, const catalog::VerbCatalog& catalog,
                         const console::DateTime& today, std::ostream& out) {
  std::vector<DbfField> fields;
  std::vector<DbfSource> sources;
  Layout(catalog, fields, sources);
  const DbfTable table(std::move(fields));
  catalog::CatalogReader reader(files, catalog.names, catalog.level);
  const std::uint32_t last_entry = reader.MainRecordCount();
  catalog::EntryPass scan(reader, catalog::EntryNumber{1}, catalog::EntryNumber{last_entry});
  out << table.Header(last_entry, today);

  DbfExportCount count;
  const auto& value = catalog::main_record::kValue;
  while (scan.Next()) {
    const bool saved = console::GetInt16(scan.main(), catalog::main_record::kStatus) == catalog::kStatusSaved;
    // An entry that is not saved still gets a record, marked deleted, which keeps the header's
    // count true and record n equal to entry n.
    std::string record = table.BlankRecord(!saved);
    // Runs over sources because fields was moved into the table.
    for (std::size_t i = 0; i < sources.size(); ++i) {
      const catalog::FieldSlot* slot = sources[i].slot;
      if (slot == nullptr) {
        table.PutNumber(record, i, console::NumericValue(catalog::TrimRight(scan.main().substr(value.offset, value.width))));
      } else {
        table.PutText(record, i, scan.record(slot->record).substr(slot->place.offset, slot->place.width));
      }
    }
    out << record;
    ++count.records;
    if (!saved) ++count.marked_deleted;
  }
  out << kDbfEndOfFile;
  return count;
}

}  // namespace exchange
