// The keys of one index put in index order in bounded memory, however
// large the catalog: they are gathered in runs of at most a fixed number;
// a full run is sorted and written to a scratch file, and the whole order
// is read back by merging the runs. The scratch file has no name (it lies
// in the catalog's directory, unlinked, and goes with the process), so
// nothing of it is ever left behind. Keys that fit one run never leave
// memory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "catalog/maintenance/index_keys.h"

namespace catalog {

class KeySort {
 public:
  // Keys held in memory at the most, 46 MB of them.
  static constexpr std::size_t kRunKeys = std::size_t{1} << 20;

  // `directory` takes the scratch file; `expected` keys are about to come
  // (memory for them, up to a run, is taken at once).
  KeySort(std::string directory, std::uint64_t expected, std::size_t run_keys = kRunKeys);
  ~KeySort();
  KeySort(const KeySort&) = delete;
  KeySort& operator=(const KeySort&) = delete;

  // Failures of the scratch file throw console::DeviceError.
  void Add(const KeyEntry& key) {
    if (run_.size() == run_keys_) WriteRun();
    run_.push_back(key);
    ++size_;
  }
  std::uint64_t size() const { return size_; }

  // After the last Add: each key in index order to `take`, until it
  // returns false. Once only; the memory goes back afterwards.
  void ForEach(const std::function<bool(const KeyEntry&)>& take);

 private:
  void WriteRun();
  void Merge(const std::function<bool(const KeyEntry&)>& take);

  std::string directory_;
  std::size_t run_keys_;
  KeyList run_;
  std::uint64_t size_ = 0;
  int scratch_ = -1;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> runs_;  // first key and count of each run
};

}  // namespace catalog
