// The columns in which a catalog leaves and enters as a table: ENTRY,
// STATUS, every field of the catalog's level once in the order in which
// the entry screen's pages first show them, each headed by its caption as
// the screen shows it (without trailing blanks; a caption that repeats an
// earlier column's gets " (2)", " (3)" ...), then VALUE AMOUNT and, last,
// ATTACHMENTS (the names of the entry's attached files).
#pragma once

#include <string>
#include <vector>

#include "catalog/field_table.h"
#include "catalog/header_file.h"

namespace exchange {

inline constexpr const char* kEntryColumn = "ENTRY";
inline constexpr const char* kStatusColumn = "STATUS";
inline constexpr const char* kValueAmountColumn = "VALUE AMOUNT";
inline constexpr const char* kAttachmentsColumn = "ATTACHMENTS";
// Between the names of the ATTACHMENTS column.
inline constexpr const char* kAttachmentSeparator = "; ";

struct FieldColumn {
  const catalog::FieldSlot* slot;
  std::string caption;  // the column's heading
};

// The fields of `level` with their headings under `labels`.
std::vector<FieldColumn> FieldColumns(catalog::Level level, const catalog::Labels& labels);

// The whole header row: ENTRY, STATUS, the field columns, VALUE AMOUNT,
// ATTACHMENTS.
std::vector<std::string> HeaderRow(const std::vector<FieldColumn>& fields);

// The field of the table stored at `offset` of `record`.
const catalog::FieldSlot& FieldSlotOf(catalog::EntryRecord record, std::size_t offset);

// Whether a field's record belongs to the files of `level`.
using catalog::LevelKeeps;

}  // namespace exchange
