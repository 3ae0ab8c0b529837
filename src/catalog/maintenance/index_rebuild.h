// The rebuild of a catalog's three index files from its main file.
//
// The keys are gathered in one pass over the main file, sorted, and each
// index is written bottom-up from its sorted keys (not by adding them one
// by one) under a temporary name. Only when all three are complete and on
// disk do they replace the old files, one rename each; until then the old
// files stay as they were, so a rebuild that is stopped, fails or is cut
// off by a crash never leaves a damaged index. Temporary files of a failed
// rebuild are removed; those of a rebuild that was killed are removed by
// the next one before it starts. A rebuild runs only while its program
// holds the catalog's lock, so any temporary index of the catalog that a
// program holding the lock finds was left by a run that was stopped.
//
// The files are built for repeated keys (not unique): KARDO adds the keys
// of every saved entry, and many entries share a description.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/ndx/ndx_result.h"
#include "catalog/maintenance/index_keys.h"

namespace catalog {

// The phases a rebuild reports its progress in. A writing phase reports 0
// done before its keys are sorted.
enum class RebuildPhase { kReading, kWriting1, kWriting2, kWriting3 };

struct RebuildProgress {
  std::function<void(RebuildPhase phase, std::uint64_t done, std::uint64_t total)> step;
  std::function<bool()> stop_requested;
};

struct RebuildResult {
  enum class Outcome {
    kBuilt,         // the three files replaced the old ones
    kStopped,       // the user stopped it; the old files are as they were
    kIndexFailure,  // an index file could not be written; the old files are as they were
  };
  Outcome outcome = Outcome::kBuilt;
  int failed_index = 0;       // 1..3 for kIndexFailure
  ndx::Result code = ndx::kDone;
  int device_code = 0;        // the disk's failure code behind kIoError, when known
  std::array<std::uint64_t, 3> keys{};  // keys written per index
};

// Rebuilds the index files of `names` from main records 1 to `count`.
// Failures of the file system outside the index files (the main file, the
// temporary names, the renames) throw DeviceError after the temporary files
// have been removed.
RebuildResult RebuildIndexes(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                             const RebuildProgress& progress);

// The catalog's temporary index files ("KARDOX01.TMP") that a stopped
// rebuild left; for a program that holds the catalog's lock.
std::vector<std::string> LeftBehindIndexFiles(console::FileSystem& files, const catalog::CatalogNames& names);

// The same three files written straight at `paths` (index 1 to 3), each
// created or emptied there, and nothing replaced: for a caller that keeps
// the old files aside itself and undoes a failure by putting them back.
RebuildResult WriteIndexFiles(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                              const std::array<std::string, 3>& paths, const RebuildProgress& progress);

}  // namespace catalog
