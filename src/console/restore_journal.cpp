#include "console/restore_journal.h"

#include <sstream>

#include "console/concat.h"
#include "console/device_error.h"
#include "console/folder_lock.h"

namespace console {
namespace {

constexpr const char* kFirstLine = "BelongingsBook restore journal 1";
constexpr const char* kSavedPrefix = "BEFORE-RESTORE-";
// A journal names each top-level file of a backup at most twice.
constexpr std::size_t kMaxJournalBytes = 64u << 20;

// A name a restore moves: one entry of the data directory, nothing that
// could lead out of it.
bool IsMovableName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32 || c == 127) return false;
  }
  return true;
}

std::string InSaved(const RestoreMoves& moves, const std::string& name) { return moves.saved_folder + "/" + name; }

// [R3] The move made at most once: done when its target exists.
void MoveUnlessMade(SyncedFolder& folder, const std::string& from, const std::string& to) {
  if (folder.Exists(to) || !folder.Exists(from)) return;
  folder.Rename(from, to);
}

void MakeSavedFolder(SyncedFolder& folder, const RestoreMoves& moves) {
  if (folder.IsFolder(moves.saved_folder)) return;
  if (folder.Exists(moves.saved_folder)) {
    throw DeviceError(error_code::kPathFileAccess,
                      "cannot make the folder " + folder.path() + "/" + moves.saved_folder + ": something else has its name");
  }
  folder.MakeFolder(moves.saved_folder);
}

void RemoveJournal(SyncedFolder& folder) {
  folder.Sync();  // [R5] every move on disk before the journal goes
  folder.Remove(kRestoreJournalName);
  folder.Sync();
}

}  // namespace

std::string RestoringName(const std::string& name) { return "." + name + ".restoring"; }

std::string FormatRestoreJournal(const RestoreMoves& moves) {
  std::string text = std::string(kFirstLine) + "\n";
  if (!moves.saved_folder.empty()) text += "saved " + moves.saved_folder + "\n";
  for (const std::string& name : moves.aside) text += "aside " + name + "\n";
  for (const std::string& name : moves.into_place) text += "place " + name + "\n";
  return text + "end " + std::to_string(moves.aside.size() + moves.into_place.size()) + "\n";
}

bool ParseRestoreJournal(const std::string& text, RestoreMoves& moves) {
  moves = RestoreMoves{};
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != kFirstLine) return false;
  bool ended = false;
  while (std::getline(in, line)) {
    if (ended) return false;  // nothing after the end
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) return false;
    const std::string word = line.substr(0, blank);
    const std::string name = line.substr(blank + 1);
    if (word == "end") {
      if (name != std::to_string(moves.aside.size() + moves.into_place.size())) return false;
      ended = true;
      continue;
    }
    if (!IsMovableName(name)) return false;
    if (word == "saved" && moves.saved_folder.empty() && moves.aside.empty() && moves.into_place.empty() &&
        name.rfind(kSavedPrefix, 0) == 0) {
      moves.saved_folder = name;
    } else if (word == "aside" && !moves.saved_folder.empty() && moves.into_place.empty()) {
      moves.aside.push_back(name);
    } else if (word == "place") {
      moves.into_place.push_back(name);
    } else {
      return false;
    }
  }
  // A saved folder is named only for what moves into it.
  return ended && in.eof() && moves.saved_folder.empty() == moves.aside.empty();
}

void BeginRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves) {
  folder.Remove(kRestoreJournalTemporary);  // a stale one of a stopped restore
  try {
    WriteNewFile(folder, kRestoreJournalTemporary, FormatRestoreJournal(moves));  // [R2]
    folder.Rename(kRestoreJournalTemporary, kRestoreJournalName);
    folder.Sync();
  } catch (...) {
    folder.Remove(kRestoreJournalTemporary);
    folder.Remove(kRestoreJournalName);
    try {
      folder.Sync();
    } catch (const DeviceError&) {
      // The failure on its way is the one to tell.
    }
    throw;
  }
}

void CompleteRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves) {
  if (!moves.aside.empty()) {
    MakeSavedFolder(folder, moves);
    for (const std::string& name : moves.aside) MoveUnlessMade(folder, name, InSaved(moves, name));
    // [R4] everything aside on disk before anything takes a place
    folder.SyncFolder(moves.saved_folder);
    folder.Sync();
  }
  for (const std::string& name : moves.into_place) MoveUnlessMade(folder, RestoringName(name), name);
  RemoveJournal(folder);
}

void UndoRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves) {
  // [R7] R3 backwards: a move is undone when its source is free again.
  for (auto it = moves.into_place.rbegin(); it != moves.into_place.rend(); ++it) {
    MoveUnlessMade(folder, *it, RestoringName(*it));
  }
  for (auto it = moves.aside.rbegin(); it != moves.aside.rend(); ++it) {
    MoveUnlessMade(folder, InSaved(moves, *it), *it);
  }
  if (!moves.saved_folder.empty()) folder.RemoveFolder(moves.saved_folder);
  RemoveJournal(folder);
}

bool ResumeRestoreMoves(SyncedFolder& folder) {
  const std::optional<std::string> text = folder.ReadSmall(kRestoreJournalName, kMaxJournalBytes);
  if (!text) return false;
  RestoreMoves moves;
  if (!ParseRestoreJournal(*text, moves)) {
    throw DeviceError(error_code::kDeviceIoError,
                      "the journal " + folder.path() + "/" + kRestoreJournalName + " of a stopped restore is damaged");
  }
  CompleteRestoreMoves(folder, moves);
  return true;
}

std::optional<std::string> FinishStoppedRestore(const std::string& directory) {
  PosixSyncedFolder folder(directory.empty() ? "." : directory);
  if (!folder.Exists(kRestoreJournalName)) return std::nullopt;
  try {
    FolderLock lock;
    if (!lock.Take(folder.path(), FolderLock::Mode::kExclusive)) return std::nullopt;  // [R6] a restore still at work
    ResumeRestoreMoves(folder);
  } catch (const DeviceError& error) {
    return Concat({"a restore stopped part way cannot be completed: ", error.what()});
  }
  return std::nullopt;
}

}  // namespace console
