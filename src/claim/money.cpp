/*
 * Formats amounts and counts with a wide digit template, then drops the blanks left in front.
 */
#include "claim/money.h"

#include <cmath>

#include "console/templates.h"

namespace claim {
namespace {

std::string WithoutLeadingBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace

std::string Money(double value) {
  const std::string digits = WithoutLeadingBlanks(console::FormatTemplate("###,###,###,###,###.##", std::fabs(value)));
  // The sign depends on the digits too: -0.004 comes out as "0.00" and is shown as $0.00, without
  // a minus.
  return (value < 0 && digits != "0.00" ? "-$" : "$") + digits;
}

std::string Count(std::size_t n) {
  return WithoutLeadingBlanks(console::FormatTemplate("###,###,###,###", static_cast<double>(n)));
}

}  // namespace claim
