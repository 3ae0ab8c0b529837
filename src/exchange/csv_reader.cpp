#include "exchange/csv_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace exchange {
namespace {

// The bytes from `at` on that `plain` passes, within the window and at
// most `most` of them.
template <typename Plain>
std::size_t RunLength(std::string_view window, std::size_t at, std::size_t most, Plain plain) {
  const std::size_t end = at + std::min(most, window.size() - at);
  std::size_t stop = at;
  while (stop < end && plain(window[stop])) ++stop;
  return stop - at;
}

}  // namespace

// A field's bytes are taken a run at a time up to the next byte that means
// something, rather than one by one; the run stops short of the longest
// row, so that the byte past it is refused where it always was.
template <typename Plain>
void CsvReader::TakeRun(std::string& field, std::size_t& length, Plain plain) {
  const std::size_t n = RunLength(window_, at_, kLongestCsvRow - length, plain);
  field.append(window_.substr(at_, n));
  at_ += n;
  length += n;
}

bool CsvReader::Refill() {
  if (in_ == nullptr) return false;
  errno = 0;
  in_->read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  const auto got = static_cast<std::size_t>(in_->gcount());
  if (in_->bad()) throw CsvStreamError(errno != 0 ? std::strerror(errno) : "the stream failed");
  if (got == 0) return false;
  window_ = std::string_view(buffer_.data(), got);
  at_ = 0;
  if (seen_) seen_(window_);
  return true;
}

void CsvReader::SkipByteOrderMark() {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (More() && window_.substr(at_, kMark.size()) == kMark) at_ += kMark.size();
}

std::string& CsvReader::StartField(std::size_t column) {
  if (fields_.size() < column) return fields_.emplace_back();
  fields_[column - 1].clear();
  return fields_[column - 1];
}

// The fields' strings are kept from row to row, so that rows of a table,
// which are alike, are read without making their fields anew each time.
const std::vector<std::string>* CsvReader::Next() {
  if (!More()) return nullptr;
  ++row_;
  std::size_t column = 1;  // the field being read
  std::string* field = &StartField(column);
  std::size_t length = 0;
  bool quoted = false;      // inside a quoted field
  bool was_quoted = false;  // the current field's quotes are closed
  while (More()) {
    const char c = window_[at_++];
    if (++length > kLongestCsvRow) {
      throw CsvSyntaxError(row_, column, "a row longer than " + std::to_string(kLongestCsvRow) + " bytes");
    }
    if (quoted) {
      if (c != '"') {
        field->push_back(c);
        TakeRun(*field, length, [](char b) { return b != '"'; });
      } else if (NextIs('"')) {
        field->push_back('"');
        ++at_;
      } else {
        quoted = false;
        was_quoted = true;
      }
      continue;
    }
    if (c == ',') {
      field = &StartField(++column);
      was_quoted = false;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && NextIs('\n')) ++at_;
      fields_.resize(column);
      return &fields_;
    } else if (c == '"' && field->empty() && !was_quoted) {
      quoted = true;
    } else if (was_quoted) {
      throw CsvSyntaxError(row_, column, "text after the closing quote of a quoted field");
    } else {
      field->push_back(c);
      TakeRun(*field, length, [](char b) { return b != ',' && b != '\n' && b != '\r' && b != '"'; });
    }
  }
  if (quoted) throw CsvSyntaxError(row_, column, "a quoted field is not closed before the end of the file");
  fields_.resize(column);
  return &fields_;
}

}  // namespace exchange
