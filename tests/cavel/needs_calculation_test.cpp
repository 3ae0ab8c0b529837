/*
 * Tests the arithmetic behind the insurance need, without screen or devices. MonthlyNeed takes the
 * larger of half the monthly income and the grossed-up liabilities; CalculateNeeds turns what
 * social security leaves uncovered into a capital sum and combines it with college costs, other
 * liabilities and assets. Expected values are worked by hand or rebuilt from the factors.
 */
#include "cavel/needs_calculation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace cavel {
namespace {

WorksheetState WorkedExample() {
  WorksheetState w;
  w.income = 48000;
  w.mortgage_rent = 800;
  w.car_payments = 300;
  w.other_monthly = 200;
  w.lump_sum = 10000;
  w.final_expenses = 15000;
  w.social_security = 600;
  w.family_assets = 20000;
  w.other_assets = 5000;
  w.child_age[1] = 5;
  w.child_age[2] = 10;
  w.child_age[3] = 19;
  // The first entry is the unused child 0; child 3 answers "N" and so adds no cost.
  w.child_college = {"", "Y", "Y", "N"};
  w.child_count = 3;
  return w;
}

TEST(NeedsCalculation, StartUpValuesNeedExactlyTheFinalExpenses) {
  const NeedsResult result = CalculateNeeds(WorksheetState{});
  EXPECT_EQ(result.total_college, 0.0f);
  EXPECT_EQ(result.total_needed, 15000.0);
}

TEST(NeedsCalculation, WorkedExample) {
  const WorksheetState w = WorkedExample();
  // Half of 48000 / 12 is 2000; the liabilities are 800 * 1.1 + 300 * 1.28 + 200 * 1.28 = 1520.
  EXPECT_EQ(MonthlyNeed(w), 2000.0f);  // half income beats liabilities of 1520
  EXPECT_NEAR(AnnuityFactor(), 0.969686, 5e-7);
  const NeedsResult result = CalculateNeeds(w);
  EXPECT_EQ(result.total_college, 36833.58f + 35336.28f);
  EXPECT_NEAR(result.total_college, 72169.86, 0.005);
  // The shortfall is 2000 - 600 = 1400, and 1400 * 10.8 * 0.969686 * 16.666667 is about 244361.
  // College adds about 72170, while lump sum and final expenses (25000) cancel the assets (25000).
  EXPECT_EQ(std::lround(result.total_needed), 316531);
}

TEST(NeedsCalculation, LiabilitiesBeatingOrEqualToHalfIncomeAreTheNeed) {
  WorksheetState w;
  w.mortgage_rent = 1000;  // 1100 after the gross-up
  w.car_payments = 100;    // 128
  w.other_monthly = 50;    // 64
  // Half the monthly income is income / 24, here 1000, which is below the liabilities of 1292.
  w.income = 24 * 1000;
  EXPECT_FLOAT_EQ(MonthlyNeed(w), 1292.0f);
  w.income = 24 * (1100.0f + 128.0f + 64.0f);  // exactly the liabilities
  EXPECT_FLOAT_EQ(MonthlyNeed(w), 1292.0f);
  w.mortgage_rent = 10.05f;  // cents are kept
  w.car_payments = 0;
  w.other_monthly = 0;
  w.income = 0;
  EXPECT_EQ(MonthlyNeed(w), 10.05f * 1.1f);
}

TEST(NeedsCalculation, SocialSecurityAboveTheNeedMakesTheShortfallNegative) {
  WorksheetState w;
  w.income = 24000;  // need 1000
  w.social_security = 1500;
  w.final_expenses = 0;
  const NeedsResult result = CalculateNeeds(w);
  // The shortfall of 1000 - 1500 = -500 is carried through, not cut off at zero, and gives about
  // -87272. The product with 10.8 is formed in float and widened afterwards, since
  // EXPECT_DOUBLE_EQ allows hardly any rounding difference.
  const double expected = static_cast<double>(AnnuityFactor()) * static_cast<double>(-500.0f * 10.8f) * 16.666667;
  EXPECT_DOUBLE_EQ(result.total_needed, expected);
  EXPECT_LT(result.total_needed, 0);
}

// When counted is false, CollegeCost must return no value and cost is ignored.
struct CollegeCase {
  double age;
  bool counted;
  float cost;
};

class CollegeCostByAge : public ::testing::TestWithParam<CollegeCase> {};

TEST_P(CollegeCostByAge, FollowsTheTwoFormulas) {
  const CollegeCase c = GetParam();
  const std::optional<float> cost = CollegeCost(c.age);
  // An assertion, not an expectation, so that an empty optional is never dereferenced below.
  ASSERT_EQ(cost.has_value(), c.counted);
  if (c.counted) {
    EXPECT_NEAR(*cost, c.cost, 0.005) << "age " << c.age;
  }
}

// Up to 18 the cost falls by 299.46 a year: 38330.88 - 5 * 299.46 = 36833.58. From 19 to 22 it is
// 7486.50 for each year left before 22, so 22 still counts, at zero. Age 18.5 lies between the two
// formulas and has no cost.
INSTANTIATE_TEST_SUITE_P(Table, CollegeCostByAge,
                         ::testing::Values(CollegeCase{0, true, 38330.88f}, CollegeCase{5, true, 36833.58f},
                                           CollegeCase{10, true, 35336.28f}, CollegeCase{17, true, 33240.06f},
                                           CollegeCase{18, true, 32940.60f}, CollegeCase{18.5, false, 0},
                                           CollegeCase{19, true, 22459.50f}, CollegeCase{20, true, 14973.00f},
                                           CollegeCase{21, true, 7486.50f}, CollegeCase{22, true, 0.0f},
                                           CollegeCase{23, false, 0}, CollegeCase{40, false, 0}));

TEST(NeedsCalculation, OnlyChildrenOneToTheCountAnsweredYesAreCounted) {
  WorksheetState w;
  // With all ages 0 each counted child costs the same 38330.88, so the total tells how many were
  // counted.
  w.child_age = {};
  // Child 0 is never counted, only an exact "Y" counts (not child 2's
  // "y"), and child 3 is above the count.
  w.child_college = {"Y", "Y", "y", "Y"};
  w.child_count = 2;
  EXPECT_EQ(CalculateNeeds(w).total_college, *CollegeCost(0));
  w.child_count = 2.5f;  // rounds to 2, halves to the even neighbour
  EXPECT_EQ(CalculateNeeds(w).total_college, *CollegeCost(0));
  w.child_count = 3;
  EXPECT_EQ(CalculateNeeds(w).total_college, *CollegeCost(0) + *CollegeCost(0));
  w.child_age[3] = 23;  // too old even when answered "Y"
  EXPECT_EQ(CalculateNeeds(w).total_college, *CollegeCost(0));
}

}  // namespace
}  // namespace cavel
