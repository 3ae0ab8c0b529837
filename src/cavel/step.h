// The entry points of CAVEL. Every screen runs until it must jump and
// returns the step to jump to; the dispatch loop runs the step's screen.
#pragma once

namespace cavel {

enum class Step {
  kStartUp,
  kPlannerMenu,
  kWorksheet,             // draws the worksheet, then its selection loop
  kInsuranceReport,       // prints the worksheet, then the worksheet again
  kPolicyList,            // list mode, reloading the policy table from the file
  kPolicyEditing,         // list mode switched to editing, cell cursor at the first cell
  kPolicyEditingResume,   // editing redrawn from the table as it stands (after a failure)
  kPolicyPrint,           // prints the policy list, then list mode
  kMenuHelp,              // F2: the help page of the planner menu, then the menu again
  kWorksheetHelp,         // F2 on the worksheet, then the worksheet again
  kPolicyListHelp,        // F2 on the policy list, then the list again
  kPolicyEditingHelp,     // F2 while editing policies, then editing resumed
  kHandBack,              // "LOADING MAIN MENU ", then KARDO is started
  kEnd,                   // the dispatch loop stops
};

}  // namespace cavel
