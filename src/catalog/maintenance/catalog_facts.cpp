/*
 * Gathers the state of a catalog into one CatalogFacts value, from which the other functions work
 * without touching the disk again. The reading order matters: the main file's record count and the
 * header's claimed count must both be in place before the entries saved past the count can be
 * worked out. A caller asks for the refusal first and relies on the number of entries to index
 * only when that list is empty.
 */
#include "catalog/maintenance/catalog_facts.h"

#include <algorithm>

#include "catalog/catalog.h"
#include "catalog/catalog_reader.h"
#include "catalog/catalog_records.h"
#include "catalog/header_file.h"
#include "console/numbers.h"
#include "catalog/record_fields.h"

namespace catalog {
namespace {

// The records after the count that are in use, as the new-entry screen's
// scan for a free entry finds them.
std::uint32_t CountUncounted(CatalogReader& main, const CatalogFacts& facts) {
  const EntryNumber count = facts.entry_count;
  // A count at or past the last record leaves nothing to scan, and the unsigned subtraction below
  // would wrap around if the count were the larger.
  if (count.value() >= facts.main_records) return 0;
  // A part of a record past the last whole one is no saved entry.
  return std::min(FirstFreeEntry(main, count.Next()).Previous().value(), facts.main_records) - count.value();
}

}  // namespace

CatalogFacts ReadCatalogFacts(console::FileSystem& files, const catalog::CatalogNames& names) {
  CatalogFacts facts;
  CatalogReader main(files, names, Level::kInsurance);
  facts.main_exists = main.has_main();
  facts.main_records = main.MainRecordCount();
  facts.header_exists = files.Exists(names.inv_name);
  if (facts.header_exists) {
    catalog::HeaderFile header(files, names.inv_name);
    facts.entry_count = header.ClaimedEntryCount();
    facts.level = header.ReadLevel();
  }
  if (facts.main_exists) facts.uncounted = CountUncounted(main, facts);
  facts.stem_has_digit = catalog::StemHasDigit(names.data_file_name);
  // For a name with a digit the three presence flags stay false without a look at the disk.
  if (!facts.stem_has_digit) {
    const auto index_names = catalog::IndexFileNames(names.data_file_name);
    for (std::size_t i = 0; i < 3; ++i) facts.index_present[i] = files.Exists(index_names[i]);
  }
  return facts;
}

std::vector<std::string> IndexingRefusal(const CatalogFacts& facts, const catalog::CatalogNames& names) {
  const std::string file = catalog::TrimRight(names.data_file_name);
  if (facts.stem_has_digit) {
    return {"The catalog " + names.short_name + " has a digit in its name.",
            "KARDO cannot use index files for such a catalog, so none are built or checked.",
            "Keep the catalog under a name without digits to use the indexes."};
  }
  if (!facts.main_exists) {
    return {"The catalog " + names.short_name + " has no main file (" + file + ").",
            "There is nothing to index; no file was changed."};
  }
  const EntryNumber count = facts.entry_count;
  // Equality passes: a count of 100 needs at least 100 whole records.
  if (count.value() > facts.main_records) {
    return {"The header of the catalog counts " + count.ToString() + " entries, but the main file",
            "holds only " + std::to_string(facts.main_records) + ". The catalog's files do not belong together;",
            "no index file was changed."};
  }
  return {};
}

// Once IndexingRefusal returns nothing, this sum cannot exceed main_records, because uncounted was
// capped at the records left after the count.
std::uint32_t EntriesToIndex(const CatalogFacts& facts) { return facts.entry_count.value() + facts.uncounted; }

std::string UncountedEntriesLine(const CatalogFacts& facts) {
  if (facts.uncounted == 0) return {};
  const std::uint32_t first = facts.entry_count.Next().value();
  // With a count of 95 and 2 uncounted entries, first is 96 and last is 97.
  const std::uint32_t last = first + facts.uncounted - 1;
  const std::string which = facts.uncounted == 1 ? "Entry " + std::to_string(first) + " is"
                                                 : "Entries " + std::to_string(first) + " to " + std::to_string(last) + " are";
  return which + " saved past the header's count; " + (facts.uncounted == 1 ? "its" : "their") + " keys count too.";
}

}  // namespace catalog
