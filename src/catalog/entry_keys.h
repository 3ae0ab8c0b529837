// The keys one entry gives the three indexes of its catalog: the first 40
// characters of DESCRIPTION (index 1), MODEL# (2) and ID MARK (3) of its
// main record, each with the entry number. KARDO's save, UTILITY's import,
// rebuild and check all take their keys, and the rule of which key is
// empty, from here, so that the indexes they leave agree.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "catalog/catalog_records.h"
#include "catalog/entry_number.h"
#include "catalog/ndx/ndx_kit.h"

namespace catalog {

// The width of every key of the three indexes.
inline constexpr int kIndexKeyLength = 40;
inline constexpr int kIndexCount = 3;

// The main-record field whose keys index 1, 2 or 3 holds.
FieldPlace KeyFieldOf(int index);

// The key of a field text: its first 40 characters, blank-padded.
std::string IndexKey(std::string_view field_text);

// A key that no index holds: nothing but blanks and zero bytes (the bytes
// of a record that was never written). No typed text is made of zero
// bytes, so such a field counts as empty as a blank one does.
bool IsEmptyKey(std::string_view key);

// The key of index 1, 2 or 3 in a main record.
std::string EntryKey(std::string_view main_record, int index);
// The three keys of a main record, index 1 to 3.
std::array<std::string, 3> KeysOfRecord(std::string_view main_record);

// Adds the keys of the entry whose main record is `main_record` to the
// indexes behind `handles` (index 1, 2, 3 in this order); an empty key is
// not added. Stops at the first failure and returns its result, kDone
// when every key went in.
ndx::Result AddEntryKeys(ndx::Kit& kit, const std::array<ndx::Handle, 3>& handles, std::string_view main_record,
                         EntryNumber entry);

}  // namespace catalog
