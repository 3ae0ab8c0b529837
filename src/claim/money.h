// Amounts as the report shows them: two decimals, thousands separated by
// commas, a dollar sign in front ("$12,345.60", "-$3.00").
#pragma once

#include <string>

namespace claim {

std::string Money(double value);
// Whole counts with thousands separated ("10,000").
std::string Count(std::size_t n);

}  // namespace claim
