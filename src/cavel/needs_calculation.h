// The life-insurance needs calculation: the present value of 60 payments of
// the monthly shortfall at 6 % per period, plus college costs, lump-sum
// liabilities and final expenses, less the family's assets. Every step keeps
// the precision it is defined with (float for single, double otherwise) and
// the order of its operations, so that the results match to the cent.
#pragma once

#include <optional>

#include "cavel/worksheet_state.h"

namespace cavel {

struct NeedsResult {
  float total_college = 0;
  double total_needed = 0;
};

// The results for the worksheet's current inputs; pure.
NeedsResult CalculateNeeds(const WorksheetState& worksheet);

// The college cost of one child of `age`, before its answer is looked at;
// nothing for a child beyond the two age ranges of the formulas.
std::optional<float> CollegeCost(double age);

// 1 - 1 / 1.06^60, in single precision.
float AnnuityFactor();

// The monthly need: half the monthly income or the grossed-up monthly
// liabilities, whichever is larger (the liabilities on a tie); cents kept.
float MonthlyNeed(const WorksheetState& worksheet);

}  // namespace cavel
