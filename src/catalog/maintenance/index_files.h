// The three index files of a catalog as UTILITY writes them: their names,
// the name each is built under before it replaces the old file, the main
// file field its keys come from, and the key expression in its header.
#pragma once

#include <array>
#include <string>

#include "catalog/catalog_records.h"
#include "catalog/entry_keys.h"

namespace catalog {

struct IndexTarget {
  std::string file_name;   // "KARDOX01.NDX"
  std::string temp_name;   // "KARDOX01.TMP": the file being built
  const char* caption;     // the field as the screens name it: "DESCRIPTION"
  // The key expression written into the header. dBASE field names are at
  // most 10 letters, digits or underscores, so other xBase tools accept
  // these where the screen captions (DESCRIPTION, MODEL#, ID MARK) would
  // not be field names.
  const char* expression;
  catalog::FieldPlace field;
};

// Index 1 DESCRIPTION, 2 MODEL#, 3 ID MARK of the catalog whose main file
// is `data_file_name` (as stored, blank-padded).
std::array<IndexTarget, 3> IndexTargetsOf(const std::string& data_file_name);

}  // namespace catalog
