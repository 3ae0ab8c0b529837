// The worksheet's inputs and the results of the last needs calculation,
// kept for the whole run of CAVEL. Single-precision values are float,
// double-precision ones double: which one a value has is part of the result.
#pragma once

#include <array>
#include <cmath>
#include <string>

namespace cavel {

inline constexpr int kMaxChildren = 12;  // children are numbered 0 to 12

struct FieldCursor {
  int row = 3;
  int col = 35;
  bool operator==(const FieldCursor&) const = default;
};

struct WorksheetState {
  double income = 0;
  float mortgage_rent = 0;
  float car_payments = 0;
  float other_monthly = 0;
  float lump_sum = 0;
  double final_expenses = 15000;
  float social_security = 0;
  double family_assets = 0;
  float other_assets = 0;

  float child_number = 1;
  float child_count = 0;
  std::array<double, kMaxChildren + 1> child_age{};
  std::array<std::string, kMaxChildren + 1> child_college{"", "N"};

  float total_college = 0;
  double total_needed = 0;

  FieldCursor field_cursor;
};

// A stored count or child number as the whole number it selects: rounded
// to the nearest, halves to the even neighbour.
inline int NearestWhole(double value) {
  const double rounded = std::nearbyint(value);
  if (!(rounded > -1e6)) return -1000000;  // NaN and far-off values stay harmless
  if (rounded > 1e6) return 1000000;
  return static_cast<int>(rounded);
}

// The child `child_number` selects, kept within the children the worksheet
// has, so that no stored number can reach outside them.
inline int SelectedChild(const WorksheetState& w) {
  const int child = NearestWhole(w.child_number);
  return child < 0 ? 0 : (child > kMaxChildren ? kMaxChildren : child);
}

}  // namespace cavel
