/*
 * Cuts three fixed fields out of a main record, brings each to the 40-character key length and
 * adds the non-blank ones; kKeyFields and the handles are matched by position.
 */
#include "catalog/ndx/entry_keys.h"

#include "catalog/catalog_records.h"

namespace catalog {
namespace {

constexpr FieldPlace kKeyFields[3] = {main_record::kDescription, main_record::kModel, main_record::kIdMark};

bool IsBlank(const std::string& key) { return key.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::string EntryKey(std::string_view main_record, int index) {
  const FieldPlace& place = kKeyFields[index - 1];
  std::string key(main_record.substr(place.offset, place.width).substr(0, kEntryKeyLength));
  // A field narrower than 40 characters, or cut short by the end of the record, is filled with
  // blanks.
  key.resize(kEntryKeyLength, ' ');
  return key;
}

ndx::Result AddEntryKeys(ndx::Kit& kit, const std::array<ndx::Handle, 3>& handles, std::string_view main_record,
                         double entry) {
  for (int i = 1; i <= 3; ++i) {
    const std::string key = EntryKey(main_record, i);
    if (IsBlank(key)) continue;
    const ndx::Result result = kit.AddKey(handles[static_cast<std::size_t>(i - 1)], key, entry);
    if (result != ndx::kDone) return result;
  }
  return ndx::kDone;
}

}  // namespace catalog
