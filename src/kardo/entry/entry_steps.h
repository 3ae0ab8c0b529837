// The steps of the entry screen and its workflows. Each runs until it must
// jump and returns the step to jump to.
#pragma once

#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

// The key loops of the three pages and the entries into the page-1 loop.
Step ShowPageOneAndType(Kardo& k);
Step NumberPageOneAndType(console::ProgramContext& program, EntryScreenState& entry);
Step PageOneKeys(Kardo& k);
Step PageTwoKeys(Kardo& k);
Step PageThreeKeys(Kardo& k);
// ESC and F10: the cells emptied, the Enter of F10 discarded, then the
// count stored (new entries) and the settings reload.
Step LeaveEntryScreen(Kardo& k);

// The save procedure shared by every mode that saves.
Step SaveEntry(Kardo& k, OpenCatalog& open);

// The new-entry workflow.
Step NewEntryStart(Kardo& k);
Step NextNewEntry(Kardo& k, OpenCatalog& open);
Step CopyLastEntry(Kardo& k, OpenCatalog& open);
Step StoreEntryCount(Kardo& k, OpenCatalog& open);
// Moves the current entry, the stored count plus one, past the records in
// use beyond the count (FirstFreeEntry), counting each one and showing the
// count while it searches.
void SkipEntriesInUse(Kardo& k, Catalog& catalog);

// The edit workflow.
Step AskEntryToEdit(Kardo& k, OpenCatalog& open);
Step PreviousEntry(Kardo& k, OpenCatalog& open);
Step NextEntry(Kardo& k, OpenCatalog& open);
Step DeleteToggle(Kardo& k, OpenCatalog& open);

}  // namespace kardo
