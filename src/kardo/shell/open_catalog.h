// The catalog KARDO works on, as one object: the lock that keeps every
// other program off it, its three indexes and its files. The settings
// reload builds it whole (CatalogOpening); a screen that works on the
// catalog takes it by reference.
#pragma once

#include <memory>
#include <string>

#include "console/files.h"
#include "kardo/catalog_vocabulary.h"
#include "catalog/catalog.h"
#include "catalog/catalog_lock.h"
#include "catalog/entry_indexes.h"

namespace kardo {

// The three indexes of the current catalog (1 DESCRIPTION, 2 MODEL#,
// 3 ID MARK) and the index search in progress.
struct IndexSet : catalog::EntryIndexes {
  explicit IndexSet(console::FileSystem& files) : EntryIndexes(files) {}

  int lookup_index = 1;                 // the index of the last lookup
  std::string search_text;              // the text of the last lookup
};

class OpenCatalog {
 public:
  OpenCatalog(CatalogLock lock, std::unique_ptr<IndexSet> indexes, std::unique_ptr<Catalog> catalog)
      : lock_(std::move(lock)), indexes_(std::move(indexes)), catalog_(std::move(catalog)) {}

  Catalog& catalog() { return *catalog_; }
  IndexSet& indexes() { return *indexes_; }
  const CatalogNames& names() const { return catalog_->names(); }

  // The catalog's redo log emptied into its files before KARDO lets go of
  // it: what another program or a reader outside the suite opens is then
  // whole on disk. Should the disk refuse, the next program to open the
  // catalog replays the log: nothing is lost, so nothing is told.
  void Checkpoint();
  // The end of the program: the log emptied, the indexes closed.
  void Close();
  // Before another program starts: closed as at the end, and the lock
  // given up, so that the program started next finds the catalog free.
  void HandOver();

 private:
  friend class CatalogOpening;

  CatalogLock lock_;
  std::unique_ptr<IndexSet> indexes_;
  std::unique_ptr<Catalog> catalog_;
};

// The opening of the catalog the settings name, part by part in the
// settings reload's order: the lock, then (after the recovery) the
// indexes, then the files. The catalog open before stays open until the
// new one is whole, so that a failure can bring it back; two of its parts
// carry over meanwhile and go back to it should the opening fail: the
// index kit (the index files it found damaged stay refused for the run)
// and the lock when both name one file (a second lock on the file would
// refuse KARDO itself).
class CatalogOpening {
 public:
  CatalogOpening(console::FileSystem& files, OpenCatalog* before);
  ~CatalogOpening();
  CatalogOpening(const CatalogOpening&) = delete;
  CatalogOpening& operator=(const CatalogOpening&) = delete;

  // False when another program holds the catalog; the lock of the catalog
  // open before is kept either way.
  bool TakeLock(const std::string& data_file_name);
  IndexSet& indexes() { return *indexes_; }
  // The opened catalog files complete it: the catalog whole, to replace
  // the one open before.
  std::unique_ptr<OpenCatalog> Complete(std::unique_ptr<Catalog> catalog);

 private:
  console::FileSystem& files_;
  OpenCatalog* before_;
  CatalogLock lock_;
  bool lock_carried_over_ = false;
  std::unique_ptr<IndexSet> indexes_;
};

}  // namespace kardo
