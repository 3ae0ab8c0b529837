#include "catalog/maintenance/index_keys.h"

#include <algorithm>

namespace catalog {
namespace {

// The main file is read a run of records at a time: opened with a record
// length of a whole run, each read brings that many entries in one call.
constexpr std::uint32_t kRecordsPerRead = 512;

// The key fields are exactly a key wide, so the key is the field's bytes
// as they stand in the record (no copy for the keys that are empty).
static_assert(catalog::main_record::kDescription.width == catalog::kIndexKeyLength &&
              catalog::main_record::kModel.width == catalog::kIndexKeyLength &&
              catalog::main_record::kIdMark.width == catalog::kIndexKeyLength);

void TakeKey(const std::function<void(std::size_t, const KeyEntry&)>& take, std::string_view main_record, int index,
             std::uint32_t record) {
  const catalog::FieldPlace field = catalog::KeyFieldOf(index);
  const std::string_view key = main_record.substr(field.offset, field.width);
  if (catalog::IsEmptyKey(key)) return;
  KeyEntry entry;
  std::copy_n(key.data(), entry.key.size(), entry.key.data());
  entry.record = record;
  take(static_cast<std::size_t>(index - 1), entry);
}

}  // namespace

bool CollectKeys(console::FileSystem& files, const std::string& main_name, std::uint32_t count, CatalogKeys& out,
                 const Progress& progress) {
  for (KeyList& keys : out) {
    keys.clear();
    keys.reserve(count);
  }
  return ForEachCatalogKey(
      files, main_name, count, [&](std::size_t index, const KeyEntry& key) { out[index].push_back(key); }, progress);
}

bool ForEachCatalogKey(console::FileSystem& files, const std::string& main_name, std::uint32_t count,
                       const std::function<void(std::size_t index, const KeyEntry& key)>& take,
                       const Progress& progress) {
  constexpr std::size_t kLength = catalog::main_record::kLength;
  auto runs = files.OpenRecords(main_name, kLength * kRecordsPerRead);
  std::uint32_t entry = 0;
  for (std::uint32_t run = 1; entry < count; ++run) {
    const std::string records = runs->Read(run);
    for (std::uint32_t i = 0; i < kRecordsPerRead && entry < count; ++i) {
      ++entry;
      const std::string_view record = std::string_view(records).substr(i * kLength, kLength);
      for (int k = 1; k <= catalog::kIndexCount; ++k) TakeKey(take, record, k, entry);
    }
    progress.Tell(entry, count);
    if (entry < count && progress.Stop()) return false;
  }
  return true;
}

}  // namespace catalog
