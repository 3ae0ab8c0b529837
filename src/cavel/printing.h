// Printing from CAVEL's screens: a notice on a cleared screen while the
// lines go to the printer as one job.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cavel/cavel.h"

namespace cavel {

// Clears the screen, writes `notice` at (10, 20) and `reminder` at (12, 20)
// with the cursor hidden, then prints `lines`, each with a line end.
void PrintWithNotice(Cavel& cavel, std::string_view notice, std::string_view reminder,
                     const std::vector<std::string>& lines);

}  // namespace cavel
