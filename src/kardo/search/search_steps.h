// The steps of the print/search screen, the search, the listings and their
// reports. Each runs until it must jump and returns the step to jump to.
#pragma once

#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

// The print/search screen (main-menu item 3, and the way back from every
// search and listing).
Step EnterSearchScreen(Kardo& k);
Step ClearSearchScreen(Kardo& k);
Step ShowSearchKeys(console::ProgramContext& program);
Step ToggleOutput(console::ProgramContext& program, SearchRun& run);

// The searches: F6, F8 and F7, the scan over the entry numbers, the next
// and previous match, the search-result view and the summary.
Step NormalSearchStart(Kardo& k);
Step NonIndexedSearchStart(Kardo& k);
Step DeletedSearchStart(Kardo& k);
Step StartSequentialScan(console::ProgramContext& program, SearchRun& run);
Step ContinueScan(Kardo& k, OpenCatalog& open);
Step NextMatch(Kardo& k);
Step PreviousMatch(Kardo& k);
Step ShowFoundEntry(Kardo& k, OpenCatalog& open);
// After F5 in the search-result view: the saved entry shown again.
Step ShowSavedMatchAgain(Kardo& k);
Step ShowSearchSummary(Kardo& k);

// The search through an index: the lookup of the typed text, the walk to
// the next or previous matching key, and the new entry made from the
// criteria when the user asks for it there.
Step LookUpInIndex(Kardo& k, OpenCatalog& open);
// The way the index walk steps from the key it is at: the step of the walk
// carries it.
enum class IndexDirection { kNext, kPrevious };
Step WalkIndex(Kardo& k, OpenCatalog& open, IndexDirection direction);
Step NewEntryFromCriteria(Kardo& k, OpenCatalog& open);

// F3: the range listing; the end-of-listing step.
Step AskRange(Kardo& k);
Step ListRange(Kardo& k, OpenCatalog& open);
Step EndOfListing(console::ProgramContext& program, SearchRun& run);

// F4: the sorted listing of all entries through an index, its walk, and
// the step after an entry shown by it was saved.
Step StartSortedListing(Kardo& k, OpenCatalog& open);
Step ListSortedEntry(Kardo& k, OpenCatalog& open);
Step NextSortedKey(Kardo& k, OpenCatalog& open);
Step KeepListedEntrySaved(Kardo& k);

}  // namespace kardo
