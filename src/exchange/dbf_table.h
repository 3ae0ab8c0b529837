// A dBASE III table file (.DBF): a 32-byte header (version byte 3, the
// date of the last update, the record count, the lengths of the header and
// of a record), a 32-byte descriptor per field, the byte 0x0D, then the
// records, each a deletion flag (blank, or "*" for a deleted record) and
// its fields side by side, and the end-of-file byte 0x1A.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/clock.h"

namespace exchange {

struct DbfField {
  std::string name;       // at most 10 characters
  char type;              // 'C' text, 'N' number
  std::uint8_t length;
  std::uint8_t decimals;  // for 'N'
};

inline constexpr char kDbfEndOfFile = 0x1A;

class DbfTable {
 public:
  explicit DbfTable(std::vector<DbfField> fields);

  const std::vector<DbfField>& fields() const { return fields_; }
  std::size_t record_length() const { return record_length_; }

  // The header and the field descriptors, for `records` records, last
  // updated on `date`.
  std::string Header(std::uint32_t records, const console::DateTime& date) const;

  // A record whose fields are all blank.
  std::string BlankRecord(bool deleted) const;
  // A text field: the bytes left-aligned, blank-filled, cut to the field;
  // zero bytes (never written) become blanks.
  void PutText(std::string& record, std::size_t field, std::string_view bytes) const;
  // A number field: right-aligned with the field's decimals.
  void PutNumber(std::string& record, std::size_t field, double value) const;

 private:
  std::vector<DbfField> fields_;
  std::vector<std::size_t> offsets_;  // of each field inside a record
  std::size_t record_length_ = 1;
};

}  // namespace exchange
