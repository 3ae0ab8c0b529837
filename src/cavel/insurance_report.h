// The printed life-insurance report: the worksheet's inputs and the results
// of the last needs calculation, as one page framed by lines of asterisks.
#pragma once

#include <string>
#include <vector>

#include "cavel/worksheet_state.h"

namespace cavel {

// The report's 55 lines, each without its line end. The income line is
// closed by a carriage return alone; the printer is given it as a line of
// its own, so that the rule after it never overprints it.
std::vector<std::string> InsuranceReportLines(const WorksheetState& worksheet);

}  // namespace cavel
