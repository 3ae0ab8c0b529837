// A catalog's detail level: which of its files an entry has records in, so
// which fields it keeps and shows.
//
// The header stores the level as a number. KARDO writes only 1, 3 and 5,
// and reads any other number two ways, both kept as they always were:
// - the files it opens: the second file above 2, the third above 4
//   (LevelOfFiles), which the entry screen, the reports and the claim
//   report follow;
// - the name it shows: INSURANCE below 2, DETAIL below 4, COMPLETE below
//   6, NOT SET above (NamedLevel), which the menu and the level screen
//   show, and at which UTILITY's verbs and the phone work (COMPLETE for
//   NOT SET: LevelAsNamed).
// The two part at 2 (named DETAIL, with the files of INSURANCE) and at 4
// (named COMPLETE, with the files of DETAIL).
#pragma once

#include <optional>
#include <string>

namespace catalog {

enum class Level { kInsurance = 1, kDetail = 3, kComplete = 5 };

// Which record of an entry a field belongs to.
enum class EntryRecord { kMain, kSecond, kThird };

// The number the header stores for `level`.
constexpr int StoredLevel(Level level) { return static_cast<int>(level); }

// Inline: KARDO's scans ask for every entry which pages the level has.
constexpr Level LevelOfFiles(int stored) {
  return stored > 4 ? Level::kComplete : stored > 2 ? Level::kDetail : Level::kInsurance;
}
constexpr std::optional<Level> NamedLevel(int stored) {
  if (stored < 2) return Level::kInsurance;
  if (stored < 4) return Level::kDetail;
  if (stored < 6) return Level::kComplete;
  return std::nullopt;
}
constexpr Level LevelAsNamed(int stored) { return NamedLevel(stored).value_or(Level::kComplete); }

// "INSURANCE", "DETAIL", "COMPLETE"; a stored number as NamedLevel names
// it, "NOT SET" when it names none.
std::string LevelName(Level level);
std::string LevelName(int stored);

constexpr bool HasSecondFile(Level level) { return level != Level::kInsurance; }
constexpr bool HasThirdFile(Level level) { return level == Level::kComplete; }
// Whether an entry of `level` has a record in the file of `record`.
constexpr bool LevelHasRecord(Level level, EntryRecord record) {
  switch (record) {
    case EntryRecord::kMain: return true;
    case EntryRecord::kSecond: return HasSecondFile(level);
    case EntryRecord::kThird: return HasThirdFile(level);
  }
  return false;
}

}  // namespace catalog
