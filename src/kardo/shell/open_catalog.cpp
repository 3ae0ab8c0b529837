/*
 * Lets go of the open catalog in widening steps and puts its successor together. HandOver builds
 * on Close, and Close on Checkpoint, so the log is emptied before the indexes close and the lock
 * goes last. An opening borrows parts of the catalog before it by moving them out.
 */
#include "kardo/shell/open_catalog.h"

#include "console/device_error.h"

namespace kardo {

void OpenCatalog::Checkpoint() {
  try {
    catalog_->Checkpoint(true);  // the redo log's rule 5
  } catch (const console::DeviceError&) {
  }
}

void OpenCatalog::Close() {
  Checkpoint();
  indexes_->Close();
}

void OpenCatalog::HandOver() {
  Close();
  lock_.Release();
}

CatalogOpening::CatalogOpening(console::FileSystem& files, OpenCatalog* before)
    : files_(files),
      before_(before),
      indexes_(before ? std::move(before->indexes_) : std::make_unique<IndexSet>(files)) {}

// Runs the way back for a failed opening; Complete clears before_, so after a success nothing is
// returned.
CatalogOpening::~CatalogOpening() {
  if (!before_) return;
  if (indexes_) before_->indexes_ = std::move(indexes_);
  if (lock_carried_over_) before_->lock_ = std::move(lock_);
}

bool CatalogOpening::TakeLock(const std::string& data_file_name) {
  if (before_ && files_.PathOf(before_->names().data_file_name) == files_.PathOf(data_file_name)) {
    lock_ = std::move(before_->lock_);
    lock_carried_over_ = true;
  }
  return lock_.Take(files_, data_file_name);
}

std::unique_ptr<OpenCatalog> CatalogOpening::Complete(std::unique_ptr<Catalog> catalog) {
  auto whole = std::make_unique<OpenCatalog>(std::move(lock_), std::move(indexes_), std::move(catalog));
  before_ = nullptr;
  return whole;
}

}  // namespace kardo
