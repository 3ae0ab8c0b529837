// The journal of a restore's moves. A restore first writes every file of
// the backup under a temporary name (RestoringName); then it moves the
// files there now into the saved folder (BEFORE-RESTORE-...), and the
// temporaries into their places. Those moves are many renames, and a
// program stopped among them (a kill, a power cut) would leave a folder
// of mixed files; so they are written down first, and whoever finds the
// journal completes them: the restore itself, a second restore, or any
// program starting in the data directory (PrepareDataDirectory).
//
// The direction is forward: once the journal is on disk every temporary
// it names is whole, so completing is always possible and loses nothing.
//
// Durability rules (cited as [Rn] where they are kept):
//  R1  Every temporary is written under a new name (O_CREAT|O_EXCL|
//      O_NOFOLLOW, mode 0600) and fsynced before it is closed, and the
//      folders holding temporaries and the data directory are synced,
//      before the journal is written: a journal never names a temporary
//      that a crash could lose.
//  R2  The journal is written whole under its temporary name, fsynced,
//      renamed into place and the data directory synced before the first
//      move: there is either no journal and nothing moved, or a whole one.
//  R3  A move is done when its target exists, and is made (a rename, which
//      is atomic) when only its source does; so every move is done at most
//      once however often the journal is replayed, and a replay may stop
//      anywhere and be run again.
//  R4  Every move aside is made, and the saved folder and the data
//      directory synced, before the first temporary goes into place: no
//      file takes a name whose old file's move could still be lost.
//  R5  After the last move the data directory is synced before the journal
//      is removed, and synced again after.
//  R6  Only a holder of the data directory's exclusive lock (FolderLock)
//      writes, replays or undoes a journal, and no other program opens a
//      file there meanwhile: the names R3 tests change only by the moves.
//  R7  An undo (a restore that failed in its own moves) is R3 backwards,
//      synced before the journal is removed; an undo cut short keeps the
//      journal, and the next replay then completes the restore forward.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/synced_folder.h"

namespace console {

inline constexpr const char* kRestoreJournalName = ".RESTORE.JOURNAL";
// The journal while it is written [R2]; one left by a stop is stale.
inline constexpr const char* kRestoreJournalTemporary = ".RESTORE.JOURNAL.restoring";

// The temporary a restored file or attachment folder is written under
// before it is moved into place: ".KARDO.DAT.restoring".
std::string RestoringName(const std::string& name);

// The moves of one restore: each name in `aside` moves into
// `saved_folder` under its own name; then RestoringName(name) of each in
// `into_place` moves to `name`. Names are plain names of the data
// directory (no "/").
struct RestoreMoves {
  std::string saved_folder;  // "" when there is nothing to move aside
  std::vector<std::string> aside;
  std::vector<std::string> into_place;
  bool operator==(const RestoreMoves&) const = default;
};

std::string FormatRestoreJournal(const RestoreMoves& moves);
// The moves a journal names; false when the text is not a whole journal
// of names a restore could have written.
bool ParseRestoreJournal(const std::string& text, RestoreMoves& moves);

// Writes the journal [R2]; on a failure no journal is left.
void BeginRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves);
// Makes every move not yet made and removes the journal [R3-R5].
void CompleteRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves);
// Moves everything back and removes the journal [R7]; throws, keeping
// the journal, when a move back fails.
void UndoRestoreMoves(SyncedFolder& folder, const RestoreMoves& moves);

// Completes the restore whose journal lies in the folder, if any [R6: the
// caller holds the lock]. Returns whether there was one; throws
// DeviceError when it cannot be read or a move fails.
bool ResumeRestoreMoves(SyncedFolder& folder);

// At a program's start in `directory` ("" for the current one): completes
// a restore that was stopped among its moves. Nothing when the
// directory can be used, otherwise the reason. When another program holds
// the directory (a restore still running), the journal is its own and is
// left alone.
std::optional<std::string> FinishStoppedRestore(const std::string& directory);

}  // namespace console
