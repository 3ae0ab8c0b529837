#include "catalog/maintenance/index_keys.h"

#include <algorithm>

#include "catalog/catalog_reader.h"

namespace catalog {
namespace {

// How many entries are read between two reports of the progress (and two
// questions whether to stop).
constexpr std::uint32_t kEntriesPerProgress = 512;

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

bool CollectKeys(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                 CatalogKeys& out, const Progress& progress) {
  for (KeyList& keys : out) {
    keys.clear();
    keys.reserve(count);
  }
  return ForEachCatalogKey(
      files, names, count, [&](std::size_t index, const KeyEntry& key) { out[index].push_back(key); }, progress);
}

bool ForEachCatalogKey(console::FileSystem& files, const catalog::CatalogNames& names, std::uint32_t count,
                       const std::function<void(std::size_t index, const KeyEntry& key)>& take,
                       const Progress& progress) {
  // The keys are all in the main file: the reader opens no other.
  CatalogReader reader(files, names, Level::kInsurance);
  EntryPass pass(reader, EntryNumber{1}, EntryNumber{count});
  while (pass.Next()) {
    // An index holds an entry under its number as the record number.
    const std::uint32_t record = pass.entry().value();
    for (int k = 1; k <= catalog::kIndexCount; ++k) TakeKey(take, pass.main(), k, record);
    if (record % kEntriesPerProgress != 0 && record != count) continue;
    progress.Tell(record, count);
    if (record < count && progress.Stop()) return false;
  }
  return true;
}

}  // namespace catalog
