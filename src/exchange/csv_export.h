// The catalog as a CSV table (UTF-8, CRLF, a header row): one row per saved
// entry, and per deleted entry when asked for; never-written records and
// entries whose delete mark was taken off are left out. The captions, the
// entries' texts and the attachments' names are written as `formulas`
// says (csv_writer.h).
#pragma once

#include <cstdint>
#include <ostream>

#include "console/files.h"
#include "exchange/csv_writer.h"
#include "catalog/maintenance/verb_catalog.h"

namespace exchange {

struct CsvExportCount {
  std::uint64_t saved = 0;
  std::uint64_t deleted = 0;
};

CsvExportCount ExportCsv(console::FileSystem& files, const catalog::VerbCatalog& catalog, bool with_deleted,
                         FormulaText formulas, std::ostream& out);

// The VALUE AMOUNT column: the numeric value of the VALUE text with two
// decimals and a full stop.
std::string ValueAmountText(std::string_view value_field);

}  // namespace exchange
