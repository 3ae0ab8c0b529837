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
  kAskEntryToEdit,         // main-menu item 2: the edit number prompt
  kSearchScreen,           // main-menu item 3

  // The entry screen and its key loops.
  kShowPageOneAndType,     // page 1 made visible, the entry number, then page 1 takes keys
  kNumberPageOneAndType,   // the entry number written again, then page 1 takes keys
  kPageOneKeys,            // the key loop of page 1
  kPageTwoKeys,
  kPageThreeKeys,
  kLeaveEntryScreen,       // ESC or F10 on the entry screen
  kSaveEntry,              // F5: the save procedure of every mode that saves

  // The new-entry workflow.
  kNextNewEntry,           // page 1 for the next free number (after each save)
  kCopyLastEntry,
  kStoreEntryCount,

  // The edit workflow.
  kPreviousEntry,
  kNextEntry,
  kDeleteToggle,

  // The print/search screen and the search, entered from the entry screen.
  kClearSearchScreen,
  kShowSearchKeys,         // F1: the legend of the search keys
  kToggleOutput,
  kAskRange,               // F3: the numbers of the range listing asked for
  kStartSortedListing,     // F4: the order asked for, the walk prepared
  kNormalSearch,
  kDeletedSearch,
  kNonIndexedSearch,
  kNextMatch,
  kPreviousMatch,
  kShowSavedMatchAgain,    // after a save in the search-result view: the entry shown again
  kKeepListedEntrySaved,   // after a save during the sorted listing: its old keys kept, the entry shown again
  kEndOfListing,
  kStartSequentialScan,    // the scan over all entry numbers begins
  kContinueScan,           // the scan goes on at the search position
  kLookUpInIndex,          // the lookup of the typed text in an index
  kWalkIndexForward,       // the next matching key of the index
  kWalkIndexBack,          // the previous matching key of the index
  kShowFoundEntry,         // a found entry in the search-result view
  kShowSearchSummary,      // the summary with the total value
  kNewEntryFromCriteria,   // the new-entry screen holding the typed criteria
  kListRange,              // the range listing, once its numbers are known
  kListSortedEntry,        // the sorted listing puts out the entry of its current key
  kNextSortedKey,          // the sorted listing steps to its next key

  kFinished,               // the dispatch loop stops
};

}  // namespace kardo
