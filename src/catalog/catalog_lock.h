// The advisory lock that keeps a second program off a catalog: an
// exclusive lock on the catalog's main file (with its folder's lock held
// shared, so that a backup or restore can hold the whole folder: see
// console/folder_lock.h), held while a program works on the catalog. The file is opened close-on-exec, so a hand-over to another
// program never passes the lock on by accident; ending the program, or
// Release, gives it up.
#pragma once

#include <memory>
#include <string>

#include "console/files.h"

namespace catalog {

class CatalogLock {
 public:
  // Takes the lock on `data_file_name` (created empty when missing, as the
  // catalog's opening creates it). True when this program holds it now,
  // also when it held it already; false when another program does: the
  // lock of any catalog held before is given up either way.
  bool Take(console::FileSystem& files, const std::string& data_file_name);
  void Release() {
    file_.reset();
    name_.clear();
  }

 private:
  std::unique_ptr<console::RecordFile> file_;
  std::string name_;
};

}  // namespace catalog
