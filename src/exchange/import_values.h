// Turning the values of an imported table into field texts: amounts,
// dates, yes/no values and long notes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// A plain decimal number: an optional sign, digits, an optional decimal
// point and digits; blanks around it allowed.
std::optional<double> PlainNumber(std::string_view text);

// An amount in a field of `width` characters: with two decimals where
// that fits, else rounded to a whole number (`rounded` set), else nothing.
std::optional<std::string> AmountText(double amount, std::size_t width, bool& rounded);

// A date as MM-DD-YY from YYYY-MM-DD (a time after it is dropped, as in
// 2023-02-25T10:00:00Z) or MM/DD/YYYY; nothing for any other text. The
// zero date 0001-01-01 that some programs write for "no date" is empty.
std::optional<std::string> ShortDate(std::string_view text);

// true, yes, 1 / false, no, 0 and empty, in any case.
std::optional<bool> YesNo(std::string_view text);

// Splits `text` into `parts` pieces of at most `width` characters, broken
// at blanks where one lies inside a piece; what does not fit is the last
// element of the result beyond `parts` (empty when all fits).
std::vector<std::string> SplitAtBlanks(std::string_view text, std::size_t width, std::size_t parts);

}  // namespace exchange
