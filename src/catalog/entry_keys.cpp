/*
 * Cuts index keys out of a main record and adds them through the kit. EntryKey finds the field by
 * index number and IndexKey brings it to 40 characters; AddEntryKeys passes over the keys
 * IsEmptyKey rejects.
 */
#include "catalog/entry_keys.h"

#include <algorithm>

namespace catalog {
namespace {

// In index order, not record order: index 2 takes [1], MODEL#, although that field stands first in
// the record.
constexpr FieldPlace kKeyFields[kIndexCount] = {main_record::kDescription, main_record::kModel,
                                                main_record::kIdMark};

}  // namespace

FieldPlace KeyFieldOf(int index) { return kKeyFields[index - 1]; }

std::string IndexKey(std::string_view field_text) {
  std::string key(field_text.substr(0, kIndexKeyLength));
  key.resize(kIndexKeyLength, ' ');
  return key;
}

bool IsEmptyKey(std::string_view key) {
  return std::all_of(key.begin(), key.end(), [](char c) { return c == ' ' || c == '\0'; });
}

std::string EntryKey(std::string_view main_record, int index) {
  const FieldPlace place = KeyFieldOf(index);
  // substr throws when the record ends before the field's offset, 147 for DESCRIPTION.
  return IndexKey(main_record.substr(place.offset, place.width));
}

std::array<std::string, 3> KeysOfRecord(std::string_view main_record) {
  return {EntryKey(main_record, 1), EntryKey(main_record, 2), EntryKey(main_record, 3)};
}

ndx::Result AddEntryKeys(ndx::Kit& kit, const std::array<ndx::Handle, 3>& handles, std::string_view main_record,
                         EntryNumber entry) {
  for (int i = 1; i <= kIndexCount; ++i) {
    const std::string key = EntryKey(main_record, i);
    if (IsEmptyKey(key)) continue;
    const ndx::Result result = kit.AddKey(handles[static_cast<std::size_t>(i - 1)], key, entry.value());
    // Keys added before the failure stay in; undoing them is left to the caller.
    if (result != ndx::kDone) return result;
  }
  return ndx::kDone;
}

}  // namespace catalog
