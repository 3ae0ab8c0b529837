// The parts of the search engine that the index search and the sorted
// listing share with the sequential search: testing a found entry, putting
// it out, and going on after it.
#pragma once

#include <optional>
#include <string>

#include "kardo/shell/function_keys.h"
#include "kardo/shell/kardo.h"
#include "kardo/shell/step.h"

namespace kardo {

// MatchEntry on the entry whose main record is in the search's records (the
// search position), and OutputMatch when it matches. Returns the step to
// jump to (the search-result view, the print/search screen after F9 or an
// abandoned report, the full restart after Escape), or nothing when the
// search goes on with the next entry.
std::optional<Step> MatchAndOutput(Kardo& k, Catalog& catalog);

// OutputMatch: puts out the entry at the search position, whose main record
// is in the search's records, by `output_mode`.
// In a normal search an entry that passed without any active criterion is
// not put out: the search ends on the print/search screen.
std::optional<Step> OutputMatch(Kardo& k);

// How the search goes on after an entry: the sorted listing's walk, the
// index walk, or the next entry number.
enum class NextWay { kSortedListing, kIndexWalk, kSequential };
// NextMatch's first step (the "SEARCHING..." message) and its choice.
NextWay BeginNextMatch(Kardo& k);

// Whatever a search or listing leaves when it ends, however it ends: the
// printed report handed to its destination, and the index keys of entries
// saved while the sorted listing showed them brought up to date. False
// when adding those keys failed: the message has been shown and the
// program goes on at the full restart.
bool EndSearchOutput(Kardo& k);

}  // namespace kardo
