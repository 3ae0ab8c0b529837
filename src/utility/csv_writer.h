// CSV as RFC 4180 writes it: fields separated by commas, a field holding a
// comma, a quote or a line end put in quotes with its quotes doubled, CRLF
// after every row.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace utility {

// Appends `field` to `row`, quoted when it must be.
void AppendCsvField(std::string& row, std::string_view field);

// One row of fields, CRLF-terminated.
std::string CsvRow(const std::vector<std::string>& fields);

}  // namespace utility
