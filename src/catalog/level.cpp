/*
 * Gives the words shown for a level; a stored number goes through NamedLevel first, so 4 gives
 * COMPLETE and 6 NOT SET.
 */
#include "catalog/level.h"

namespace catalog {

std::string LevelName(Level level) {
  switch (level) {
    case Level::kInsurance: return "INSURANCE";
    case Level::kDetail: return "DETAIL";
    case Level::kComplete: return "COMPLETE";
  }
  return "NOT SET";
}

std::string LevelName(int stored) {
  const std::optional<Level> named = NamedLevel(stored);
  return named ? LevelName(*named) : "NOT SET";
}

}  // namespace catalog
