// UTILITY's command line: the verbs (check, rebuild, export csv, export
// dbf, import csv) work on the catalog without the terminal; without a verb
// UTILITY runs its menu.
#pragma once

namespace utility {

// Parses the command line, runs the verb or the menu, and returns the exit
// status.
int RunUtility(int argc, char** argv);

}  // namespace utility
