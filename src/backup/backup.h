// Backup and restore of the suite's files in the data directory: one
// .tar.gz (libarchive) holding a MANIFEST and every file of the suite.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "backup/secret.h"
#include "console/clock.h"
#include "backup/archive_scan.h"
#include "backup/data_folder.h"
#include "backup/manifest.h"
#include "console/output_file.h"
#include "console/concat.h"
#include "console/user_error.h"

namespace backup {

// Held while a backup reads, or a restore replaces, the files, so that no
// program changes a catalog meanwhile (CatalogLocks holds the data
// directory's lock). Hold throws CatalogInUse when another program holds
// a catalog.
class CatalogGuard {
 public:
  virtual ~CatalogGuard() = default;
  virtual void Hold() = 0;
  virtual void Release() = 0;
};

// For tests of the archive itself: nothing to take.
class NoCatalogLock : public CatalogGuard {
 public:
  void Hold() override {}
  void Release() override {}
};

// An archive that cannot be restored: damaged, truncated, foreign, or
// holding a name that could reach outside the data directory.
class ArchiveRefused : public console::UserError {
 public:
  using console::UserError::UserError;
};

// A backup or restore that cannot start because another program works on
// one of the files; nothing was read or changed.
class CatalogInUse : public ArchiveRefused {
 public:
  using ArchiveRefused::ArchiveRefused;
};

// The most a backup holds, so that no archive (a gzip bomb, a sparse
// file, a flood of empty files) can make reading or restoring it take
// memory, disk or time without bound: each is refused with its reason
// before anything is written. One file: more than any attachment (100 MiB)
// or catalog file; the MANIFEST: a line for each of the files.
inline constexpr std::uint64_t kMaxBackupFileBytes = 256ull << 20;
inline constexpr const char* kMaxBackupFileText = "256 MiB";
inline constexpr std::size_t kMaxBackupFiles = 100000;
inline constexpr std::uint64_t kMaxManifestBytes = 32ull << 20;
// No bound on the files' bytes together (only a restore has a disk to fill).
inline constexpr std::uint64_t kNoRoomLimit = UINT64_MAX;

// A backup that cannot be made of the folder as it is (a file of the
// suite that is a symbolic link, one too large); nothing was written. The
// message is the reason alone.
class BackupRefused : public console::UserError {
 public:
  using console::UserError::UserError;
  std::string Line() const override { return console::Concat({what(), ". No backup was made."}); }
};

// Writes the backup of `folder` to `path` (a temporary name first, renamed
// when complete); the MANIFEST's lines. Each file is streamed: read once
// for its SHA-256 in the MANIFEST, once into the archive.
std::vector<ManifestLine> WriteBackup(DataFolder& folder, CatalogGuard& guard, console::OutputFiles& outputs,
                                      const std::string& path, const console::DateTime& now);

// A backup read through and checked against its MANIFEST. Only the
// MANIFEST is kept: a restore reads the files again from `path`.
struct CheckedArchive {
  std::string path;
  std::vector<ManifestLine> manifest;
  std::string manifest_text;
  std::map<std::string, ScannedFile> files;  // name -> size and SHA-256
  std::uint64_t bytes = 0;                   // of all files together
};

// Reads the archive at `path` and checks every file against the MANIFEST,
// in memory independent of its size; throws ArchiveRefused with the
// reason. `room` bounds the files' bytes together (a restore gives the
// free space of the data directory).
// An encrypted backup (see backup/encrypted_stream.h) is decrypted
// with `passphrase` as it is read, in memory only; a wrong passphrase, a
// changed byte or a file cut short is refused like any damage.
CheckedArchive ReadCheckedArchive(const std::string& path, const Secret* passphrase = nullptr,
                                  std::uint64_t room = kNoRoomLimit);

struct RestoreResult {
  std::string saved_folder;        // BEFORE-RESTORE-..., empty when nothing was there
  std::vector<std::string> moved;  // the files moved into it
  std::vector<std::string> restored;
};

// A restore that failed among its moves and could not move everything
// back: its journal stays, and the next program to start in the data
// directory (or the next restore) completes it.
class RestoreUnfinished : public console::PartialChange {
 public:
  using console::PartialChange::PartialChange;
  std::string Line() const override { return console::Concat({what(), "."}); }
};

// Replaces the suite's files in `folder` with those of `archive`, read a
// second time (with `passphrase` when it is encrypted): first any restore
// stopped earlier is completed and its temporaries removed; each file is
// written under a temporary name and synced, hashed again as it is
// written, so that an archive changed since it was checked is refused;
// only when all are written are the suite's present files moved into
// BEFORE-RESTORE-<date-time>/ and the new ones renamed into place, through
// the journal of console/restore_journal.h. A failure while writing
// removes the temporary files and leaves the folder as it was; one among
// the moves moves everything back (or throws RestoreUnfinished).
RestoreResult RestoreArchive(DataFolder& folder, CatalogGuard& guard, const CheckedArchive& archive,
                             const console::DateTime& now, const Secret* passphrase = nullptr);

// The name of the folder for the files a restore replaces.
std::string SavedFolderName(const console::DateTime& now);

}  // namespace backup
