// The keys the three indexes of a catalog must hold, gathered from its
// main file: for every entry from 1 to the count whose DESCRIPTION, MODEL#
// or ID MARK is not empty (catalog::IsEmptyKey), whatever its status (KARDO keeps the keys of
// deleted entries too), the field's 40 bytes as stored with the entry
// number, exactly as KARDO adds them.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "console/files.h"
#include "catalog/catalog_names.h"
#include "catalog/catalog_records.h"
#include "catalog/maintenance/index_files.h"

namespace catalog {

struct KeyEntry {
  std::array<char, kIndexKeyLength> key{};
  std::uint32_t record = 0;

  std::string_view text() const { return {key.data(), key.size()}; }
};

// Index order: keys byte by byte as unsigned characters; equal keys by
// entry number, the order in which KARDO adds them when entries are saved
// one after another.
inline int CompareKeys(const KeyEntry& a, const KeyEntry& b) {
  return std::memcmp(a.key.data(), b.key.data(), a.key.size());
}
inline bool operator<(const KeyEntry& a, const KeyEntry& b) {
  const int order = CompareKeys(a, b);
  return order != 0 ? order < 0 : a.record < b.record;
}
inline bool operator==(const KeyEntry& a, const KeyEntry& b) {
  return a.record == b.record && a.key == b.key;
}

using KeyList = std::vector<KeyEntry>;
using CatalogKeys = std::array<KeyList, 3>;  // [0] DESCRIPTION, [1] MODEL#, [2] ID MARK

// Progress of a long run over the catalog: `step` is told how far it got,
// `stop_requested` is asked now and then whether the user wants it to stop.
struct Progress {
  std::function<void(std::uint64_t done, std::uint64_t total)> step;
  std::function<bool()> stop_requested;

  void Tell(std::uint64_t done, std::uint64_t total) const {
    if (step) step(done, total);
  }
  bool Stop() const { return stop_requested && stop_requested(); }
};

// Reads records 1 to `count` of the main file and gathers the keys of the
// three indexes, in entry order. False when `progress` asked to stop.
// Failures of the disk throw DeviceError.
bool CollectKeys(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                 CatalogKeys& out, const Progress& progress);
// The same keys handed to `take` one by one with their index (0
// DESCRIPTION, 1 MODEL#, 2 ID MARK), for a caller that keeps them its own
// way.
bool ForEachCatalogKey(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                       const std::function<void(std::size_t index, const KeyEntry& key)>& take,
                       const Progress& progress);

}  // namespace catalog
