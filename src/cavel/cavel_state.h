// CAVEL's program state, one instance for the whole run.
#pragma once

#include <cstdint>

#include "cavel/policy_record.h"
#include "cavel/worksheet_state.h"

namespace cavel {

// A cell of the policy grid: one of the fifteen slot rows and one of the
// five cell columns (5, 17, 38, 56, 68).
struct CellCursor {
  int row = 5;
  int col = 5;
  bool operator==(const CellCursor&) const = default;
};

struct CavelState {
  int planner_item = 1;
  WorksheetState worksheet;
  PolicyTable policies;
  CellCursor cell_cursor;
};

}  // namespace cavel
