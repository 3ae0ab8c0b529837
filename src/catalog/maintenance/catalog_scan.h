// Reads every record of a catalog in entry order, a run of entries per
// read, for the exports: entry n's main record and, by level, its second
// and third records (zero bytes where a file is shorter).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/field_table.h"

namespace catalog {

class CatalogScan {
 public:
  // Entries 1 to the last whole record of the main file.
  CatalogScan(console::FileSystem& files, const catalog::CatalogNames& names, int level);

  std::uint32_t last_entry() const { return last_entry_; }

  // Moves to the next entry; false after the last.
  bool Next();
  std::uint32_t entry() const { return entry_; }
  std::string_view main() const { return View(main_, kMain); }
  std::string_view second() const { return View(second_, kSecond); }
  std::string_view third() const { return View(third_, kThird); }
  std::string_view record(catalog::EntryRecord which) const;

 private:
  struct Run {
    std::unique_ptr<console::RecordFile> file;
    std::string records;  // the run that holds the current entry
  };
  enum Which { kMain, kSecond, kThird };

  std::string_view View(const Run& run, Which which) const;
  void ReadRun(Run& run, std::uint32_t run_number);

  std::uint32_t last_entry_ = 0;
  std::uint32_t entry_ = 0;
  Run main_, second_, third_;
};

}  // namespace catalog
