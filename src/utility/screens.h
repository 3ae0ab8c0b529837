// UTILITY's screens. Each runs until it must jump and returns the step to
// jump to; none calls another screen.
#pragma once

#include "utility/step.h"
#include "utility/utility.h"

namespace utility {

Step StartUp(Utility& u);
// Takes (or keeps) the lock on the current catalog: false when another
// program holds it. UTILITY holds it from its start, and each function
// that works on the catalog makes sure of it first.
bool HoldCatalog(Utility& u);
Step MenuScreen(Utility& u);
// Another program holds the catalog: a plain message; ESC or F10 leaves.
Step CatalogLockedScreen(Utility& u);
// Builds the three index files; with `switch_on_after`, indexing is
// switched on once they are built.
Step RebuildScreen(Utility& u, bool switch_on_after);
Step SwitchIndexingScreen(Utility& u);
Step CheckIndexesScreen(Utility& u);
Step CaptionsScreen(Utility& u);
Step PlannerColoursScreen(Utility& u);
Step ExchangeScreen(Utility& u);
Step SafekeepingScreen(Utility& u);
Step ClaimReportScreen(Utility& u);
Step ClaimSpreadsheetScreen(Utility& u);
Step ClaimFolderScreen(Utility& u);
Step ClaimDetailsScreen(Utility& u);
Step ClaimPartScreen(Utility& u);
Step BackupScreen(Utility& u);
Step RestoreScreen(Utility& u);
// The help page of a help step; then the screen it was asked for from.
Step HelpScreen(Utility& u, Step help);
Step AttachmentsScreen(Utility& u);
Step PhoneScreen(Utility& u);
Step Leave(Utility& u);

}  // namespace utility
