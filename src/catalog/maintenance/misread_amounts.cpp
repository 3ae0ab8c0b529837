/*
 * Makes one pass over the catalog's entries and tests the amount fields of the saved ones as raw
 * text, before any conversion to a number. Each field that fails becomes a finished text line
 * carrying the value the number reader makes of it, so an entry can give two lines, VALUE first.
 */
#include "catalog/maintenance/misread_amounts.h"

#include <cstdio>

#include "console/numbers.h"
#include "catalog/catalog.h"
#include "catalog/catalog_reader.h"
#include "catalog/catalog_records.h"
#include "catalog/record_fields.h"
#include "console/cp437_text.h"

namespace catalog {
namespace {

std::string Line(EntryNumber entry, std::string_view description, const char* field, std::string_view typed) {
  char read[64];
  std::snprintf(read, sizeof read, "%.2f", console::NumericValue(typed));
  return "entry " + entry.ToString() + " (" + console::Cp437ToUtf8(catalog::TrimRight(description)) +
         "): " + field + " \"" + console::Cp437ToUtf8(catalog::TrimRight(typed)) +
         "\" does not read whole as a number; it counts as " + read;
}

}  // namespace

std::vector<std::string> MisreadAmountLines(console::FileSystem& files, const VerbCatalog& catalog) {
  namespace m = catalog::main_record;
  namespace t = catalog::third_record;
  std::vector<std::string> lines;
  CatalogReader reader(files, catalog.names, catalog.level);
  // The smaller of the two counts ends the pass: with 120 main records and an entry count of 100,
  // entries 1 to 100 are looked at.
  EntryPass scan(reader, EntryNumber{1},
                 EntryNumber{std::min(reader.MainRecordCount(), catalog.facts.entry_count.value())});
  while (scan.Next()) {
    const std::string_view main = scan.main();
    if (console::GetInt16(main, m::kStatus) != catalog::kStatusSaved) continue;
    const std::string_view description = main.substr(m::kDescription.offset, m::kDescription.width);
    const std::string_view value = main.substr(m::kValue.offset, m::kValue.width);
    if (!console::ReadsWhole(value)) lines.push_back(Line(scan.entry(), description, "VALUE", value));
    // This must come before scan.third(): a catalog whose level has no third file has no ORIGINAL
    // COST to test.
    if (!catalog::HasThirdFile(catalog.level)) continue;
    const std::string_view cost = scan.third().substr(t::kOriginalCost.offset, t::kOriginalCost.width);
    if (!console::ReadsWhole(cost)) lines.push_back(Line(scan.entry(), description, "ORIGINAL COST", cost));
  }
  return lines;
}

}  // namespace catalog
