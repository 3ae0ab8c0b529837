// Entry numbers: entry n is record n of every file of a catalog. The
// catalog's operations take them as whole numbers; on disk they are MBF
// singles (the links of a main record, the entry saved last) or a double
// (the header's count), and a stored number may be anything: a fraction,
// a negative number, 6E+29. The conversion lives here so that every reader
// of a stored number treats such damage alike.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace catalog {

// 0 names no entry (a link to nothing, a record never saved).
using EntryNumber = std::uint32_t;

inline constexpr EntryNumber kNoEntry = 0;
inline constexpr EntryNumber kLargestEntry = std::numeric_limits<EntryNumber>::max();

// A number decoded from MBF as the entry it names: a whole number from 1
// to kLargestEntry, anything else (fractions, negatives, too large, not a
// number) kNoEntry.
inline EntryNumber ToEntryNumber(double stored) {
  if (!(stored >= 1.0 && stored <= static_cast<double>(kLargestEntry))) return kNoEntry;
  if (std::floor(stored) != stored) return kNoEntry;
  return static_cast<EntryNumber>(stored);
}

}  // namespace catalog
