// CSV as RFC 4180 writes it: fields separated by commas, a field holding a
// comma, a quote or a line end put in quotes with its quotes doubled, CRLF
// after every row.
//
// A spreadsheet that opens a CSV file runs a cell starting with "=", "+",
// "-", "@", a tab or a carriage return as a formula ("=cmd|' /C calc'!A0").
// The export writes such a text with a "'" in front, which a spreadsheet
// shows as the text itself, and the import takes the mark off again. So that
// every text comes back exactly as it was, a text of "'"s followed by one of
// those characters ("'=x") is marked too: its mark is one more "'".
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// How the export writes a text a spreadsheet would run: marked, or as it
// is (--raw, for a program that reads the file, not a spreadsheet).
enum class FormulaText { kMarked, kRaw };

// Appends `field` to `row`, quoted when it must be.
void AppendCsvField(std::string& row, std::string_view field);

// Appends a text of the catalog (or a name) to `row`, marked as `formulas`
// says, quoted when it must be.
void AppendCsvText(std::string& row, std::string_view text, FormulaText formulas);

// One row of fields, CRLF-terminated.
std::string CsvRow(const std::vector<std::string>& fields);

// The text as the export writes it: marked when a spreadsheet would run it.
std::string SpreadsheetSafeText(std::string_view text);

// The text of a cell the export wrote, its mark taken off: the inverse of
// SpreadsheetSafeText for every text.
std::string UnmarkedCsvText(std::string_view cell);

}  // namespace exchange
