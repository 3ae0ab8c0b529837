/*
 * Builds a CSV row in one string, quoting a field only when its content calls for it.
 */
#include "utility/csv_writer.h"

namespace utility {

void AppendCsvField(std::string& row, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row.append(field);
    return;
  }
  row.push_back('"');
  for (char c : field) {
    // Doubling keeps an inner quote from ending the field: 5" goes out as "5""".
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row.push_back(',');
    AppendCsvField(row, fields[i]);
  }
  row.append("\r\n");
  return row;
}

}  // namespace utility
