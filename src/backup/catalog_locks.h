// The guard a backup or a restore holds: the data directory's exclusive
// folder lock (console/folder_lock.h), which every program's lock of a
// catalog or of CAVEL.DAT holds shared, so that no program changes a file
// while the backup reads it or the restore replaces it. One descriptor
// holds every catalog, however many there are.
#pragma once

#include "console/folder_lock.h"
#include "backup/backup.h"
#include "backup/data_folder.h"

namespace backup {

class CatalogLocks : public CatalogGuard {
 public:
  explicit CatalogLocks(DataFolder& folder) : folder_(folder) {}

  // Takes the folder's lock, then looks at each .DAT file's own lock, one
  // at a time, for a program that holds a file without the folder (of an
  // older make, or on a folder that could not be locked); throws
  // CatalogInUse, holding nothing, naming the file in use.
  void Hold() override;
  void Release() override { lock_.Release(); }

 private:
  [[noreturn]] void InUse();

  DataFolder& folder_;
  console::FolderLock lock_;
};

}  // namespace backup
