// What the index search shares with the sorted listing.
#pragma once

#include <string>

#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

// The index lookup: keeps the first 40 characters of the criterion of
// field `index` (1 DESCRIPTION, 2 MODEL#, 3 ID MARK) as the search text,
// steps index `index` to the first key that begins with it, and remembers
// the index for the walk and the reposition after a save. Returns the
// index's result code; on 0 `entry` is the entry of the key found.
ndx::Result IndexLookup(IndexSet& indexes, const SearchCriteriaArray& criteria, int index, EntryNumber& entry);

// An index that fails while it is walked: the code is shown, and after a
// key the program goes on at the full restart.
Step ReportIndexWalkFailure(Kardo& k, ndx::Result code);

}  // namespace kardo
