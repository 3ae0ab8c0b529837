/*
 * Converts single cells of an imported table into the texts the catalog's fields hold. The
 * functions keep no state and do not throw on unreadable input: they return an empty optional,
 * which callers must tell apart from an empty string, the result for a value that is legitimately
 * absent. SplitAtBlanks has no such refusal and hands back what did not fit.
 */
#include "exchange/import_values.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace exchange {
namespace {

// Strips blanks only, not tabs or line breaks, and returns a view into the caller's text, which
// must outlive it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Empty text is refused, and so are signs, which atoi in ShortDate would otherwise accept.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::string TwoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n % 100);
  return text;
}

std::optional<std::string> DateOf(int year, int month, int day) {
  // Tested before the ranges, since 0001-01-01 would pass them and come out as 01-01-01.
  if (year == 1 && month == 1 && day == 1) return std::string();
  if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  return TwoDigits(month) + "-" + TwoDigits(day) + "-" + TwoDigits(year);
}

}  // namespace

// Checks every character before strtod sees the text, because strtod would also take exponents,
// "inf" or a number followed by other text. ".5" and "5." pass; "1,200", "1e5" and a lone "." do
// not.
std::optional<double> PlainNumber(std::string_view text) {
  text = Trimmed(text);
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  bool digits = false, point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::strtod(std::string(text).c_str(), nullptr);
}

// With a width of 8, 12345.67 fits as it is, while 123456.78 needs 9 characters and becomes 123457
// with `rounded` set. When even that is too wide, `rounded` stays set although nothing is
// returned.
std::optional<std::string> AmountText(double amount, std::size_t width, bool& rounded) {
  char text[64];
  rounded = false;
  std::snprintf(text, sizeof text, "%.2f", amount);
  if (std::string(text).size() <= width) return std::string(text);
  // Rounded beforehand because "%.0f" commonly takes halves to the even neighbour: 2.5 would print
  // as 2, but round makes it 3.
  std::snprintf(text, sizeof text, "%.0f", std::round(amount));
  rounded = true;
  if (std::string(text).size() <= width) return std::string(text);
  return std::nullopt;
}

std::optional<std::string> ShortDate(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return std::string();
  // The length is tested first so that the fixed positions exist; text[10] is looked at only when
  // there are more than 10 characters.
  if (text.size() >= 10 && text[4] == '-' && text[7] == '-' && AllDigits(text.substr(0, 4)) &&
      AllDigits(text.substr(5, 2)) && AllDigits(text.substr(8, 2)) && (text.size() == 10 || text[10] == 'T' || text[10] == ' ')) {
    return DateOf(std::atoi(std::string(text.substr(0, 4)).c_str()), std::atoi(std::string(text.substr(5, 2)).c_str()),
                  std::atoi(std::string(text.substr(8, 2)).c_str()));
  }
  if (text.size() == 10 && text[2] == '/' && text[5] == '/' && AllDigits(text.substr(0, 2)) &&
      AllDigits(text.substr(3, 2)) && AllDigits(text.substr(6, 4))) {
    return DateOf(std::atoi(std::string(text.substr(6, 4)).c_str()), std::atoi(std::string(text.substr(0, 2)).c_str()),
                  std::atoi(std::string(text.substr(3, 2)).c_str()));
  }
  return std::nullopt;
}

std::optional<bool> YesNo(std::string_view text) {
  const std::string value = Lower(Trimmed(text));
  if (value == "true" || value == "yes" || value == "1") return true;
  if (value == "false" || value == "no" || value == "0" || value.empty()) return false;
  return std::nullopt;
}

// The result has parts + 1 elements, unused pieces being empty. With width 10 and 2 parts, "red
// bicycle pump" gives "red", "bicycle" and the remainder "pump".
std::vector<std::string> SplitAtBlanks(std::string_view text, std::size_t width, std::size_t parts) {
  std::vector<std::string> pieces;
  text = Trimmed(text);
  while (pieces.size() < parts) {
    if (text.size() <= width) {
      pieces.emplace_back(text);
      text = {};
      continue;
    }
    // The search begins at `width` itself, so a word that ends exactly at the limit stays whole. A
    // word longer than the piece has no blank to break at and is cut at the width.
    std::size_t cut = text.rfind(' ', width);
    if (cut == std::string_view::npos || cut == 0) cut = width;
    pieces.emplace_back(Trimmed(text.substr(0, cut)));
    text = Trimmed(text.substr(cut));
  }
  pieces.emplace_back(text);
  return pieces;
}

}  // namespace exchange
