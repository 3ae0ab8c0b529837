// The search of the phone's search page: a text found, without regard to
// case, in any of DESCRIPTION, MODEL#, ID MARK, SERIAL NUM., LOCATION and
// OWNER of the saved entries; and the list by location.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "phone/phone_catalog.h"

namespace phone {

// The saved entries (deleted ones left out) that hold `query` (UTF-8) in
// one of the six fields, by entry number; every saved entry for a query of
// blanks. A query with a character the catalog cannot hold finds nothing.
std::vector<const EntrySummary*> FindEntries(const CatalogView& view, const std::string& query);

// The saved entries whose LOCATION is `location` (UTF-8, as the page shows
// it: trailing blanks off).
std::vector<const EntrySummary*> EntriesAt(const CatalogView& view, const std::string& location);

struct LocationCount {
  std::string location;  // as the page shows it (UTF-8); empty for entries without one
  std::size_t entries = 0;
};

// Every location the saved entries use, sorted, with its count.
std::vector<LocationCount> Locations(const CatalogView& view);

}  // namespace phone
