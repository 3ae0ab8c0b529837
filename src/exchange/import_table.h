// The table an import reads, open for reading from its start once for
// each of its passes: the file named, or for "-" the standard input,
// spooled into a private file beside the catalog (made 0600 and removed
// from its directory as soon as it is open, so that even an import that
// is killed leaves nothing of it behind).
#pragma once

#include <istream>
#include <memory>
#include <string>

#include "console/files.h"
#include "catalog/catalog_names.h"

namespace exchange {

// Opens `path` ("-": `standard_input`). A spool that an earlier run left,
// killed in the moment between making and removing it, is removed first.
// Throws UserError when the file cannot be read or the standard input
// cannot be spooled.
std::unique_ptr<std::istream> OpenImportTable(const std::string& path, std::istream& standard_input,
                                              console::FileSystem& files, const catalog::CatalogNames& names);

}  // namespace exchange
