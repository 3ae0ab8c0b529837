#include "utility/backup/catalog_locks.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace utility::backup {
namespace {

// A main catalog file or the planner's list: the files a program locks.
// The suite's other .DAT files (the planner's colours, the help pages) are
// locked as well; nobody else takes their lock, so that costs nothing.
bool IsLockedKind(const std::string& name) {
  if (name.find('/') != std::string::npos || name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::toupper(c); });
  return ending == ".DAT";
}

}  // namespace

void CatalogLocks::Hold() {
  held_.clear();
  for (const std::string& name : folder_.FileNames()) {
    if (!IsLockedKind(name)) continue;
    auto lock = std::make_unique<catalog::CatalogLock>();
    if (!lock->Take(files_, name)) {
      held_.clear();
      throw CatalogInUse(name + " is in use by another program; end it there, then try again. Nothing was changed.");
    }
    held_.push_back(std::move(lock));
  }
}

}  // namespace utility::backup
