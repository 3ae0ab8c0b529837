// The entry points of KARDO. Every screen runs until it must jump and
// returns the step to jump to; the dispatch loop runs the step's screen.
#pragma once

namespace kardo {

enum class Step {
  kProgramStart,
  kFullRestart,            // the full restart, then the settings reload
  kFullRestartVideoPages,  // resume inside the full restart at its video pages
  kFullRestartLoading,     // resume inside the full restart after its video pages
  kSettingsReload,         // the settings reload, then the menu redisplay
  kMenuRedisplay,          // draws the main menu, then the menu loop
  kMenuLoop,
  kColourToggle,
  kFileNameScreen,
  kCatalogLocked,          // the catalog is held by another program
  kLevelScreen,
  kUtilitiesHandOver,
  kPlannerHandOver,
  kEndProgram,             // the closing message, then the program ends
  kImmediateEnd,           // the program ends at once, without a message
  kNewEntryStart,          // main-menu item 1
  kEditStart,              // main-menu item 2: the edit number prompt
  kSearchScreen,           // main-menu item 3

  // The entry screen and its key loops.
  kShowAndLoop,            // page 1 made visible, the entry number, the page-1 loop
  kNumberAndLoop,          // the entry number, the page-1 loop
  kPage1Loop,
  kPage2Loop,
  kPage3Loop,
  kLeaveEntryScreen,       // ESC or F10 on the entry screen
  kSaveEntry,              // F5: the save procedure of every mode that saves

  // The new-entry workflow.
  kNewEntryNextNumber,     // page 1 for the next free number (after each save)
  kCopyLastEntry,
  kStoreEntryCount,

  // The edit workflow.
  kPreviousEntry,
  kNextEntry,
  kDeleteToggle,

  // The print/search screen and the search, entered from the entry screen.
  kClearSearchScreen,
  kSearchHelp,
  kToggleOutput,
  kRangeListing,
  kSortedListing,
  kNormalSearch,
  kDeletedSearch,
  kNonIndexedSearch,
  kNextMatch,
  kPreviousMatch,
  kSearchContinuation,     // after a save in the search-result view: the entry shown again
  kShowMatch,              // after a save during the sorted listing
  kEndOfListing,
  kSequentialSearch,       // the scan over all entry numbers begins
  kSearchScan,             // the scan goes on at the search position
  kIndexedSearch,          // the lookup of the typed text in an index
  kIndexWalk,              // the next or previous matching key of the index
  kShowFoundEntry,         // a found entry in the search-result view
  kFinishSearch,           // the summary with the total value
  kNewEntryFromCriteria,   // the new-entry screen holding the typed criteria
  kListRange,              // the range listing, once its numbers are known
  kSortedWalk,             // the sorted listing at its current key
  kSortedWalkNext,         // the sorted listing steps to its next key

  kFinished,               // the dispatch loop stops
};

}  // namespace kardo
