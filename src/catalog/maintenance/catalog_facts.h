// What UTILITY needs to know about the current catalog before it works on
// it, read without creating any file: whether the main file exists and how
// many records it holds, the header's count and level, whether the name
// can carry index files, and which index files are there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/entry_number.h"

namespace catalog {

struct CatalogFacts {
  bool main_exists = false;
  std::uint32_t main_records = 0;  // whole 200-byte records in the main file
  bool header_exists = false;
  catalog::EntryNumber entry_count;  // as the header claims it (HeaderFile::ClaimedEntryCount)
  std::int16_t level = 0;
  bool stem_has_digit = false;     // KARDO refuses indexes for such a name
  std::array<bool, 3> index_present{};
  // Saved entries just past the header's count (a new-entry screen that was
  // not left with ESC or F10): KARDO's next new entry skips them, so their
  // keys belong in the indexes as much as those of counted entries.
  std::uint32_t uncounted = 0;

  bool all_indexes_present() const { return index_present[0] && index_present[1] && index_present[2]; }
};

CatalogFacts ReadCatalogFacts(console::FileSystem& files, const catalog::CatalogNames& names);

// Why the indexes of the catalog cannot be built or checked, in plain
// words, one text per screen row; empty when they can: a name with a digit
// (KARDO cannot use indexes for it), no main file, or a header counting
// more entries than the main file holds.
std::vector<std::string> IndexingRefusal(const CatalogFacts& facts, const catalog::CatalogNames& names);

// The entries whose keys the indexes hold: the counted ones and those
// saved past the count.
std::uint32_t EntriesToIndex(const CatalogFacts& facts);

// A line naming the entries saved past the count, empty when there are none.
std::string UncountedEntriesLine(const CatalogFacts& facts);

}  // namespace catalog
