// The saved entries whose VALUE or ORIGINAL COST does not read whole as a
// number ("1,500" counts as 1 in every total): `utility check` lists them,
// so that the silence of the reading rule ends where the catalog is kept.
#pragma once

#include <string>
#include <vector>

#include "console/files.h"
#include "catalog/maintenance/verb_catalog.h"

namespace catalog {

// One line each, in entry order: `entry 2 (TELEVISION): VALUE "1,500" does
// not read whole as a number; it counts as 1.00`.
std::vector<std::string> MisreadAmountLines(console::FileSystem& files, const VerbCatalog& catalog);

}  // namespace catalog
