// UTILITY's command line: the verbs (check, rebuild, export csv, export
// dbf, import csv, report pdf, backup, restore, attach, attachments,
// detach) work on the catalog and the data directory without the
// terminal; without a verb UTILITY runs its menu.
#pragma once

namespace utility {

// Parses the command line, runs the verb or the menu, and returns the exit
// status.
int RunUtility(int argc, char** argv);

}  // namespace utility
