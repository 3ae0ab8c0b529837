// What each column of an imported table's header stands for: a field of
// the catalog by its caption (the catalog's own captions, or the default
// ones), STATUS, one of Homebox's HB.* columns, one of the columns our
// export adds (ENTRY, VALUE AMOUNT: not read back), or nothing known.
#pragma once

#include <string>
#include <vector>

#include "catalog/field_table.h"
#include "catalog/header_file.h"

namespace exchange {

enum class ColumnUse {
  kNotRead,        // ENTRY and VALUE AMOUNT: the import numbers and reads entries itself
  kUnknown,        // ignored, and named once
  kOutsideLevel,   // a field the catalog's level does not keep: ignored, and named once
  kText,           // a text into `slot`
  kTypedAmount,    // VALUE or ORIGINAL COST as typed
  kStatus,         // saved or deleted
  kPrice,          // HB.purchase_price: VALUE, and ORIGINAL COST at COMPLETE
  kDate,           // HB.purchase_time: the label-6 field as MM-DD-YY
  kNotes,          // HB.notes: the three 60-character notes
  kArchived,       // HB.archived: true marks the entry deleted
};

struct ImportColumn {
  std::string heading;
  ColumnUse use = ColumnUse::kUnknown;
  const catalog::FieldSlot* slot = nullptr;  // for kText, kTypedAmount, kDate
  bool homebox = false;                      // one of Homebox's HB.* columns
};

// The columns of `header` for a catalog of `level` with `labels`; a
// heading the export marked (csv_writer.h) is read without its mark.
std::vector<ImportColumn> MapColumns(const std::vector<std::string>& header, catalog::Level level, const catalog::Labels& labels);

// The text of a cell of `column`: without the mark the export gave it
// (csv_writer.h). Homebox writes its texts as they are, so a text of its
// own starting with "'" keeps it.
std::string CellText(const ImportColumn& column, const std::string& cell);

// Whether any column is read into the catalog.
bool AnyColumnRead(const std::vector<ImportColumn>& columns);

// The field a column fills, as the entry screen names it.
std::string FieldName(const catalog::FieldSlot& slot, const catalog::Labels& labels);

}  // namespace exchange
