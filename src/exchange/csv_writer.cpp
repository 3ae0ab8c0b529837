#include "exchange/csv_writer.h"

namespace exchange {
namespace {

constexpr char kMark = '\'';

// Whether `text`, after the marks in front of it, starts as a formula does.
bool StartsAsFormula(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kMark);
  return first != std::string_view::npos && std::string_view("=+-@\t\r").find(text[first]) != std::string_view::npos;
}

}  // namespace

void AppendCsvField(std::string& row, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row.append(field);
    return;
  }
  row.push_back('"');
  for (char c : field) {
    if (c == '"') row.push_back('"');
    row.push_back(c);
  }
  row.push_back('"');
}

void AppendCsvText(std::string& row, std::string_view text, FormulaText formulas) {
  AppendCsvField(row, formulas == FormulaText::kMarked ? SpreadsheetSafeText(text) : std::string(text));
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

std::string SpreadsheetSafeText(std::string_view text) {
  if (!StartsAsFormula(text)) return std::string(text);
  return kMark + std::string(text);
}

// Only a text the export marked starts with a mark that is followed, after
// any further marks, by a formula's first character.
std::string UnmarkedCsvText(std::string_view cell) {
  if (cell.empty() || cell.front() != kMark || !StartsAsFormula(cell)) return std::string(cell);
  return std::string(cell.substr(1));
}

}  // namespace exchange
