// Entry numbers: entry n is record n of every file of a catalog. The
// catalog's operations take them as whole numbers; on disk they are MBF
// singles (the links of a main record, the entry saved last) or a double
// (the header's count), and a stored number may be anything: a fraction,
// a negative number, 6E+29. The conversion lives here so that every reader
// of a stored number treats such damage alike.
//
// EntryNumber is its own type so that an entry number cannot be mixed up
// with a page, a criterion or an index number, and so that a real reaches
// the catalog only through ToEntryNumber, which decides what a fraction
// stands for: built from a whole number only on purpose (explicitly), never
// from a real, and read back as a whole number only through value().
#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

namespace catalog {

class EntryNumber {
 public:
  // 0 names no entry (a link to nothing, a record never saved).
  constexpr EntryNumber() = default;
  constexpr explicit EntryNumber(std::uint32_t number) : number_(number) {}
  // A real would be cut to a whole number on the way in: ToEntryNumber is
  // the one way from a real.
  template <std::floating_point Real> explicit EntryNumber(Real) = delete;

  constexpr std::uint32_t value() const { return number_; }

  // The neighbours in the files: the next one wraps to no entry after the
  // largest, the previous one of entry 1 is no entry.
  constexpr EntryNumber Next() const { return EntryNumber(number_ + 1u); }
  constexpr EntryNumber Previous() const { return EntryNumber(number_ - 1u); }

  // How many entries run from `first` to this one, both counted (0 when
  // this one comes before `first`).
  constexpr std::uint64_t CountFrom(EntryNumber first) const {
    return number_ < first.number_ ? 0 : std::uint64_t{number_} - first.number_ + 1;
  }

  // The digits, as messages and screens show an entry number.
  std::string ToString() const { return std::to_string(number_); }

  friend constexpr auto operator<=>(EntryNumber, EntryNumber) = default;
  friend std::ostream& operator<<(std::ostream& out, EntryNumber entry) { return out << entry.number_; }

 private:
  std::uint32_t number_ = 0;
};

inline constexpr EntryNumber kNoEntry{};
inline constexpr EntryNumber kLargestEntry{std::numeric_limits<std::uint32_t>::max()};

// A number decoded from MBF as the entry it names: a whole number from 1
// to kLargestEntry, anything else (fractions, negatives, too large, not a
// number) kNoEntry.
inline EntryNumber ToEntryNumber(double stored) {
  if (!(stored >= 1.0 && stored <= static_cast<double>(kLargestEntry.value()))) return kNoEntry;
  if (std::floor(stored) != stored) return kNoEntry;
  return EntryNumber(static_cast<std::uint32_t>(stored));
}

// The way back, as a link or the entry saved last is stored: an MBF single,
// exact up to 2^24 and rounded above, as the files have always held it.
inline float ToStoredSingle(EntryNumber entry) { return static_cast<float>(entry.value()); }

}  // namespace catalog
