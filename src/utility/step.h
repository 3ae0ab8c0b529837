// The entry points of UTILITY. Every screen runs until it must jump and
// returns the step to jump to; the dispatch loop runs the step's screen.
#pragma once

namespace utility {

enum class Step {
  kStartUp,            // settings, colours, the hand-off marker
  kMenu,               // draws the menu and waits for a choice
  kCatalogLocked,      // the catalog is held by another program: ESC leaves
  kRebuild,            // function 1: builds the three index files
  kBuildThenSwitchOn,  // function 1, then indexing switched on when it succeeded
  kSwitchIndexing,     // function 2
  kCheckIndexes,       // function 3
  kCaptions,           // function 4
  kPlannerColours,     // function 5
  kExchange,           // function 6: export and import
  kSafekeeping,        // function 7: the choice of claim report, backup and restore
  kClaimReport,        // the claim report of the catalog as a PDF
  kBackup,             // the backup of the data directory
  kRestore,            // the restore of the data directory from a backup
  kMenuHelp,           // F1 on the menu, then the menu again
  kSafekeepingHelp,    // F1 on function 7, then function 7 again
  kAttachments,        // function 8: attach, list, detach
  kClaimSpreadsheet,   // function 7: the claim as the insurer's contents spreadsheet
  kClaimFolder,        // function 7: the claim folder for an insurer's portal
  kClaimDetails,       // function 7: the claim details the reports open with
  kClaimPart,          // function 7: the part of the household the claim reports are made of
  kPhone,              // function 9: the pages for a phone (utility serve)
  kLeave,              // ESC or F10 on the menu: back to KARDO, or the end
  kEnd,                // the dispatch loop stops
};

}  // namespace utility
