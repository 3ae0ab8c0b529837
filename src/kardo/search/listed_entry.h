// How a printed or disk listing shows the entries it puts out on the entry
// screen. Loading an entry into the screen's cells and drawing page 1 costs
// many times what its report line costs, and the terminal shows the screen
// at most about 60 times a second: so an entry is shown when the terminal
// is due to show the screen, and otherwise waits, the last one put out,
// until the next one is due or the listing stops (a key, the end, a way
// out). Shown then, it leaves the screen, the cells and the row texts as
// they would be had every entry been shown, because each entry's showing
// covers all that the one before it drew.
//
// The listing calls ShowWaitingEntry before anything it draws or waits
// for that is not another entry's showing: the summary, a message, a
// prompt, a key it takes.
#pragma once

#include "kardo/search/report_output.h"
#include "kardo/shell/kardo.h"

namespace kardo {

// The legend of a found entry and the message area cleared for it.
void PrepareMatchDisplay(Kardo& k);

// Puts out entry `entry` (its main record in the search's records) to the
// report of `output_mode`, as a found entry of a search or sorted listing
// (kMatch) or as an entry of the range listing (kRange), and shows it now
// or lets it wait. SINGLE sheets show every entry: the report stops for
// each new sheet anyway.
WriteOutcome PutOutListedEntry(Kardo& k, EntryNumber entry, WaitingEntry::Kind as);

// Shows the entry that waits, if any, as it would have been shown.
void ShowWaitingEntry(Kardo& k);

// "SEARCHING..." after an entry put out (NextMatch's first message); noted
// only, while an entry waits, to be drawn after it.
void ShowSearching(console::ProgramContext& program, SearchRun& run);

// "LISTING: " and the number of the entry the range listing put out;
// noted only while that entry waits.
void ShowListingNumber(console::Console& con, const SearchRun& run, EntryNumber entry);

}  // namespace kardo
