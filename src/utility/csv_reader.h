// Reading CSV text: RFC 4180 (quoted fields with doubled quotes, line ends
// inside quotes), with CRLF or LF line ends as spreadsheets write them.
// The reader works on the bytes; the fields' encoding is the caller's.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace utility {

// A CSV text that cannot be read: where and why.
struct CsvSyntaxError : std::runtime_error {
  CsvSyntaxError(std::size_t row_, std::size_t column_, const std::string& what)
      : std::runtime_error(what), row(row_), column(column_) {}
  std::size_t row;     // 1 for the header
  std::size_t column;  // from 1
};

class CsvReader {
 public:
  explicit CsvReader(std::string_view text) : text_(text) {}

  // The next row's fields, or nothing at the end of the text. A last line
  // without a line end is a row too; an empty line is a row of one empty
  // field. Throws CsvSyntaxError for a quote left open or text after a
  // closing quote.
  std::optional<std::vector<std::string>> Next();

  // The number of the row Next() returned last (1 for the first).
  std::size_t row() const { return row_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
};

}  // namespace utility
