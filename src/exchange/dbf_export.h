// The catalog as a dBASE III table beside its indexes: record n of the
// table is entry n, from 1 to the last record of the main file, so the
// three NDX files index the table as they are. Entries that are not saved
// (deleted ones, records never written or whose delete mark was taken off)
// carry the deletion mark.
//
// Fields: DESCRIPT, MODEL_NO and ID_MARK (the names the key expressions of
// the index files give), VALUE as typed and VALUE_AMT, its numeric value;
// then every other field of the level in the entry screen's order, named
// after its caption.
#pragma once

#include <cstdint>
#include <ostream>

#include "console/clock.h"
#include "console/files.h"
#include "exchange/dbf_table.h"
#include "catalog/maintenance/verb_catalog.h"

namespace exchange {

// The table's fields for the catalog's level and captions.
std::vector<DbfField> CatalogDbfFields(const catalog::VerbCatalog& catalog);

// A dBASE field name for a caption: letters and digits upper-cased, every
// other run of characters one "_", at most 10 characters, starting with a
// letter; a name already taken gets "_2", "_3" ...
std::string DbfFieldName(const std::string& caption, const std::vector<std::string>& taken);

struct DbfExportCount {
  std::uint32_t records = 0;
  std::uint32_t marked_deleted = 0;
};

DbfExportCount ExportDbf(console::FileSystem& files, const catalog::VerbCatalog& catalog,
                         const console::DateTime& today, std::ostream& out);

}  // namespace exchange
