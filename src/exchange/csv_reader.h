// Reading CSV text: RFC 4180 (quoted fields with doubled quotes, line ends
// inside quotes), with CRLF or LF line ends as spreadsheets write them.
// The reader works on the bytes; the fields' encoding is the caller's.
// A stream is read a piece at a time, so a table of any size is read in
// bounded memory; for that a row may be at most kLongestCsvRow bytes long.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

inline constexpr std::size_t kLongestCsvRow = std::size_t{1} << 20;

// A CSV text that cannot be read: where and why.
struct CsvSyntaxError : std::runtime_error {
  CsvSyntaxError(std::size_t row_, std::size_t column_, const std::string& what)
      : std::runtime_error(what), row(row_), column(column_) {}
  std::size_t row;     // 1 for the header
  std::size_t column;  // from 1
};

// The stream failed before its end; what() is the system's reason.
struct CsvStreamError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CsvReader {
 public:
  // Reads a text held whole in memory.
  explicit CsvReader(std::string_view text) : window_(text) {}
  // Reads `in` a piece at a time; `seen` (when given) is handed each piece
  // as it is read, every byte of the stream once (to take its digest).
  explicit CsvReader(std::istream& in, std::function<void(std::string_view)> seen = {})
      : in_(&in), seen_(std::move(seen)), buffer_(kPiece, '\0') {}

  // Passes over the byte-order mark some spreadsheets write first; call it
  // before the first row.
  void SkipByteOrderMark();

  // The next row's fields, or null at the end of the text; they stay
  // until the next call. A last line
  // without a line end is a row too; an empty line is a row of one empty
  // field. Throws CsvSyntaxError for a quote left open, text after a
  // closing quote or a row longer than kLongestCsvRow; CsvStreamError when
  // the stream cannot be read.
  const std::vector<std::string>* Next();

  // The number of the row Next() returned last (1 for the first).
  std::size_t row() const { return row_; }

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 16;

  // Whether a byte is there at at_, reading the next piece when needed.
  bool More() { return at_ < window_.size() || Refill(); }
  bool Refill();
  bool NextIs(char c) { return More() && window_[at_] == c; }
  // The field `column` (from 1), emptied.
  std::string& StartField(std::size_t column);
  template <typename Plain>
  void TakeRun(std::string& field, std::size_t& length, Plain plain);

  std::istream* in_ = nullptr;
  std::function<void(std::string_view)> seen_;
  std::string buffer_;
  std::string_view window_;
  std::size_t at_ = 0;
  std::size_t row_ = 0;
  std::vector<std::string> fields_;
};

}  // namespace exchange
