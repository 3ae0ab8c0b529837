// CAVEL's screens. Each runs until it must jump and returns the step to
// jump to; none calls another screen.
#pragma once

#include <string_view>

#include "cavel/cavel.h"
#include "cavel/step.h"

namespace cavel {

Step StartUp(Cavel& cavel);
Step PlannerMenu(Cavel& cavel);
Step WorksheetScreen(Cavel& cavel);
Step InsuranceReport(Cavel& cavel);
Step PolicyList(Cavel& cavel);
// Editing starts at the first cell, or (`resume`) is drawn again from the
// policy table as it stands with the cell cursor where it was.
Step PolicyEditing(Cavel& cavel, bool resume);
Step PolicyPrint(Cavel& cavel);
Step HandBack(Cavel& cavel);
// The help page of a screen (one of the help steps) from BB-HELP.DAT; then
// the screen it was asked for from.
Step HelpScreen(Cavel& cavel, Step help);

// Clears the screen and draws the frame of 79 x 23 with `title` in its top
// line, in the highlight colour; normal colours afterwards.
void DrawFrame(Cavel& cavel, std::string_view title);

}  // namespace cavel
