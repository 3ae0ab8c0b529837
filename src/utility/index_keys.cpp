#include "utility/index_keys.h"

#include <algorithm>

namespace utility {
namespace {

// The main file is read a run of records at a time: opened with a record
// length of a whole run, each read brings that many entries in one call.
constexpr std::uint32_t kRecordsPerRead = 512;

void AddKey(KeyList& keys, std::string_view field, std::uint32_t record) {
  if (IsBlankField(field)) return;
  KeyEntry entry;
  std::copy_n(field.data(), entry.key.size(), entry.key.data());
  entry.record = record;
  keys.push_back(entry);
}

}  // namespace

bool IsBlankField(std::string_view field) {
  return std::all_of(field.begin(), field.end(), [](char c) { return c == ' ' || c == '\0'; });
}

bool CollectKeys(console::FileSystem& files, const std::string& main_name, std::uint32_t count,
                 const std::array<IndexTarget, 3>& targets, CatalogKeys& out, const Progress& progress) {
  constexpr std::size_t kLength = catalog::main_record::kLength;
  for (KeyList& keys : out) {
    keys.clear();
    keys.reserve(count);
  }
  auto runs = files.OpenRecords(main_name, kLength * kRecordsPerRead);
  std::uint32_t entry = 0;
  for (std::uint32_t run = 1; entry < count; ++run) {
    const std::string records = runs->Read(run);
    for (std::uint32_t i = 0; i < kRecordsPerRead && entry < count; ++i) {
      ++entry;
      const std::string_view record = std::string_view(records).substr(i * kLength, kLength);
      for (std::size_t k = 0; k < 3; ++k) {
        AddKey(out[k], record.substr(targets[k].field.offset, targets[k].field.width), entry);
      }
    }
    progress.Tell(entry, count);
    if (entry < count && progress.Stop()) return false;
  }
  return true;
}

}  // namespace utility
