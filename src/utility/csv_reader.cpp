/*
 * Splits CSV text into rows one byte at a time, each call resuming at the offset where the last
 * one stopped, with the quoting state kept only for the length of one call.
 */
#include "utility/csv_reader.h"

namespace utility {

std::optional<std::vector<std::string>> CsvReader::Next() {
  if (at_ >= text_.size()) return std::nullopt;
  ++row_;
  std::vector<std::string> fields(1);
  bool quoted = false;      // inside a quoted field
  bool was_quoted = false;  // the current field's quotes are closed
  while (at_ < text_.size()) {
    const char c = text_[at_++];
    if (quoted) {
      if (c != '"') {
        // Commas and line ends are plain text here, so one row can span several lines of the file.
        fields.back().push_back(c);
      } else if (at_ < text_.size() && text_[at_] == '"') {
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
      // CRLF is one line end: left unread, the LF would come back as an extra row holding one
      // empty field.
      if (c == '\r' && at_ < text_.size() && text_[at_] == '\n') ++at_;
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

}  // namespace utility
