/*
 * Steps through a catalog entry by entry while reading the files in large runs held in memory.
 * Next() advances the entry number and loads the matching run of each open file when a run begins;
 * the record accessors then cut the current entry out of those buffers. Next() must have returned
 * true before a record is asked for, and a view lasts only until a later Next() loads another run.
 */
#include "catalog/maintenance/catalog_scan.h"

#include "catalog/catalog.h"
#include "catalog/catalog_records.h"

namespace catalog {
namespace {

// Entries per read: a run is opened as one record of this many entries.
constexpr std::uint32_t kEntriesPerRun = 1024;
constexpr std::size_t kLengths[3] = {catalog::main_record::kLength, catalog::second_record::kLength,
                                     catalog::third_record::kLength};

}  // namespace

CatalogScan::CatalogScan(console::FileSystem& files, const catalog::CatalogNames& names, int level) {
  // Opened with the length of a single record, so that the count is in entries and not in runs.
  last_entry_ = files.OpenRecords(names.data_file_name, kLengths[kMain])->RecordCount();
  main_.file = files.OpenRecords(names.data_file_name, kLengths[kMain] * kEntriesPerRun);
  // A detail file that is missing reads as empty records; it is not
  // created by looking.
  if (catalog::HasSecondFile(level) && files.Exists(names.da2_name)) {
    second_.file = files.OpenRecords(names.da2_name, kLengths[kSecond] * kEntriesPerRun);
  }
  if (catalog::HasThirdFile(level) && files.Exists(names.da3_name)) {
    third_.file = files.OpenRecords(names.da3_name, kLengths[kThird] * kEntriesPerRun);
  }
}

void CatalogScan::ReadRun(Run& run, std::uint32_t run_number) {
  if (run.file) run.records = run.file->Read(run_number);
}

bool CatalogScan::Next() {
  if (entry_ >= last_entry_) return false;
  ++entry_;
  // Entry 1025 gives 1024 % 1024 == 0 and so loads run 2.
  if ((entry_ - 1) % kEntriesPerRun == 0) {
    const std::uint32_t run = (entry_ - 1) / kEntriesPerRun + 1;
    ReadRun(main_, run);
    ReadRun(second_, run);
    ReadRun(third_, run);
  }
  return true;
}

std::string_view CatalogScan::View(const Run& run, Which which) const {
  // Static, so that the views returned for an absent file stay valid.
  static const std::string kZeros(catalog::second_record::kLength, '\0');
  const std::size_t length = kLengths[which];
  if (!run.file) return std::string_view(kZeros).substr(0, length);
  return std::string_view(run.records).substr(((entry_ - 1) % kEntriesPerRun) * length, length);
}

std::string_view CatalogScan::record(catalog::EntryRecord which) const {
  switch (which) {
    case catalog::EntryRecord::kMain: return main();
    case catalog::EntryRecord::kSecond: return second();
    case catalog::EntryRecord::kThird: return third();
  }
  return main();
}

}  // namespace catalog
