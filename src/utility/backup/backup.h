// Backup and restore of the suite's files in the data directory: one
// .tar.gz (libarchive) holding a MANIFEST and every file of the suite.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "attachments/secret.h"
#include "console/clock.h"
#include "utility/backup/data_folder.h"
#include "utility/backup/manifest.h"
#include "utility/output_file.h"

namespace utility::backup {

// Held while a backup reads, or a restore replaces, the files, so that no
// program changes a catalog meanwhile (CatalogLocks takes every catalog's
// lock). Hold throws CatalogInUse when another program holds one.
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
class ArchiveRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A backup or restore that cannot start because another program works on
// one of the files; nothing was read or changed.
class CatalogInUse : public ArchiveRefused {
 public:
  using ArchiveRefused::ArchiveRefused;
};

// Writes the backup of `folder` to `path` (a temporary name first, renamed
// when complete); the MANIFEST's lines.
std::vector<ManifestLine> WriteBackup(DataFolder& folder, CatalogGuard& guard, OutputFiles& outputs,
                                      const std::string& path, const console::DateTime& now);

// A backup read whole and checked against its MANIFEST.
struct CheckedArchive {
  std::vector<ManifestLine> manifest;
  std::map<std::string, std::string> files;  // name -> bytes
};

// Reads the archive at `path` and checks every file against the MANIFEST;
// throws ArchiveRefused with the reason.
// An encrypted backup (see attachments/encrypted_stream.h) is decrypted
// with `passphrase` in memory only; a wrong passphrase, a changed byte or a
// file cut short is refused like any damage.
CheckedArchive ReadCheckedArchive(const std::string& path, const attachments::Secret* passphrase = nullptr);

struct RestoreResult {
  std::string saved_folder;        // BEFORE-RESTORE-..., empty when nothing was there
  std::vector<std::string> moved;  // the files moved into it
  std::vector<std::string> restored;
};

// Replaces the suite's files in `folder` with those of `archive`: each is
// first written under a temporary name and synced; only when all are
// written are the suite's present files moved into BEFORE-RESTORE-<date-
// time>/ and the new ones renamed into place. A failure while writing
// removes the temporary files and leaves the folder as it was.
RestoreResult RestoreArchive(DataFolder& folder, CatalogGuard& guard, const CheckedArchive& archive,
                             const console::DateTime& now);

// The name of the folder for the files a restore replaces.
std::string SavedFolderName(const console::DateTime& now);

}  // namespace utility::backup
