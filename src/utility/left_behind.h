// What `utility check` names besides the indexes: the temporaries that
// stopped runs left beside the catalog (an output's, a claim folder's, a
// rebuild's, an attach's), each of which the next run of its kind removes,
// and symbolic links where the catalog keeps its own attachments.
#pragma once

#include <string>
#include <vector>

#include "catalog/catalog_names.h"
#include "console/files.h"

namespace utility {

// One line each ("KARDOX01.TMP: ..."), for a program that holds the
// catalog's lock.
std::vector<std::string> LeftBehindLines(console::FileSystem& files, const catalog::CatalogNames& names);

}  // namespace utility
