#include "exchange/csv_reader.h"

#include <cerrno>
#include <cstring>

namespace exchange {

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

std::optional<std::vector<std::string>> CsvReader::Next() {
  if (!More()) return std::nullopt;
  ++row_;
  std::vector<std::string> fields(1);
  std::size_t length = 0;
  bool quoted = false;      // inside a quoted field
  bool was_quoted = false;  // the current field's quotes are closed
  while (More()) {
    const char c = window_[at_++];
    if (++length > kLongestCsvRow) {
      throw CsvSyntaxError(row_, fields.size(), "a row longer than " + std::to_string(kLongestCsvRow) + " bytes");
    }
    if (quoted) {
      if (c != '"') {
        fields.back().push_back(c);
      } else if (NextIs('"')) {
        fields.back().push_back('"');
        ++at_;
      } else {
        quoted = false;
        was_quoted = true;
      }
      continue;
    }
    if (c == ',') {
      fields.emplace_back();
      was_quoted = false;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && NextIs('\n')) ++at_;
      return fields;
    } else if (c == '"' && fields.back().empty() && !was_quoted) {
      quoted = true;
    } else if (was_quoted) {
      throw CsvSyntaxError(row_, fields.size(), "text after the closing quote of a quoted field");
    } else {
      fields.back().push_back(c);
    }
  }
  if (quoted) throw CsvSyntaxError(row_, fields.size(), "a quoted field is not closed before the end of the file");
  return fields;
}

}  // namespace exchange
