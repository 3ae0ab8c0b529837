// Restoring a checked backup into the data directory: the archive read a
// second time into temporaries, then the moves of console/restore_journal.h.
#include <cstdio>
#include <set>

#include "console/restore_journal.h"
#include "console/terminal_text.h"
#include "backup/backup.h"
#include "backup/suite_files.h"

namespace backup {
namespace {

// Gives the guard back however the restore ends.
class HeldGuard {
 public:
  explicit HeldGuard(CatalogGuard& guard) : guard_(guard) { guard_.Hold(); }
  ~HeldGuard() { guard_.Release(); }
  HeldGuard(const HeldGuard&) = delete;
  HeldGuard& operator=(const HeldGuard&) = delete;

 private:
  CatalogGuard& guard_;
};

std::string FreeName(DataFolder& folder, const std::string& base) {
  std::string name = base;
  for (int n = 2; folder.Exists(name); ++n) name = base + "-" + std::to_string(n);
  return name;
}

// What the files of the archive take on disk, a block each at least.
std::uint64_t BytesNeeded(const CheckedArchive& archive) {
  constexpr std::uint64_t kBlock = 4096;
  std::uint64_t needed = kBlock;  // the journal
  for (const auto& [name, file] : archive.files) needed += (file.size + kBlock - 1) / kBlock * kBlock + kBlock;
  return needed;
}

void RequireRoom(DataFolder& folder, const CheckedArchive& archive) {
  const std::uint64_t needed = BytesNeeded(archive);
  const std::uint64_t free = folder.FreeBytes();
  if (needed > free) {
    RefuseArchive(archive.path, "its files need " + std::to_string(needed) + " bytes, and " +
                                    console::TerminalSafe(folder.path()) + " has " + std::to_string(free) +
                                    " bytes free");
  }
}

// The archive's files written under temporary names before anything of
// the present is touched. A plain file is written beside its place
// (".KARDO.DAT.restoring"); a catalog's attachments go into a whole new
// attachment folder (".HOUSE.ATT.restoring/12/receipt.pdf") that takes the
// old folder's place in one move.
class Staging {
 public:
  explicit Staging(DataFolder& folder) : folder_(folder) {}

  // [R1] a new name, never one that is there (a planted link included)
  std::unique_ptr<console::NewFile> Create(const std::string& name) {
    const std::string place = IsAttachmentFile(name) ? AttachmentFolderOf(name) : name;
    if (places_.insert(place).second && place != name) Make(console::RestoringName(place));
    std::string temporary = console::RestoringName(place);
    if (place != name) {
      const std::string rest = name.substr(place.size());  // "/12/receipt.pdf"
      const std::string entry_folder = temporary + rest.substr(0, rest.rfind('/'));
      if (!folder_.IsFolder(entry_folder)) Make(entry_folder);
      temporary += rest;
    }
    written_.push_back(temporary);
    return folder_.CreateNew(temporary);
  }

  // [R1] the names of the temporaries on disk before the journal
  void Sync() {
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) folder_.SyncFolder(*it);
    folder_.Sync();
  }

  // Removes every temporary file and folder; never throws.
  void Discard() noexcept {
    for (const std::string& name : written_) folder_.Remove(name);
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) folder_.RemoveFolder(*it);
  }

  // What takes a place: each plain file, each attachment folder.
  const std::set<std::string>& places() const { return places_; }

 private:
  void Make(const std::string& name) {
    folder_.MakeFolder(name);
    made_.push_back(name);
  }

  DataFolder& folder_;
  std::set<std::string> places_;
  std::vector<std::string> written_;
  std::vector<std::string> made_;  // in the order made
};

// The second reading: each file into its temporary, hashed again, and the
// archive refused when anything differs from what was checked.
void Stage(Staging& staging, const CheckedArchive& archive, const Secret* passphrase) {
  const auto changed = [&] { RefuseArchive(archive.path, "it changed after it was checked"); };
  const ArchiveScan scan =
      ScanArchive(archive.path, passphrase, kNoRoomLimit, [&](const std::string& name, std::uint64_t size) {
        const auto checked = archive.files.find(name);
        if (checked == archive.files.end() || checked->second.size != size) changed();
        return staging.Create(name);
      });
  if (scan.manifest_text != archive.manifest_text || scan.files != archive.files) changed();
  staging.Sync();
}

// Every present file of the suite makes way, not only those the archive
// holds: an index left from after the backup would not match its restored
// catalog, nor attachments its entries. An attachment folder moves whole,
// and so does anything, a link too, that stands where a restored name goes.
console::RestoreMoves PlanMoves(DataFolder& folder, const Staging& staging, const console::DateTime& now,
                                std::vector<std::string>& counted) {
  const FolderListing listing = folder.List();
  std::set<std::string> aside;
  for (const std::string& name : listing.files) {
    if (!IsSuiteFile(name)) continue;
    counted.push_back(name);
    aside.insert(IsAttachmentFile(name) ? AttachmentFolderOf(name) : name);
  }
  for (const std::string& name : listing.links) {
    counted.push_back(name);
    aside.insert(name.substr(0, name.find('/')));
  }
  for (const std::string& name : staging.places()) {
    if (folder.Exists(name)) aside.insert(name);
  }
  console::RestoreMoves moves;
  if (!aside.empty()) moves.saved_folder = FreeName(folder, SavedFolderName(now));
  moves.aside.assign(aside.begin(), aside.end());
  moves.into_place.assign(staging.places().begin(), staging.places().end());
  return moves;
}

// The moves, journalled; a failure among them moves everything back.
void Move(DataFolder& folder, Staging& staging, const console::RestoreMoves& moves) {
  try {
    console::BeginRestoreMoves(folder, moves);
  } catch (...) {
    staging.Discard();
    throw;
  }
  try {
    console::CompleteRestoreMoves(folder, moves);
  } catch (const console::DeviceError& failure) {
    try {
      console::UndoRestoreMoves(folder, moves);
    } catch (const console::DeviceError& undo) {
      throw RestoreUnfinished(std::string("the restore stopped among its moves (") + failure.what() +
                              ") and could not move the files back (" + undo.what() +
                              "); it is completed when UTILITY, KARDO or CAVEL next starts in " +
                              console::TerminalSafe(folder.path()));
    }
    staging.Discard();
    throw;
  }
}

}  // namespace

std::string SavedFolderName(const console::DateTime& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "BEFORE-RESTORE-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second);
  return buffer;
}

RestoreResult RestoreArchive(DataFolder& folder, CatalogGuard& guard, const CheckedArchive& archive,
                             const console::DateTime& now, const Secret* passphrase) {
  const HeldGuard held(guard);
  console::ResumeRestoreMoves(folder);  // a restore stopped earlier, completed first
  for (const std::string& name : folder.List().restore_temporaries) folder.RemoveTree(name);
  RequireRoom(folder, archive);

  Staging staging(folder);
  RestoreResult result;
  console::RestoreMoves moves;
  try {
    Stage(staging, archive, passphrase);
    moves = PlanMoves(folder, staging, now, result.moved);
  } catch (...) {
    staging.Discard();
    throw;
  }
  Move(folder, staging, moves);
  result.saved_folder = moves.saved_folder;
  if (result.saved_folder.empty()) result.moved.clear();
  for (const ManifestLine& line : archive.manifest) result.restored.push_back(line.name);
  return result;
}

}  // namespace backup
