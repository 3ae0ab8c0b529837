#include "backup/catalog_locks.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "console/terminal_text.h"

namespace backup {
namespace {

// A main catalog file or the planner's list: the files a program locks.
// The suite's other .DAT files (the planner's colours, the help pages) are
// looked at as well; nobody takes their lock, so that costs nothing.
bool IsLockedKind(const std::string& name) {
  if (name.find('/') != std::string::npos || name.size() < 4) return false;
  std::string ending = name.substr(name.size() - 4);
  std::transform(ending.begin(), ending.end(), ending.begin(), [](unsigned char c) { return std::toupper(c); });
  return ending == ".DAT";
}

// The first .DAT file whose lock another program holds ("" for none).
std::string FileInUse(DataFolder& folder) {
  for (const std::string& name : folder.List().files) {
    if (IsLockedKind(name) && console::FileLockIsHeld(folder.path() + "/" + name)) return name;
  }
  return {};
}

}  // namespace

void CatalogLocks::Hold() {
  if (!lock_.Take(folder_.path(), console::FolderLock::Mode::kExclusive)) InUse();
  // A program that holds its catalog's file alone.
  if (!FileInUse(folder_).empty()) InUse();
}

void CatalogLocks::InUse() {
  lock_.Release();
  const std::string name = FileInUse(folder_);
  const std::string who = name.empty() ? "The data directory " + console::TerminalSafe(folder_.path())
                                       : console::TerminalSafe(name);
  throw CatalogInUse(who + " is in use by another program; end it there, then try again. Nothing was changed.");
}

}  // namespace backup
