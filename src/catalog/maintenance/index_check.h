// The check of a catalog's three index files against its main file: each
// index must hold exactly the keys a rebuild would give it, in key order,
// in a file KARDO can open and use.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/ndx/ndx_result.h"
#include "catalog/maintenance/index_keys.h"

namespace catalog {

struct IndexFinding {
  enum class State {
    kMatches,     // every key there, nothing else, in order
    kProblems,    // readable, but keys are missing, extra or out of order, or the file is built unsuitably
    kMissing,     // the file does not exist
    kUnreadable,  // the file cannot be opened or walked
  };
  State state = State::kMatches;
  ndx::Result code = ndx::kDone;  // the index component's result when unreadable
  std::uint64_t keys_in_file = 0;
  std::uint64_t keys_expected = 0;
  std::uint64_t missing = 0;       // keys of the catalog the index lacks
  std::uint64_t extra = 0;         // keys in the index that no entry gives
  std::uint64_t out_of_order = 0;  // keys that come after a greater key
  bool unique = false;             // built for unique keys: KARDO could not add repeated texts
  std::string damage;              // what is wrong inside the file, when its tree is damaged
  std::vector<std::string> examples;  // the first problems, in words

  bool ok() const { return state == State::kMatches; }
};

using IndexFindings = std::array<IndexFinding, 3>;

// Compares one index file (opened through `files`, which first repairs it
// from a journal a stop left) with the keys the catalog gives it (in any order).
IndexFinding CheckIndexFile(console::FileSystem& files, const std::string& path, const KeyList& expected);

// Checks the three index files of `names` against main records 1 to
// `count`. False when `progress` asked to stop while the main file was
// read. Failures of the disk while reading the main file throw DeviceError.
bool CheckIndexes(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                  const Progress& progress, IndexFindings& out);

// One line for the index: what is right or wrong with it.
std::string FindingSummary(const IndexFinding& f);

// Why an index file cannot be used, in words, for a result of the index
// component when opening or walking it.
std::string UnreadableReason(ndx::Result code);

}  // namespace catalog
