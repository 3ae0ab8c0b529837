/*
 * Lays out the bytes of a dBASE III table in memory. The constructor fixes where each field sits,
 * and the other methods only read that layout. A caller takes Header for the start of the file,
 * then a BlankRecord string per record, which PutText and PutNumber fill in place, naming a field
 * by its index in the constructor's list. Nothing here writes to a stream, and the end-of-file
 * byte is left to the caller.
 */
#include "exchange/dbf_table.h"

#include <cstdio>

namespace exchange {
namespace {

constexpr std::size_t kBlockLength = 32;
// Byte 29 of the header names the code page of the texts for the readers
// that look: 0x01 is code page 437.
constexpr std::size_t kCodePageByte = 29;
constexpr char kCodePage437 = 0x01;

void PutLittleEndian(std::string& bytes, std::size_t at, std::uint32_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

// Offsets start at 1, since record_length_ already counts the deletion flag: fields of lengths 30
// and 8 lie at 1 and 31 and make a record of 39 bytes.
DbfTable::DbfTable(std::vector<DbfField> fields) : fields_(std::move(fields)) {
  for (const DbfField& field : fields_) {
    offsets_.push_back(record_length_);
    record_length_ += field.length;
  }
}

std::string DbfTable::Header(std::uint32_t records, const console::DateTime& date) const {
  // One block for the table, one per field and the closing 0x0D: three fields give 32 * 4 + 1 =
  // 129.
  const std::size_t header_length = kBlockLength * (1 + fields_.size()) + 1;
  std::string header(header_length, '\0');
  header[0] = 0x03;
  // The year is one byte counted from 1900, so 2024 is stored as 124.
  header[1] = static_cast<char>((date.year - 1900) & 0xFF);
  header[2] = static_cast<char>(date.month);
  header[3] = static_cast<char>(date.day);
  PutLittleEndian(header, 4, records, 4);
  PutLittleEndian(header, 8, static_cast<std::uint32_t>(header_length), 2);
  PutLittleEndian(header, 10, static_cast<std::uint32_t>(record_length_), 2);
  header[kCodePageByte] = kCodePage437;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const DbfField& field = fields_[i];
    const std::size_t at = kBlockLength * (i + 1);
    // Exactly as many bytes are replaced as the name has, so the header keeps its length; a name
    // of at most 10 leaves a zero byte before the type at 11.
    header.replace(at, field.name.size(), field.name);
    header[at + 11] = field.type;
    header[at + 16] = static_cast<char>(field.length);
    header[at + 17] = static_cast<char>(field.decimals);
  }
  header[header_length - 1] = 0x0D;
  return header;
}

std::string DbfTable::BlankRecord(bool deleted) const {
  std::string record(record_length_, ' ');
  if (deleted) record[0] = '*';
  return record;
}

void DbfTable::PutText(std::string& record, std::size_t field, std::string_view bytes) const {
  const std::size_t length = fields_[field].length;
  const std::size_t at = offsets_[field];
  for (std::size_t i = 0; i < length; ++i) {
    const char c = i < bytes.size() ? bytes[i] : ' ';
    record[at + i] = c == '\0' ? ' ' : c;
  }
}

void DbfTable::PutNumber(std::string& record, std::size_t field, double value) const {
  const DbfField& f = fields_[field];
  char text[64];
  // A negative zero compares equal to 0 and is replaced by 0.0, or it would print with a minus
  // sign.
  const int written = std::snprintf(text, sizeof text, "%*.*f", static_cast<int>(f.length), static_cast<int>(f.decimals),
                                    value == 0 ? 0.0 : value);
  // A number wider than its field cannot be stored; dBASE shows asterisks.
  const std::string shown = written > f.length ? std::string(f.length, '*') : std::string(text);
  record.replace(offsets_[field], f.length, shown);
}

}  // namespace exchange
