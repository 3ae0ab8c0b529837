// The guard a backup or a restore holds: the lock of every catalog in the
// data directory (and of CAVEL.DAT), the same locks KARDO, CAVEL and
// UTILITY hold while they work on a file, so that no program changes one
// while the backup reads it or the restore replaces it.
#pragma once

#include <memory>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_lock.h"
#include "utility/backup/backup.h"
#include "utility/backup/data_folder.h"

namespace utility::backup {

class CatalogLocks : public CatalogGuard {
 public:
  CatalogLocks(console::FileSystem& files, DataFolder& folder) : files_(files), folder_(folder) {}

  // Takes the lock of every .DAT file in the folder; throws CatalogInUse,
  // holding none, when another program holds one of them.
  void Hold() override;
  void Release() override { held_.clear(); }

 private:
  console::FileSystem& files_;
  DataFolder& folder_;
  std::vector<std::unique_ptr<catalog::CatalogLock>> held_;
};

}  // namespace utility::backup
