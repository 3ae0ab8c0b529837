#include "catalog/level.h"

namespace catalog {

Level LevelOfFiles(int stored) {
  if (stored > 4) return Level::kComplete;
  if (stored > 2) return Level::kDetail;
  return Level::kInsurance;
}

std::optional<Level> NamedLevel(int stored) {
  if (stored < 2) return Level::kInsurance;
  if (stored < 4) return Level::kDetail;
  if (stored < 6) return Level::kComplete;
  return std::nullopt;
}

Level LevelAsNamed(int stored) { return NamedLevel(stored).value_or(Level::kComplete); }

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
