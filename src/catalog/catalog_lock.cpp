/*
 * Holds at most one locked file at a time: the old lock is given up before the new file opens, and
 * that file is kept only once locked.
 */
#include "catalog/catalog_lock.h"

#include "catalog/catalog_records.h"

namespace catalog {

bool CatalogLock::Take(console::FileSystem& files, const std::string& data_file_name) {
  const std::string path = files.PathOf(data_file_name);
  if (file_ && name_ == path) return true;
  Release();
  auto file = files.OpenRecords(data_file_name, main_record::kLength);
  if (!file->TryLock()) return false;
  file_ = std::move(file);
  name_ = path;
  return true;
}

}  // namespace catalog
