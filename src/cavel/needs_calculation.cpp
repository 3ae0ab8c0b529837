/*
 * Works out how much life insurance the worksheet's inputs call for. CalculateNeeds takes the
 * monthly need less social security, scales it and turns it into a present value with the annuity
 * factor, then subtracts the net assets, from which college costs, lump sum and final expenses
 * have already been taken. The functions read the worksheet and change nothing, so what counts is
 * not the order of calls but where each step is float or double: merging or reordering steps can
 * shift the cents.
 */
#include "cavel/needs_calculation.h"

#include <cfloat>
#include <cmath>

namespace cavel {
namespace {

// Constants in the precision the calculation defines for them.
constexpr double kHalfMonthDivisor = 24.0;
constexpr float kMortgageGrossUp = 1.1f;
constexpr float kPaymentsGrossUp = 1.28f;
constexpr float kShortfallMultiplier = 10.8f;
constexpr double kFirstAgeLimit = 18.0;
constexpr double kYearsDivisor = 100.0;
constexpr double kFirstBaseFactor = 1.1;
constexpr float kFirstCostBase = 29946.0f;
constexpr double kSecondAgeLimit = 22.0;
constexpr double kSecondMaxYears = 3.0;
constexpr double kCostPerYear = 7486.5;
constexpr float kOnePlusRate = 1.06f;
constexpr float kPeriods = 60.0f;
constexpr double kOneOverRate = 16.666667;

// Each line is one single-precision step: the stores make sure no
// intermediate is kept wider than single.
float GrossedUpLiabilities(const WorksheetState& w) {
  const float mortgage = w.mortgage_rent * kMortgageGrossUp;
  const float car = w.car_payments * kPaymentsGrossUp;
  const float first_two = mortgage + car;
  const float other = w.other_monthly * kPaymentsGrossUp;
  const float sum = first_two + other;
  return sum;
}

float TotalCollege(const WorksheetState& w) {
  // The same rounding and cap as in the printed report, so the children added up here are the ones
  // listed there.
  int count = NearestWhole(w.child_count);
  if (count > kMaxChildren) count = kMaxChildren;
  float total = 0.0f;
  for (int i = 1; i <= count; ++i) {
    const std::optional<float> cost = CollegeCost(w.child_age[static_cast<std::size_t>(i)]);
    if (cost && w.child_college[static_cast<std::size_t>(i)] == "Y") total = total + *cost;
  }
  return total;
}

}  // namespace

std::optional<float> CollegeCost(double age) {
  const double t = (kFirstAgeLimit - age) / kYearsDivisor;
  // Up to and including age 18 the cost rises with the years left: age 8 gives t = 0.1, so 29946 *
  // 1.2 = 35935.20.
  if (t >= 0) return static_cast<float>(static_cast<double>(kFirstCostBase) * (t + kFirstBaseFactor));
  const double r = kSecondAgeLimit - age;
  if (r < 0 || r > kSecondMaxYears) return std::nullopt;
  // Here r is the years left until 22: age 20 gives 2 * 7486.50 = 14973.00, and age 22 gives a
  // cost of 0, which is still a result, unlike the empty one above that age.
  return static_cast<float>(r * kCostPerYear);
}

float AnnuityFactor() {
  // Both arguments are float, so this is the single-precision pow. The growth is about 32.99,
  // which makes the factor about 0.97.
  const float growth = std::pow(kOnePlusRate, kPeriods);
  const float discount = 1.0f / growth;
  const float factor = 1.0f - discount;
  return factor;
}

float MonthlyNeed(const WorksheetState& w) {
  // The income is yearly, so 24 gives half a month's share: 48000 becomes 2000.
  const double half_income = w.income / kHalfMonthDivisor;
  const double liabilities = GrossedUpLiabilities(w);
  return static_cast<float>(liabilities < half_income ? half_income : liabilities);
}

NeedsResult CalculateNeeds(const WorksheetState& w) {
  const float need = MonthlyNeed(w);
  // Social security above the need makes this negative, and the sign is carried through, lowering
  // the total.
  const float uncovered = need - w.social_security;
  const float shortfall_single = uncovered * kShortfallMultiplier;
  const double shortfall = shortfall_single;

  NeedsResult result;
  result.total_college = TotalCollege(w);

  const double annuity = AnnuityFactor();
  // With 1000 a month uncovered the shortfall is 10800, and the present value about 10800 * 0.9697
  // * 16.6667, roughly 174,500.
  const double present_value = annuity * shortfall * kOneOverRate;

  // College is taken off the assets, and the assets off the present value, so a higher college
  // cost raises the total. Net assets below zero add to it in the same way.
  const double assets_less_college = w.family_assets - static_cast<double>(result.total_college);
  const float other_less_lump = w.other_assets - w.lump_sum;
  const float net_assets =
      static_cast<float>((assets_less_college + static_cast<double>(other_less_lump)) - w.final_expenses);

  result.total_needed = present_value - static_cast<double>(net_assets);
  return result;
}

}  // namespace cavel
